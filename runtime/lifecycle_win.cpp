#include <atomic>

#include "runtime/lifecycle.h"

namespace {
std::atomic<EndOfProgramRoutine> g_routine{nullptr};
}  // namespace

EndOfProgramRoutine SetEndOfProgramRoutine(EndOfProgramRoutine routine) { return g_routine.exchange(routine); }

// Taking the routine out first makes it run once, even when two threads end
// the program at the same moment or the routine itself ends the program.
void RunEndOfProgramRoutine() {
  EndOfProgramRoutine routine = g_routine.exchange(nullptr);
  if (routine) routine();
}
