#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "runtime/fatal.h"
#include "runtime/files.h"
#include "runtime/outside.h"

namespace {

// Looked through in turn for a function declared without a DLL.
const char* const kStandardDlls[] = {
    "kernel32.dll", "user32.dll",   "gdi32.dll",   "advapi32.dll", "shell32.dll", "comctl32.dll", "comdlg32.dll",
    "ole32.dll",    "oleaut32.dll", "shlwapi.dll", "version.dll",  "winmm.dll",   "ws2_32.dll",   "wininet.dll",
};

// Bindings are few and made once; one lock keeps the cache whole when two
// threads bind at the same moment.
struct Cache {
  Cache() { InitializeCriticalSection(&lock); }
  CRITICAL_SECTION lock;
  std::map<std::pair<std::string, std::string>, FARPROC> found;
};

Cache& TheCache() {
  static Cache* cache = new Cache;  // never destroyed: bindings outlive static destruction
  return *cache;
}

HMODULE LoadNamed(const std::string& dll) {
  if (dll.find(':') != std::string::npos) return LoadLibraryA(dll.c_str());
  Text folder = GetProgramDirectory();
  if (!folder.empty()) {
    if (HMODULE m = LoadLibraryA((folder + "\\" + dll).c_str())) return m;
  }
  return LoadLibraryA(dll.c_str());
}

FARPROC Lookup(const std::string& dll, const char* function) {
  if (!dll.empty()) {
    HMODULE m = LoadNamed(dll);
    return m ? GetProcAddress(m, function) : nullptr;
  }
  for (const char* name : kStandardDlls) {
    HMODULE m = LoadLibraryA(name);
    if (FARPROC f = m ? GetProcAddress(m, function) : nullptr) return f;
  }
  return nullptr;
}

}  // namespace

FARPROC TryBindOutsideFunction(const char* dll, const char* function) {
  if (!function || !*function) return nullptr;
  std::pair<std::string, std::string> key(dll ? dll : "", function);
  Cache& cache = TheCache();
  EnterCriticalSection(&cache.lock);
  auto it = cache.found.find(key);
  FARPROC f = it != cache.found.end() ? it->second : nullptr;
  LeaveCriticalSection(&cache.lock);
  if (f) return f;
  f = Lookup(key.first, function);
  if (f) {
    EnterCriticalSection(&cache.lock);
    cache.found[key] = f;
    LeaveCriticalSection(&cache.lock);
  }
  return f;
}

FARPROC BindOutsideFunction(const char* dll, const char* function) {
  FARPROC f = TryBindOutsideFunction(dll, function);
  if (!f) FatalError(FatalMissingExportText(dll ? dll : "", function ? function : ""));
  return f;
}
