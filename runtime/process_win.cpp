#include <windows.h>
#include <shellapi.h>

#include "runtime/process.h"

// The command line goes to CreateProcessA unchanged (it may rewrite its
// buffer, so it gets a copy).
bool RunProgram(const Text& commandLine, bool wait, int show) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(ShowCommandForRunProgram(show));
  PROCESS_INFORMATION pi = {};
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  if (wait) {
    WaitForSingleObject(pi.hProcess, INFINITE);
  } else {
    WaitForInputIdle(pi.hProcess, 1000);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

void OpenWebPage(const Text& url) {
  HWND owner = FindWindowA(nullptr, "Microsoft Internet Explorer");
  ShellExecuteA(owner, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void ExecuteShellVerb(int verb, const Text& file, const Text& parameters, const Text& folder, int show) {
  ShellExecuteA(nullptr, ShellVerbName(verb), file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                folder.empty() ? nullptr : folder.c_str(), ShowCommandForShellVerb(show));
}
