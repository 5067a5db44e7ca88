#include "download/download_engine.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <vector>

#include "download/engine_conversions.h"
#include "download/engine_library.h"
#include "download/engine_records.h"
#include "download/task_outputs.h"
#include "runtime/late_bound.h"

namespace {

// The engine's functions as it exports them: C calling convention, texts as
// addresses of zero-ended UTF-16 units, records by address.
using InitFn = int32_t(__cdecl*)();
using CreateTaskFn = int32_t(__cdecl*)(EngineTaskParam*);
using CreateTaskByUrlFn = int32_t(__cdecl*)(const uint16_t* url, const uint16_t* saveFolder, const uint16_t* fileName,
                                            int32_t resume);
using TaskFn = int32_t(__cdecl*)(int32_t task);
using DelTempFileFn = int32_t(__cdecl*)(EngineTaskParam*);
using QueryFn = int32_t(__cdecl*)(int32_t task, EngineTaskInfo*);
using SpeedLimitFn = int32_t(__cdecl*)(int32_t limit);
using UploadLimitFn = int32_t(__cdecl*)(int32_t first, int32_t second);
using ParseUrlFn = int32_t(__cdecl*)(const uint16_t* url, uint8_t* buffer, int32_t length);

LateBound<InitFn> xlInit(BindEngineFunction, "xldl.dll", "XL_Init");
LateBound<InitFn> xlInitAsyn(BindEngineFunction, "xldl.dll", "XL_InitAsyn");
LateBound<InitFn> xlUnInit(BindEngineFunction, "xldl.dll", "XL_UnInit");
LateBound<CreateTaskFn> xlCreateTask(BindEngineFunction, "xldl.dll", "XL_CreateTask");
LateBound<CreateTaskByUrlFn> xlCreateTaskByUrl(BindEngineFunction, "xldl.dll", "XL_CreateTaskByURL");
LateBound<TaskFn> xlStartTask(BindEngineFunction, "xldl.dll", "XL_StartTask");
LateBound<TaskFn> xlStopTask(BindEngineFunction, "xldl.dll", "XL_StopTask");
LateBound<TaskFn> xlForceStopTask(BindEngineFunction, "xldl.dll", "XL_ForceStopTask");
LateBound<TaskFn> xlDeleteTask(BindEngineFunction, "xldl.dll", "XL_DeleteTask");
LateBound<DelTempFileFn> xlDelTempFile(BindEngineFunction, "xldl.dll", "XL_DelTempFile");
LateBound<QueryFn> xlQueryTaskInfoEx(BindEngineFunction, "xldl.dll", "XL_QueryTaskInfoEx");
LateBound<SpeedLimitFn> xlSetSpeedLimit(BindEngineFunction, "xldl.dll", "XL_SetSpeedLimit");
LateBound<UploadLimitFn> xlSetUploadSpeedLimit(BindEngineFunction, "xldl.dll", "XL_SetUploadSpeedLimit");
LateBound<ParseUrlFn> xlParseThunderPrivateUrl(BindEngineFunction, "xldl.dll", "XL_ParseThunderPrivateUrl");

// An engine text as the engine reads it: zero-ended units, never empty.
struct WideArg {
  explicit WideArg(const Bytes& engineText) {
    const Bytes units = UnitsBeforeZero(engineText);
    buffer.resize(units.size() / 2 + 1, 0);
    std::memcpy(buffer.data(), units.data(), units.size());
  }
  const uint16_t* get() const { return buffer.data(); }
  std::vector<uint16_t> buffer;
};

Text SystemAnsiText(const Bytes& utf16) {
  const Bytes units = UnitsBeforeZero(utf16);
  if (units.empty()) return Text();
  std::vector<wchar_t> wide(units.size() / 2);
  std::memcpy(wide.data(), units.data(), units.size());
  const int n = static_cast<int>(wide.size());
  // The system's ANSI code page (936 on a Chinese Windows), as the engine's
  // texts have always come back.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return Text();
  Text out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), n, &out[0], size, nullptr, nullptr);
  return out;
}

}  // namespace

DownloadEngine::~DownloadEngine() = default;

DownloadEngine* DownloadEngine::CloneDownloadEngine() const { return new DownloadEngine(); }

Bytes DownloadEngine::AnsiToUtf16(const Text& text) {
  // Length -1: the terminating zero is converted too.
  const int units = MultiByteToWideChar(936, 0, text.c_str(), -1, nullptr, 0);
  if (units <= 0) return Bytes();
  std::vector<wchar_t> wide(static_cast<size_t>(units));
  MultiByteToWideChar(936, 0, text.c_str(), -1, wide.data(), units);
  return BytesFromMemory(wide.data(), units * 2);
}

Text DownloadEngine::Utf16ToAnsi(const Bytes& utf16) { return SystemAnsiText(utf16); }
Bytes DownloadEngine::ArrayToBytes(const Array<uint8_t>& bytes) { return ::ArrayToBytes(bytes); }
Text DownloadEngine::GetTaskStateName(int32_t state) { return ::GetTaskStateName(state); }
Text DownloadEngine::GetTaskErrorText(int32_t code) { return ::GetTaskErrorText(code); }
int64_t DownloadEngine::IntThroughBytes(int32_t value) { return ::IntThroughBytes(value); }
Text DownloadEngine::UrlEncodeUtf8(const Text& text) { return ::UrlEncodeUtf8(text); }
Text DownloadEngine::UrlDecodeUtf8(const Text& text) { return ::UrlDecodeUtf8(text); }
int32_t DownloadEngine::HexTextToInt(const Text& text, int32_t baseKind) { return ::HexTextToInt(text, baseKind); }
Text DownloadEngine::FormatByteSize(int64_t bytes) { return ::FormatByteSize(bytes); }
Text DownloadEngine::FormatByteRate(int32_t bytesPerSecond) { return ::FormatByteRate(bytesPerSecond); }

int32_t DownloadEngine::InitializeEngine() {
  InitFn f = xlInit.get();
  return f ? f() : 0;
}

int32_t DownloadEngine::InitializeEngineAsync() {
  InitFn f = xlInitAsyn.get();
  return f ? f() : 0;
}

int32_t DownloadEngine::UninitializeEngine() {
  InitFn f = xlUnInit.get();
  return f ? f() : 0;
}

int32_t DownloadEngine::CreateDownloadTask(const Text& url, const Text& fileName, const Text& saveFolder,
                                           const Text& referrer, const Text& cookies, int32_t resume,
                                           int32_t originOnly, int32_t noAutoRename) {
  CreateTaskFn f = xlCreateTask.get();
  if (!f) return 0;
  NewTaskTexts t;
  t.url = AnsiToUtf16(url);
  t.referrer = AnsiToUtf16(referrer);
  t.cookies = AnsiToUtf16(cookies);
  t.fileName = AnsiToUtf16(fileName);
  t.saveFolder = AnsiToUtf16(saveFolder);
  t.resume = resume;
  t.originOnly = originOnly;
  t.noAutoRename = noAutoRename;
  // 34 KB: on the heap, not on the main thread's stack.
  auto p = std::make_unique<EngineTaskParam>();
  FillCreateTaskParam(*p, t);
  return f(p.get());
}

int32_t DownloadEngine::CreateDownloadTaskByUrl(const Text& url, const Text& fileName, const Text& saveFolder,
                                                int32_t resume) {
  CreateTaskByUrlFn f = xlCreateTaskByUrl.get();
  if (!f) return 0;
  const WideArg u(AnsiToUtf16(url)), file(AnsiToUtf16(fileName)), folder(AnsiToUtf16(saveFolder));
  return f(u.get(), folder.get(), file.get(), resume);
}

int32_t DownloadEngine::StartDownloadTask(int32_t task) {
  TaskFn f = xlStartTask.get();
  return f ? f(task) : 0;
}

int32_t DownloadEngine::StopDownloadTask(int32_t task) {
  TaskFn f = xlStopTask.get();
  return f ? f(task) : 0;
}

int32_t DownloadEngine::ForceStopDownloadTask(int32_t task) {
  TaskFn f = xlForceStopTask.get();
  return f ? f(task) : 0;
}

int32_t DownloadEngine::DeleteDownloadTask(int32_t task) {
  TaskFn f = xlDeleteTask.get();
  return f ? f(task) : 0;
}

int32_t DownloadEngine::DeleteTaskTempFile(const Text& fileName, const Text& saveFolder) {
  DelTempFileFn f = xlDelTempFile.get();
  if (!f) return 0;
  auto p = std::make_unique<EngineTaskParam>();
  FillDeleteTempFileParam(*p, AnsiToUtf16(fileName), AnsiToUtf16(saveFolder));
  return f(p.get());
}

void DownloadEngine::QueryDownloadTask(int32_t task, Text* stateName, Text* errorText, Text* fileName, Text* totalSize,
                                       Text* downloaded, float* percentDone, int32_t* connections, int32_t* field1076,
                                       Text* peerBytes, Text* originBytes, Text* field1128, Text* speed,
                                       Text* originSpeed, Text* peerSpeed, int32_t* field1172, int32_t* field1164,
                                       Text* remainingTime) {
  QueryFn f = xlQueryTaskInfoEx.get();
  if (!f) return;
  EngineTaskInfo info;
  std::memset(&info, 0, sizeof info);
  if (f(task, &info) == 0) return;
  TaskOutputs out;
  out.stateName = stateName;
  out.errorText = errorText;
  out.fileName = fileName;
  out.totalSize = totalSize;
  out.downloaded = downloaded;
  out.percentDone = percentDone;
  out.connections = connections;
  out.field1076 = field1076;
  out.peerBytes = peerBytes;
  out.originBytes = originBytes;
  out.field1128 = field1128;
  out.speed = speed;
  out.originSpeed = originSpeed;
  out.peerSpeed = peerSpeed;
  out.field1172 = field1172;
  out.field1164 = field1164;
  out.remainingTime = remainingTime;
  WriteTaskOutputs(info, out, SystemAnsiText);
}

void DownloadEngine::SetDownloadSpeedLimit(int32_t limit) {
  if (SpeedLimitFn f = xlSetSpeedLimit.get()) f(limit);
}

void DownloadEngine::SetUploadSpeedLimit(int32_t first, int32_t second) {
  if (UploadLimitFn f = xlSetUploadSpeedLimit.get()) f(first, second);
}

Text DownloadEngine::ParsePrivateUrl(const Text& url) {
  ParseUrlFn f = xlParseThunderPrivateUrl.get();
  if (!f) return Text();
  uint8_t buffer[256] = {};
  const WideArg u(AnsiToUtf16(url));
  f(u.get(), buffer, 256);
  return Utf16ToAnsi(BytesFromMemory(buffer, sizeof buffer));
}
