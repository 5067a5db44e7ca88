#include <windows.h>

#include "shell/startup.h"
#include "ui/ui.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int code = ProgramMain();
  RunEndRoutine();
  return code;
}
