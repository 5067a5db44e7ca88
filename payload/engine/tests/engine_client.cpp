#include "payload/engine/tests/engine_client.h"

#include <wininet.h>

#include <cctype>
#include <vector>

#include "payload/engine/resume_meta.h"

namespace enginetest {

namespace {
template <typename F>
bool Bind(HMODULE dll, const char* name, F* f, std::string* error) {
  FARPROC p = GetProcAddress(dll, name);
  if (!p) {
    *error += std::string("missing ") + (reinterpret_cast<uintptr_t>(name) < 0x10000 ? "ordinal" : name) + "; ";
    return false;
  }
  *f = reinterpret_cast<F>(reinterpret_cast<void*>(p));
  return true;
}
}  // namespace

bool LoadApi(Api* a, std::string* error) {
  a->dll = LoadLibraryW(L"E:\\xldl.dll");
  if (!a->dll) {
    *error = "E:\\xldl.dll does not load, error " + std::to_string(GetLastError());
    return false;
  }
  bool ok = true;
  ok &= Bind(a->dll, "XL_Init", &a->Init, error);
  ok &= Bind(a->dll, "XL_InitAsyn", &a->InitAsyn, error);
  ok &= Bind(a->dll, "XL_UnInit", &a->UnInit, error);
  ok &= Bind(a->dll, "XL_CreateTask", &a->CreateTask, error);
  ok &= Bind(a->dll, "XL_CreateTaskByURL", &a->CreateTaskByURL, error);
  ok &= Bind(a->dll, "XL_StartTask", &a->StartTask, error);
  ok &= Bind(a->dll, "XL_StopTask", &a->StopTask, error);
  ok &= Bind(a->dll, "XL_ForceStopTask", &a->ForceStopTask, error);
  ok &= Bind(a->dll, "XL_DeleteTask", &a->DeleteTask, error);
  ok &= Bind(a->dll, "XL_DelTempFile", &a->DelTempFile, error);
  ok &= Bind(a->dll, "XL_QueryTaskInfoEx", &a->QueryTaskInfoEx, error);
  ok &= Bind(a->dll, "XL_SetSpeedLimit", &a->SetSpeedLimit, error);
  ok &= Bind(a->dll, "XL_SetUploadSpeedLimit", &a->SetUploadSpeedLimit, error);
  ok &= Bind(a->dll, "XL_ParseThunderPrivateUrl", &a->ParseThunderPrivateUrl, error);
  ok &= Bind(a->dll, MAKEINTRESOURCEA(100), &a->TestTiming, error);
  ok &= Bind(a->dll, MAKEINTRESOURCEA(101), &a->TestHostPid, error);
  return ok;
}

std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TaskParam* NewParam(const std::wstring& url, const std::wstring& folder, const std::wstring& name, int resume) {
  TaskParam* p = new TaskParam();
  for (size_t i = 0; i < url.size() && i < 2083; ++i) p->url[i] = url[i];
  for (size_t i = 0; i < folder.size() && i < 259; ++i) p->saveFolder[i] = folder[i];
  for (size_t i = 0; i < name.size() && i < 259; ++i) p->fileName[i] = name[i];
  p->ten = 10;
  p->originOnly = 1;
  p->resume = resume;
  return p;
}

TaskInfo Query(const Api& api, uint32_t task) {
  TaskInfo info = {};
  api.QueryTaskInfoEx(task, &info);
  return info;
}

TaskInfo WaitForEnd(const Api& api, uint32_t task, DWORD timeoutMs, const std::wstring& target, bool* earlyFinalFile) {
  DWORD start = GetTickCount();
  TaskInfo info = {};
  bool seen = false, shortSeen = false;
  uint64_t smallest = UINT64_MAX;
  for (;;) {
    bool finalThere = FileExists(target);
    uint64_t size = finalThere ? FileSizeOf(target) : 0;
    info = Query(api, task);
    if (info.state == engine::kFinished || info.state == engine::kFailed) break;
    if (finalThere) {
      seen = true;
      if (size < smallest) smallest = size;
    }
    if (GetTickCount() - start > timeoutMs) break;
    Sleep(10);
  }
  // The finished file may be seen in the moment between its rename and the
  // task's report; anything else under the final name is early.
  if (seen) shortSeen = info.state != engine::kFinished || smallest != static_cast<uint64_t>(info.totalSize);
  if (earlyFinalFile && shortSeen) *earlyFinalFile = true;
  return info;
}

uint8_t BodyByte(int version, uint64_t i) {
  uint64_t k = i % 65521;
  return static_cast<uint8_t>(((k * 40503 + static_cast<uint64_t>(version) * 977) ^ (k >> 5)) & 0xFF);
}

std::string CompareBody(const std::wstring& path, int version, uint64_t from, uint64_t to) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return "cannot open";
  LARGE_INTEGER li;
  li.QuadPart = static_cast<LONGLONG>(from);
  SetFilePointerEx(f, li, nullptr, FILE_BEGIN);
  std::vector<uint8_t> buf(1 << 20);
  uint64_t pos = from;
  std::string diff;
  while (pos < to && diff.empty()) {
    DWORD want = static_cast<DWORD>(to - pos < buf.size() ? to - pos : buf.size()), got = 0;
    if (!ReadFile(f, buf.data(), want, &got, nullptr) || got == 0) {
      diff = "short at " + std::to_string(pos);
      break;
    }
    for (DWORD i = 0; i < got; ++i) {
      if (buf[i] != BodyByte(version, pos + i)) {
        diff = "differs at " + std::to_string(pos + i);
        break;
      }
    }
    pos += got;
  }
  CloseHandle(f);
  return diff;
}

bool WritePartial(const std::wstring& target, const std::string& url, int version, uint64_t from, uint64_t size,
                  uint64_t total, const std::string& etag, const std::string& lastModified) {
  std::u16string t(target.begin(), target.end());
  std::u16string temp = engine::TempPathFor(t), metaPath = engine::MetaPathFor(t);
  HANDLE f =
      CreateFileW(reinterpret_cast<const wchar_t*>(temp.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER li;
  li.QuadPart = static_cast<LONGLONG>(from);
  SetFilePointerEx(f, li, nullptr, FILE_BEGIN);
  std::vector<uint8_t> buf(1 << 20);
  for (uint64_t pos = from; pos < size;) {
    DWORD n = static_cast<DWORD>(size - pos < buf.size() ? size - pos : buf.size()), done = 0;
    for (DWORD i = 0; i < n; ++i) buf[i] = BodyByte(version, pos + i);
    WriteFile(f, buf.data(), n, &done, nullptr);
    pos += n;
  }
  li.QuadPart = static_cast<LONGLONG>(size);
  SetFilePointerEx(f, li, nullptr, FILE_BEGIN);
  SetEndOfFile(f);
  CloseHandle(f);
  engine::ResumeMeta m;
  m.url = url;
  m.total = total;
  m.totalKnown = true;
  m.etag = etag;
  m.lastModified = lastModified;
  m.kept = size;
  return WriteText(std::wstring(metaPath.begin(), metaPath.end()), engine::FormatResumeMeta(m));
}

bool WriteText(const std::wstring& path, const std::string& text) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  bool ok = WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) && done == text.size();
  CloseHandle(f);
  return ok;
}

std::string FileText(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return std::string();
  char buf[4096];
  DWORD n = 0;
  ReadFile(f, buf, sizeof(buf), &n, nullptr);
  CloseHandle(f);
  return std::string(buf, n);
}

uint64_t RecordedKept(const std::wstring& target) {
  std::u16string metaPath = engine::MetaPathFor(std::u16string(target.begin(), target.end()));
  engine::ResumeMeta m;
  return engine::ParseResumeMeta(FileText(std::wstring(metaPath.begin(), metaPath.end())), &m) ? m.kept : 0;
}

bool GrowWithZeros(const std::wstring& path, uint64_t size) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER li;
  li.QuadPart = static_cast<LONGLONG>(size);
  bool ok = SetFilePointerEx(f, li, nullptr, FILE_BEGIN) && SetEndOfFile(f);
  CloseHandle(f);
  return ok;
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

uint64_t FileSizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a)) return 0;
  return (static_cast<uint64_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

std::string HttpGetText(const std::string& url) {
  HINTERNET net = InternetOpenA("engine-test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  HINTERNET h = InternetOpenUrlA(net, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  std::string out;
  char buf[4096];
  DWORD n = 0;
  while (h && InternetReadFile(h, buf, sizeof(buf), &n) && n > 0) out.append(buf, n);
  if (h) InternetCloseHandle(h);
  InternetCloseHandle(net);
  return out;
}

std::string EnvText(const char* name) {
  char buf[256];
  DWORD n = GetEnvironmentVariableA(name, buf, sizeof(buf));
  return n > 0 && n < sizeof(buf) ? std::string(buf, n) : std::string();
}

std::string UnixPathEscaped(const std::wstring& path) {
  typedef char*(__cdecl * ToUnix)(const wchar_t*);
  ToUnix f = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!f) return std::string();
  char* unix = f(path.c_str());
  if (!unix) return std::string();
  std::string out;
  static const char hex[] = "0123456789ABCDEF";
  for (const char* p = unix; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  HeapFree(GetProcessHeap(), 0, unix);
  return out;
}

}  // namespace enginetest
