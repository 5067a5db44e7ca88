#include "payload/engine/dll/host_link.h"

#include <string>

#include "payload/engine/pipe_io_win.h"
#include "payload/engine/wire.h"

namespace engine {

namespace {

HMODULE g_self;
HANDLE g_process;
HANDLE g_toHost;
HANDLE g_fromHost;
DWORD g_pid;
bool g_answered;

// An answer takes milliseconds; this long means the host hangs.
const DWORD kAnswerTimeoutMs = 10000;

void CloseAll() {
  if (g_toHost) CloseHandle(g_toHost);
  if (g_fromHost) CloseHandle(g_fromHost);
  if (g_process) CloseHandle(g_process);
  g_toHost = g_fromHost = g_process = nullptr;
  g_pid = 0;
  g_answered = false;
}

void Kill() {
  if (g_process) {
    TerminateProcess(g_process, 42);
    WaitForSingleObject(g_process, 2000);
  }
  CloseAll();
}

}  // namespace

void LinkInit(HMODULE self) { g_self = self; }

std::wstring LinkFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(g_self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return std::wstring();
  std::wstring p(path, n);
  size_t slash = p.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : p.substr(0, slash);
}

bool LinkRunning() { return g_process && WaitForSingleObject(g_process, 0) == WAIT_TIMEOUT; }

DWORD LinkHostPid() { return LinkRunning() ? g_pid : 0; }

bool LinkStart(bool waitForAnswer) {
  if (LinkRunning()) {
    if (g_answered || !waitForAnswer) return true;
  } else {
    CloseAll();
    std::wstring folder = LinkFolder();
    if (folder.empty()) return false;
    std::wstring exe = folder + L"\\download\\MiniThunderPlatform.exe";

    // Only the child's ends are inheritable, and only for this start.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &g_toHost, &sa, 64 * 1024)) return false;
    if (!CreatePipe(&g_fromHost, &childOut, &sa, 64 * 1024)) {
      CloseHandle(childIn);
      CloseAll();
      return false;
    }
    SetHandleInformation(g_toHost, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(g_fromHost, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = childIn;
    si.hStdOutput = childOut;
    si.hStdError = childOut;
    PROCESS_INFORMATION pi = {};
    std::wstring cmd = L"\"" + exe + L"\"";
    std::wstring dir = folder + L"\\download";
    BOOL ok = CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                             dir.c_str(), &si, &pi);
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!ok) {
      CloseAll();
      return false;
    }
    CloseHandle(pi.hThread);
    g_process = pi.hProcess;
    g_pid = pi.dwProcessId;
    if (!waitForAnswer) return true;
  }
  int32_t result = 0;
  std::vector<uint8_t> reply;
  if (!LinkCall(kOpHello, nullptr, 0, &result, &reply) || result != 1) return false;
  g_answered = true;
  return true;
}

void LinkStop() {
  if (LinkRunning()) {
    int32_t result = 0;
    std::vector<uint8_t> reply;
    if (LinkCall(kOpQuit, nullptr, 0, &result, &reply) &&
        WaitForSingleObject(g_process, 5000) == WAIT_OBJECT_0) {
      CloseAll();
      return;
    }
  }
  Kill();
}

bool LinkCall(uint32_t op, const void* body, uint32_t n, int32_t* result, std::vector<uint8_t>* reply) {
  if (!g_process) return false;
  uint32_t word = 0;
  if (!WriteFrame(g_toHost, op, body, n) ||
      !ReadFrameWatching(g_fromHost, &word, reply, g_process, kAnswerTimeoutMs)) {
    Kill();
    return false;
  }
  *result = static_cast<int32_t>(word);
  return true;
}

}  // namespace engine
