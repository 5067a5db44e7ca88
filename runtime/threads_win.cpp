#include <windows.h>

#include <atomic>

#include "runtime/threads.h"
#include "runtime/threads_win_seam.h"

namespace {

std::atomic<MsgWaitFunction> gMsgWait{nullptr};
std::atomic<MessagePreFilter> gPreFilter{nullptr};

DWORD MsgWait(const HANDLE* handle) {
  MsgWaitFunction wait = gMsgWait.load();
  return wait ? wait(1, handle, FALSE, INFINITE, 0xFF) : MsgWaitForMultipleObjects(1, handle, FALSE, INFINITE, 0xFF);
}

DWORD WINAPI RunRoutine(LPVOID parameter) {
  reinterpret_cast<ThreadRoutine>(parameter)();
  return 0;
}

// Without a timer, or once the wait itself fails, the rest of the time is
// spent in short sleeps between message rounds: never longer than asked,
// never a busy loop, and the windows stay alive.
void SleepPumping(DWORD start, double totalMs) {
  for (;;) {
    double left = totalMs - static_cast<double>(GetTickCount() - start);
    if (left <= 0) return;
    Sleep(left < 10 ? static_cast<DWORD>(left) + 1 : 10);
    ProcessPendingEvents();
  }
}

double WaitMilliseconds(double amount, int unit) { return static_cast<double>(WaitDueTime(amount, unit)) / -10000.0; }

}  // namespace

bool StartThread(ThreadRoutine routine) {
  if (!routine) return false;  // the thread would jump to address 0
  HANDLE h = CreateThread(nullptr, 0, RunRoutine, reinterpret_cast<LPVOID>(routine), 0, nullptr);
  if (!h) return false;
  CloseHandle(h);
  return true;
}

// WM_QUIT ends the message loop, so it stays in the queue for the loop. It
// is looked at without taking it: taking and posting it again would make it
// new input each time and wake every later wait at once. The wide functions
// match the toolkit's Unicode windows, so characters reach them unconverted.
void ProcessPendingEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    MessagePreFilter filter = gPreFilter.load();
    if (filter && filter(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

MessagePreFilter SetMessagePreFilter(MessagePreFilter filter) { return gPreFilter.exchange(filter); }

// Only the timer ends the wait: a stream of messages just gets dispatched.
bool WaitPumpingMessages(double amount, int unit) {
  DWORD start = GetTickCount();
  HANDLE timer = CreateWaitableTimerA(nullptr, FALSE, nullptr);
  LARGE_INTEGER due;
  due.QuadPart = WaitDueTime(amount, unit);
  if (!timer || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    if (timer) CloseHandle(timer);
    SleepPumping(start, WaitMilliseconds(amount, unit));
    return true;
  }
  for (;;) {
    DWORD r = MsgWait(&timer);
    if (r == WAIT_OBJECT_0) break;
    // Only "input arrived" may go round again; any other answer (failure,
    // time-out, abandoned) would repeat at once and spin.
    if (r != WAIT_OBJECT_0 + 1) {
      SleepPumping(start, WaitMilliseconds(amount, unit));
      break;
    }
    ProcessPendingEvents();
  }
  CloseHandle(timer);
  return true;
}

MsgWaitFunction SetMsgWaitFunctionForTesting(MsgWaitFunction wait) { return gMsgWait.exchange(wait); }
