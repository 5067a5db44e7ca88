#include <windows.h>

#include "runtime/lifecycle.h"
#include "shell/startup.h"

// Through EndProgram rather than a return: the end routine runs once, then
// the process ends without the C run time's destructors of the program-wide
// values, which a worker still running could be reading.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { EndProgram(ProgramMain()); }
