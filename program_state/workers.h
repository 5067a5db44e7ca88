// The program's own worker threads that read or write the program-wide
// values (the initialisation thread, the check pages' information workers).
// They are never joined, but the end of the program must not free the
// values under them, nor cut the boot files they write in half.
#pragma once
#include "runtime/threads.h"

// A thread like StartThread's, counted while the routine runs.
bool StartCountedWorker(ThreadRoutine routine);
// Waits, dispatching this thread's messages, until no counted worker but the
// calling one runs and alsoRunning (when given: workers counted elsewhere)
// gives false, or timeoutMs has passed; true when none runs.
bool WaitForCountedWorkers(int timeoutMs, bool (*alsoRunning)() = nullptr);
// Waits the same way while StartupPreparationRunning is set, at most
// timeoutMs; true once it is clear.
bool WaitForStartupPreparation(int timeoutMs);
