/*
 * Calls a poll on a thread of its own, with 10 ms of sleep between tries, until the poll returns
 * true or Finish sets the stop flag. The flags are atomic because they pass between the two
 * threads. Finish joins the thread, so a poll that never returns would block it too.
 */
#include "tests/support/window_watcher_win.h"

#include <cwchar>
#include <utility>

WindowWatcher::WindowWatcher(std::function<bool()> poll) : poll_(std::move(poll)) {
  thread_ = CreateThread(nullptr, 0, Body, this, 0, nullptr);
}

WindowWatcher::~WindowWatcher() { Finish(); }

bool WindowWatcher::Finish() {
  stop_ = true;
  // Finish can run twice, by a test and then by the destructor: the null handle skips the second
  // wait, and the result is still there.
  if (thread_) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  return acted_;
}

DWORD WINAPI WindowWatcher::Body(void* self) {
  auto* me = static_cast<WindowWatcher*>(self);
  while (!me->stop_) {
    if (me->poll_()) {
      me->acted_ = true;
      return 0;
    }
    Sleep(10);
  }
  return 0;
}

namespace {
struct Search {
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK FindOfClass(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  if (pid != GetCurrentProcessId() || std::wcscmp(cls, s->className) != 0 || !IsWindowVisible(hwnd)) return TRUE;
  s->found = hwnd;
  return FALSE;
}
}  // namespace

HWND FindVisibleWindowOfClass(const wchar_t* className) {
  Search s{className, nullptr};
  EnumWindows(FindOfClass, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

bool AnswerFileDialog(HWND owner, const wchar_t* fileName) {
  HWND dlg = FindVisibleWindowOfClass(L"#32770");
  // A dialog with another owner is left alone, and the watch goes on.
  if (!dlg || GetWindow(dlg, GW_OWNER) != owner) return false;
  Sleep(200);  // the dialog fills its controls after it shows
  if (fileName) {
    for (int id : {0x47c, 0x480}) SetDlgItemTextW(dlg, id, fileName);  // old and new file-name boxes
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
  } else {
    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
  }
  return true;
}
