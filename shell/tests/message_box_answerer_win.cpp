#include "shell/tests/message_box_answerer_win.h"

#include "runtime/encoding.h"

namespace {

// Only calls that send no message to the window: the windows belong to the
// test's main thread, which is blocked in a handler or in Finish.
BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[16] = {};
  GetClassNameW(hwnd, cls, 16);
  if (pid == GetCurrentProcessId() && wcscmp(cls, L"#32770") == 0 && IsWindowVisible(hwnd)) {
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(int button) : button_(button) {
  thread_ = CreateThread(nullptr, 0, Body, this, 0, nullptr);
}

MessageBoxAnswerer::~MessageBoxAnswerer() { Finish(); }

bool MessageBoxAnswerer::Finish() {
  stop_ = true;
  if (thread_) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  return answered_;
}

DWORD WINAPI MessageBoxAnswerer::Body(void* self) {
  static_cast<MessageBoxAnswerer*>(self)->Run();
  return 0;
}

void MessageBoxAnswerer::Run() {
  while (!stop_) {
    HWND box = nullptr;
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
    if (box) {
      // The box's thread runs its modal loop now, so these sends are served.
      wchar_t caption[128] = {}, text[512] = {};
      InternalGetWindowText(box, caption, 128);
      // The message box's text is its static control 0xFFFF.
      GetDlgItemTextW(box, 0xFFFF, text, 512);
      caption_ = WideToGbk(caption);
      text_ = WideToGbk(text);
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button_)));
      answered_ = true;
      return;
    }
    Sleep(10);
  }
}
