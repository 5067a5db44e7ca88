/* The crash reporter of the engine set: our host has no crash reports to
   send, so this program ends at once. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE a, HINSTANCE b, LPSTR c, int d) {
  (void)a;
  (void)b;
  (void)c;
  (void)d;
  return 0;
}
