// Known Wine gaps, in one place: a test that Wine cannot pass as Windows
// would names the gap here and keeps its Windows expectation. Also Wine's
// own view of paths, for tests of the harness.
#pragma once
#include <windows.h>

#include <string>

#include "tests/harness/wine_mountmgr.h"

inline bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// Wine reports FILE_ATTRIBUTE_ARCHIVE on every file and cannot clear it.
inline DWORD WineArchiveGap() { return UnderWine() ? FILE_ATTRIBUTE_ARCHIVE : 0; }

// The host (Unix, UTF-8) path Wine keeps a Windows path in; "" off Wine or
// when it has none.
inline std::string HostPathOf(const std::wstring& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  auto toUnix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  char* unix = toUnix ? toUnix(path.c_str()) : nullptr;
  if (!unix) return std::string();
  std::string out = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return out;
}

inline std::string HostPathOf(const char* path) {
  wchar_t wide[MAX_PATH] = {};
  MultiByteToWideChar(936, 0, path, -1, wide, MAX_PATH);
  return HostPathOf(std::wstring(wide));
}

// The Unix folder Wine's mount manager has for a drive letter ("" when it
// has none): the target of the letter's link, which the path query above
// would show only as the link itself.
inline std::string HostFolderOfDrive(char letter) {
  HANDLE mgr = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  if (mgr == INVALID_HANDLE_VALUE) return std::string();
  alignas(8) char buffer[4096] = {};
  auto* drive = reinterpret_cast<wine_unix_drive*>(buffer);
  drive->size = sizeof *drive;
  drive->letter = static_cast<WCHAR>(letter | 0x20);
  DWORD got = 0;
  BOOL ok =
      DeviceIoControl(mgr, WINE_QUERY_UNIX_DRIVE, buffer, sizeof *drive, buffer, sizeof buffer - 1, &got, nullptr);
  CloseHandle(mgr);
  if (!ok || !drive->mount_point_offset || drive->mount_point_offset >= sizeof buffer) return std::string();
  return std::string(buffer + drive->mount_point_offset);
}
