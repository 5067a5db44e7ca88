#include "payload/engine/host/wininet_api.h"

#include <string>

namespace engine {

namespace {

WinInet gNet;
bool gSystemOnly;  // later loads by name search the system folder alone

template <typename F>
bool Bind(HMODULE lib, const char* name, F* f) {
  FARPROC p = GetProcAddress(lib, name);
  *f = reinterpret_cast<F>(reinterpret_cast<void*>(p));
  return p != nullptr;
}

}  // namespace

void NarrowLibrarySearch() {
  // Windows 8, and 7 or Vista with update 2533623, can drop the program's
  // folder from the search; XP cannot, where an empty dll directory at least
  // drops the current folder.
  typedef BOOL(WINAPI * SetDefaultDirs)(DWORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  SetDefaultDirs setDefault = kernel ? reinterpret_cast<SetDefaultDirs>(
                                           reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")))
                                     : nullptr;
  const DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
  gSystemOnly = setDefault && setDefault(kSearchSystem32);
  SetDllDirectoryW(L"");
}

bool LoadWinInet() {
  wchar_t dir[MAX_PATH];
  UINT n = GetSystemDirectoryW(dir, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  std::wstring path = std::wstring(dir, n) + L"\\wininet.dll";
  // With the narrowed defaults its own imports come from the system folder
  // anyway; without them the altered search path starts at its folder, not
  // ours. The two may not be combined.
  HMODULE lib = LoadLibraryExW(path.c_str(), nullptr, gSystemOnly ? 0 : LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!lib) return false;
  bool ok = true;
  ok &= Bind(lib, "InternetOpenW", &gNet.InternetOpenW);
  ok &= Bind(lib, "InternetConnectW", &gNet.InternetConnectW);
  ok &= Bind(lib, "InternetCrackUrlW", &gNet.InternetCrackUrlW);
  ok &= Bind(lib, "InternetSetOptionW", &gNet.InternetSetOptionW);
  ok &= Bind(lib, "InternetReadFile", &gNet.InternetReadFile);
  ok &= Bind(lib, "InternetCloseHandle", &gNet.InternetCloseHandle);
  ok &= Bind(lib, "HttpOpenRequestW", &gNet.HttpOpenRequestW);
  ok &= Bind(lib, "HttpSendRequestW", &gNet.HttpSendRequestW);
  ok &= Bind(lib, "HttpQueryInfoW", &gNet.HttpQueryInfoW);
  ok &= Bind(lib, "HttpQueryInfoA", &gNet.HttpQueryInfoA);
  return ok;
}

const WinInet& Net() { return gNet; }

}  // namespace engine
