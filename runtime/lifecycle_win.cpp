#include <atomic>

#include "runtime/lifecycle.h"

namespace {
std::atomic<EndOfProgramRoutine> gRoutine{nullptr};
}  // namespace

EndOfProgramRoutine SetEndOfProgramRoutine(EndOfProgramRoutine routine) { return gRoutine.exchange(routine); }

// Taking the routine out first makes it run once, even when two threads end
// the program at the same moment or the routine itself ends the program.
void RunEndOfProgramRoutine() {
  EndOfProgramRoutine routine = gRoutine.exchange(nullptr);
  if (routine) routine();
}
