#include "payload/engine/dll/host_link.h"

#include <string>

#include "payload/engine/pipe_io_win.h"
#include "payload/engine/wire.h"

namespace engine {

namespace {

HMODULE gSelf;
HANDLE gProcess;
HANDLE gToHost;
HANDLE gFromHost;
DWORD gPid;
bool gAnswered;

// An answer takes milliseconds; this long means the host hangs.
const DWORD kAnswerTimeoutMs = 10000;

void CloseAll() {
  if (gToHost) CloseHandle(gToHost);
  if (gFromHost) CloseHandle(gFromHost);
  if (gProcess) CloseHandle(gProcess);
  gToHost = gFromHost = gProcess = nullptr;
  gPid = 0;
  gAnswered = false;
}

void Kill() {
  if (gProcess) {
    TerminateProcess(gProcess, 42);
    WaitForSingleObject(gProcess, 2000);
  }
  CloseAll();
}

}  // namespace

void LinkInit(HMODULE self) { gSelf = self; }

std::wstring LinkFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(gSelf, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return std::wstring();
  std::wstring p(path, n);
  size_t slash = p.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : p.substr(0, slash);
}

bool LinkRunning() { return gProcess && WaitForSingleObject(gProcess, 0) == WAIT_TIMEOUT; }

DWORD LinkHostPid() { return LinkRunning() ? gPid : 0; }

bool LinkStart(bool waitForAnswer) {
  if (LinkRunning()) {
    if (gAnswered || !waitForAnswer) return true;
  } else {
    CloseAll();
    std::wstring folder = LinkFolder();
    if (folder.empty()) return false;
    std::wstring exe = folder + L"\\download\\MiniThunderPlatform.exe";

    // Only the child's ends are inheritable, and only for this start.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &gToHost, &sa, 64 * 1024)) return false;
    if (!CreatePipe(&gFromHost, &childOut, &sa, 64 * 1024)) {
      CloseHandle(childIn);
      CloseAll();
      return false;
    }
    SetHandleInformation(gToHost, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(gFromHost, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = childIn;
    si.hStdOutput = childOut;
    si.hStdError = childOut;
    PROCESS_INFORMATION pi = {};
    std::wstring cmd = L"\"" + exe + L"\"";
    std::wstring dir = folder + L"\\download";
    BOOL ok =
        CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, dir.c_str(), &si, &pi);
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!ok) {
      CloseAll();
      return false;
    }
    CloseHandle(pi.hThread);
    gProcess = pi.hProcess;
    gPid = pi.dwProcessId;
    if (!waitForAnswer) return true;
  }
  int32_t result = 0;
  std::vector<uint8_t> reply;
  if (!LinkCall(kOpHello, nullptr, 0, &result, &reply) || result != 1) return false;
  gAnswered = true;
  return true;
}

void LinkStop() {
  if (LinkRunning()) {
    int32_t result = 0;
    std::vector<uint8_t> reply;
    if (LinkCall(kOpQuit, nullptr, 0, &result, &reply) && WaitForSingleObject(gProcess, 5000) == WAIT_OBJECT_0) {
      CloseAll();
      return;
    }
  }
  Kill();
}

bool LinkCall(uint32_t op, const void* body, uint32_t n, int32_t* result, std::vector<uint8_t>* reply) {
  if (!gProcess) return false;
  uint32_t word = 0;
  if (!WriteFrame(gToHost, op, body, n) || !ReadFrameWatching(gFromHost, &word, reply, gProcess, kAnswerTimeoutMs)) {
    Kill();
    return false;
  }
  *result = static_cast<int32_t>(word);
  return true;
}

}  // namespace engine
