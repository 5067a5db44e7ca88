// Worker threads and the waits that keep windows alive.
#pragma once

using ThreadRoutine = void (*)();
// Started without parameter; the handle is closed at once.
bool StartThread(ThreadRoutine routine);

// Dispatches every message already waiting in this thread's queue.
void ProcessPendingEvents();
// The window toolkit's share of the pumps above: called with each MSG* they
// take; true when it handled the message itself (dialog keys, say), which
// is then neither translated nor dispatched. Gives the previous filter.
using MessagePreFilter = bool (*)(void* msg);
MessagePreFilter SetMessagePreFilter(MessagePreFilter filter);
// Waits amount units (0 ms, 1 s, 2 min, 3 h; any other value is the factor)
// while this thread's messages are dispatched. Always true.
bool WaitPumpingMessages(double amount, int unit = 0);
// The due time of the waitable timer, in 100 ns units (negative: relative). Pure.
long long WaitDueTime(double amount, int unit);
