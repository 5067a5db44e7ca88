#include "program_state/workers.h"

#include <windows.h>

#include <atomic>

#include "program_state/program_values.h"

namespace {

std::atomic<int> gRunning{0};
thread_local bool tIsCountedWorker = false;

// Like the run time's StartThread, the routine rides in the thread's start
// parameter; the routine itself takes none.
DWORD WINAPI CountedBody(LPVOID parameter) {
  tIsCountedWorker = true;
  reinterpret_cast<ThreadRoutine>(parameter)();
  --gRunning;
  return 0;
}

}  // namespace

bool StartCountedWorker(ThreadRoutine routine) {
  ++gRunning;
  HANDLE h = CreateThread(nullptr, 0, CountedBody, reinterpret_cast<LPVOID>(routine), 0, nullptr);
  if (!h) {
    --gRunning;
    return false;
  }
  CloseHandle(h);
  return true;
}

namespace {

template <class Busy>
bool WaitPumpingWhile(int timeoutMs, Busy busy) {
  const DWORD start = GetTickCount();
  while (busy()) {
    if (static_cast<int>(GetTickCount() - start) >= timeoutMs) return false;
    WaitPumpingMessages(20);
  }
  return true;
}

}  // namespace

bool WaitForCountedWorkers(int timeoutMs, bool (*alsoRunning)()) {
  const int self = tIsCountedWorker ? 1 : 0;
  return WaitPumpingWhile(timeoutMs, [&] { return gRunning.load() > self || (alsoRunning && alsoRunning()); });
}

bool WaitForStartupPreparation(int timeoutMs) {
  return WaitPumpingWhile(timeoutMs, [] { return StartupPreparationRunning.load(); });
}
