// The tests' way into the engine: xldl.dll loaded and bound by name, as the
// program binds it, plus the helpers every download test needs.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "payload/engine/task_records.h"

namespace enginetest {

using engine::TaskInfo;
using engine::TaskParam;

struct Api {
  HMODULE dll = nullptr;
  int32_t(__cdecl* Init)() = nullptr;
  int32_t(__cdecl* InitAsyn)() = nullptr;
  int32_t(__cdecl* UnInit)() = nullptr;
  uint32_t(__cdecl* CreateTask)(const TaskParam*) = nullptr;
  uint32_t(__cdecl* CreateTaskByURL)(const wchar_t*, const wchar_t*, const wchar_t*, int32_t) = nullptr;
  int32_t(__cdecl* StartTask)(uint32_t) = nullptr;
  int32_t(__cdecl* StopTask)(uint32_t) = nullptr;
  int32_t(__cdecl* ForceStopTask)(uint32_t) = nullptr;
  int32_t(__cdecl* DeleteTask)(uint32_t) = nullptr;
  int32_t(__cdecl* DelTempFile)(const TaskParam*) = nullptr;
  int32_t(__cdecl* QueryTaskInfoEx)(uint32_t, TaskInfo*) = nullptr;
  int32_t(__cdecl* SetSpeedLimit)(int32_t) = nullptr;
  int32_t(__cdecl* SetUploadSpeedLimit)(int32_t, int32_t) = nullptr;
  int32_t(__cdecl* ParseThunderPrivateUrl)(const wchar_t*, wchar_t*, int32_t) = nullptr;
  // Test seams, by ordinal.
  int32_t(__cdecl* TestTiming)(uint32_t, uint32_t) = nullptr;
  uint32_t(__cdecl* TestHostPid)() = nullptr;
};

// Loads E:\xldl.dll (the test's drive holds the built engine set); false
// with a message when a function is missing.
bool LoadApi(Api* api, std::string* error);

std::wstring Widen(const std::string& s);
// A record as the program fills it.
TaskParam* NewParam(const std::wstring& url, const std::wstring& folder, const std::wstring& name, int resume);

// Polls once every 10 ms until the task fails or finishes, or the time is up.
// Meanwhile checks that nothing short of the finished file stands under the
// final name before the end.
TaskInfo WaitForEnd(const Api& api, uint32_t task, DWORD timeoutMs, const std::wstring& target, bool* earlyFinalFile);
TaskInfo Query(const Api& api, uint32_t task);

// Body byte i of the test servers' file version `version`.
uint8_t BodyByte(int version, uint64_t i);
// Empty when [from, to) of the file holds the body bytes, else what differs.
std::string CompareBody(const std::wstring& path, int version, uint64_t from, uint64_t to);
// A temporary file and record as an earlier run leaves them: the body bytes
// [from, size) (zero before `from`, sparse), the record naming `etag` and
// `lastModified`.
bool WritePartial(const std::wstring& target, const std::string& url, int version, uint64_t from, uint64_t size,
                  uint64_t total, const std::string& etag, const std::string& lastModified = "");

// What the record beside the temporary file counts as on the disk (0: no
// record).
uint64_t RecordedKept(const std::wstring& target);
// Makes the file `size` bytes long; what it gains reads as zeros, as the
// tail of a file can after a power cut.
bool GrowWithZeros(const std::wstring& path, uint64_t size);

// The whole of a small file, "" when there is none.
std::string FileText(const std::wstring& path);
bool WriteText(const std::wstring& path, const std::string& text);
bool FileExists(const std::wstring& path);
uint64_t FileSizeOf(const std::wstring& path);
// GET of a loopback URL; the body as text.
std::string HttpGetText(const std::string& url);
std::string EnvText(const char* name);
// The host path of a Windows path, %-escaped (Wine's own export).
std::string UnixPathEscaped(const std::wstring& path);

}  // namespace enginetest
