// Apart from the routine's registration, so that a window toolkit with an
// EndProgram of its own can stand in for this file.
#include <windows.h>

#include "runtime/lifecycle.h"

void EndProgram(int exitCode) {
  RunEndOfProgramRoutine();
  ExitProcess(static_cast<UINT>(exitCode));
}
