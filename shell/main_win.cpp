#include <windows.h>

#include "runtime/lifecycle.h"
#include "shell/startup.h"

#ifdef VEXLO_RECORD_RESTARTS
#include <cstdio>

#include "imaging/imaging_seams.h"
#include "runtime/files.h"

namespace {

// The end-to-end build restarts into nothing: every restart the program asks
// for becomes one line of this file, and the program runs on.
void RecordRestart(unsigned flags, unsigned long reason) {
  const Text path = VEXLO_RECORD_RESTARTS;
  char line[64];
  std::snprintf(line, sizeof line, "flags=%u reason=0x%lX\r\n", flags, reason);
  WriteBytesToFile(path, ReadFileBytes(path), line);
}

}  // namespace
#endif

// Through EndProgram rather than a return: the end routine runs once, then
// the process ends without the C run time's destructors of the program-wide
// values, which a worker still running could be reading.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
#ifdef VEXLO_RECORD_RESTARTS
  SetRestartCallForTesting(RecordRestart);
#endif
  EndProgram(ProgramMain());
}
