#include "installer/tests/box_answerer_win.h"

#include "runtime/encoding.h"

namespace {

BOOL CALLBACK FirstBoxOfThisProcess(HWND hwnd, LPARAM found) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[16] = {};
  GetClassNameW(hwnd, cls, 16);
  if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

}  // namespace

BoxAnswerer::BoxAnswerer() {
  InitializeCriticalSection(&lock_);
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = CreateThread(nullptr, 0, Body, this, 0, nullptr);
}

BoxAnswerer::~BoxAnswerer() {
  SetEvent(stop_);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  CloseHandle(stop_);
  DeleteCriticalSection(&lock_);
}

std::vector<SeenBox> BoxAnswerer::Seen() {
  EnterCriticalSection(&lock_);
  std::vector<SeenBox> copy = seen_;
  LeaveCriticalSection(&lock_);
  return copy;
}

void BoxAnswerer::Forget() {
  EnterCriticalSection(&lock_);
  seen_.clear();
  LeaveCriticalSection(&lock_);
}

DWORD WINAPI BoxAnswerer::Body(void* self) {
  static_cast<BoxAnswerer*>(self)->Watch();
  return 0;
}

void BoxAnswerer::Watch() {
  while (WaitForSingleObject(stop_, 20) == WAIT_TIMEOUT) {
    HWND box = nullptr;
    EnumWindows(FirstBoxOfThisProcess, reinterpret_cast<LPARAM>(&box));
    if (!box) continue;
    wchar_t caption[256] = {}, text[1024] = {};
    GetWindowTextW(box, caption, 256);
    // A message box's text is its static 0xFFFF, which may come a moment
    // after the box shows.
    for (int i = 0; i < 100 && GetDlgItemTextW(box, 0xFFFF, text, 1024) == 0; ++i) Sleep(10);
    EnterCriticalSection(&lock_);
    seen_.push_back({WideToGbk(caption), WideToGbk(text)});
    LeaveCriticalSection(&lock_);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    // Seen once: the box is gone before the next look.
    for (int i = 0; i < 250 && IsWindow(box) && IsWindowVisible(box); ++i) Sleep(20);
  }
}
