#include <windows.h>

#include "installer/installer.h"
#include "ui/ui.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int code = InstallerMain();
  RunEndRoutine();
  return code;
}
