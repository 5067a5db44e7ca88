// A test stand-in for xldl.dll: records what the wrapper hands over and
// answers with fixed or test-chosen results, so the wrapper's side of every
// call can be checked without a real engine.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "download/engine_records.h"

#define FAKE_EXPORT extern "C" __declspec(dllexport)

namespace {

std::string callLog;
EngineTaskParam lastParam;
std::u16string byUrl[3];
int32_t byUrlResume = -1;
int32_t stopResult = 0;
int32_t queryResult = 0;
EngineTaskInfo queryInfo;

void Log(const char* call, long long a = -1, long long b = -1) {
  char line[96];
  if (b != -1) {
    std::snprintf(line, sizeof line, "%s(%lld,%lld);", call, a, b);
  } else if (a != -1) {
    std::snprintf(line, sizeof line, "%s(%lld);", call, a);
  } else {
    std::snprintf(line, sizeof line, "%s;", call);
  }
  callLog += line;
}

}  // namespace

FAKE_EXPORT int32_t __cdecl XL_Init() {
  Log("XL_Init");
  return 1;
}
FAKE_EXPORT int32_t __cdecl XL_InitAsyn() {
  Log("XL_InitAsyn");
  return 2;
}
FAKE_EXPORT int32_t __cdecl XL_UnInit() {
  Log("XL_UnInit");
  return 3;
}
FAKE_EXPORT int32_t __cdecl XL_CreateTask(EngineTaskParam* p) {
  Log("XL_CreateTask");
  std::memcpy(&lastParam, p, sizeof lastParam);
  return 77;
}
FAKE_EXPORT int32_t __cdecl XL_CreateTaskByURL(const char16_t* url, const char16_t* folder, const char16_t* file,
                                               int32_t resume) {
  Log("XL_CreateTaskByURL", resume);
  byUrl[0] = url;
  byUrl[1] = folder;
  byUrl[2] = file;
  byUrlResume = resume;
  return 78;
}
FAKE_EXPORT int32_t __cdecl XL_StartTask(int32_t t) {
  Log("XL_StartTask", t);
  return t + 1;
}
FAKE_EXPORT int32_t __cdecl XL_StopTask(int32_t t) {
  Log("XL_StopTask", t);
  return stopResult;
}
FAKE_EXPORT int32_t __cdecl XL_ForceStopTask(int32_t t) {
  Log("XL_ForceStopTask", t);
  return 11;
}
FAKE_EXPORT int32_t __cdecl XL_DeleteTask(int32_t t) {
  Log("XL_DeleteTask", t);
  return 12;
}
FAKE_EXPORT int32_t __cdecl XL_DelTempFile(EngineTaskParam* p) {
  Log("XL_DelTempFile");
  std::memcpy(&lastParam, p, sizeof lastParam);
  return 13;
}
FAKE_EXPORT int32_t __cdecl XL_QueryTaskInfoEx(int32_t t, EngineTaskInfo* info) {
  Log("XL_QueryTaskInfoEx", t);
  if (queryResult) std::memcpy(info, &queryInfo, sizeof queryInfo);
  return queryResult;
}
FAKE_EXPORT int32_t __cdecl XL_SetSpeedLimit(int32_t limit) {
  Log("XL_SetSpeedLimit", limit);
  return 0;
}
FAKE_EXPORT int32_t __cdecl XL_SetUploadSpeedLimit(int32_t a, int32_t b) {
  Log("XL_SetUploadSpeedLimit", a, b);
  return 0;
}
FAKE_EXPORT int32_t __cdecl XL_ParseThunderPrivateUrl(const char16_t* url, uint8_t* buffer, int32_t length) {
  Log("XL_ParseThunderPrivateUrl", length);
  if (length < 2) return 0;
  // Answers "<url>/p" in as many bytes as the length allows, zero unit kept.
  std::u16string answer = std::u16string(url) + u"/p";
  const size_t room = static_cast<size_t>(length) / 2 - 1;
  const size_t units = answer.size() > room ? room : answer.size();
  std::memcpy(buffer, answer.data(), units * 2);
  buffer[units * 2] = buffer[units * 2 + 1] = 0;
  return 1;
}

FAKE_EXPORT const char* __cdecl Fake_Log() { return callLog.c_str(); }
FAKE_EXPORT void __cdecl Fake_ClearLog() { callLog.clear(); }
FAKE_EXPORT const EngineTaskParam* __cdecl Fake_LastParam() { return &lastParam; }
FAKE_EXPORT const char16_t* __cdecl Fake_ByUrl(int which) { return byUrl[which].c_str(); }
FAKE_EXPORT void __cdecl Fake_SetStopResult(int32_t r) { stopResult = r; }
FAKE_EXPORT void __cdecl Fake_SetQuery(int32_t result, const EngineTaskInfo* info) {
  queryResult = result;
  if (info) std::memcpy(&queryInfo, info, sizeof queryInfo);
}
#ifdef FAKE_IMPORTS_COMPANION
// This variant imports a companion of the set by name, as dl_peer_id.dll.
extern "C" __declspec(dllimport) int fake_companion_answer(void);
FAKE_EXPORT int __cdecl Fake_CompanionAnswer() { return fake_companion_answer(); }
#endif

// Keeps an import of version.dll, a system library that is no KnownDLL, so a
// test can plant one beside xldl.dll.
FAKE_EXPORT DWORD __cdecl Fake_UsesVersion() { return GetFileVersionInfoSizeA("C:\\none", nullptr); }
