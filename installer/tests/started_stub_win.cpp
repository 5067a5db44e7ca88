// Stands in for the carried main program in the in-process tests: each
// start appends its command line to started.txt beside itself, then ends.
// Started with "hold" by a test it notes nothing, sets the event
// "VexloInstallerTestUp" and runs until the test sets the event
// "VexloInstallerTestRelease" (a minute at most), as a running program.
#include <windows.h>

#include <cstring>
#include <cwchar>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (std::strstr(GetCommandLineA(), "\" hold")) {
    HANDLE up = CreateEventW(nullptr, TRUE, FALSE, L"VexloInstallerTestUp");
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, L"VexloInstallerTestRelease");
    if (up) SetEvent(up);
    if (release) WaitForSingleObject(release, 60000);
    return 0;
  }
  // Wide, so no trail byte 5C of a GBK name passes for the separator.
  wchar_t path[MAX_PATH + 16];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 1;
  wchar_t* slash = std::wcsrchr(path, L'\\');
  if (!slash) return 1;
  std::wcscpy(slash + 1, L"started.txt");
  HANDLE h = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  const char* line = GetCommandLineA();
  DWORD written = 0;
  WriteFile(h, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
  WriteFile(h, "\r\n", 2, &written, nullptr);
  CloseHandle(h);
  return 0;
}
