/* Stands for a library planted in C:\zuv: on loading it leaves a mark, so a
   test can tell whether the program ever loaded it. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    HANDLE h = CreateFileA("C:\\zuv\\planted-ran.txt", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  return TRUE;
}

__declspec(dllexport) DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR name, LPDWORD handle) {
  (void)name;
  (void)handle;
  return 0;
}

/* Also stands in for a companion planted beside xldl.dll. */
__declspec(dllexport) int fake_companion_answer(void) { return -1; }
