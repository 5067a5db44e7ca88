#include "tests/support/message_box_answerer_win.h"

#include <utility>

#include "runtime/encoding.h"

MessageBoxAnswerer::MessageBoxAnswerer(int button, Count count, std::function<void()> onShown)
    : button_(button), count_(count), onShown_(std::move(onShown)), watcher_([this] { return Answer(); }) {}

bool MessageBoxAnswerer::Answer() {
  HWND box = FindVisibleWindowOfClass(L"#32770");
  if (!box) return false;
  // The box's thread runs its modal loop now, so these sends are served.
  wchar_t caption[256] = {}, text[1024] = {};
  InternalGetWindowText(box, caption, 256);
  // The message box's text is its static control 0xFFFF, which may be
  // filled a moment after the box shows.
  for (int i = 0; i < 100 && GetDlgItemTextW(box, 0xFFFF, text, 1024) == 0; ++i) Sleep(10);
  EnterCriticalSection(&lock_.cs);
  seen_.push_back({WideToGbk(caption), WideToGbk(text)});
  LeaveCriticalSection(&lock_.cs);
  if (onShown_) onShown_();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button_)));
  if (count_ == kNextBox) return true;
  // Answered once: the box is gone before the next look.
  for (int i = 0; i < 250 && IsWindow(box) && IsWindowVisible(box); ++i) Sleep(20);
  return false;
}

std::vector<SeenBox> MessageBoxAnswerer::Seen() {
  EnterCriticalSection(&lock_.cs);
  std::vector<SeenBox> copy = seen_;
  LeaveCriticalSection(&lock_.cs);
  return copy;
}

std::string MessageBoxAnswerer::Caption() {
  std::vector<SeenBox> s = Seen();
  return s.empty() ? std::string() : s.back().caption;
}

std::string MessageBoxAnswerer::Text() {
  std::vector<SeenBox> s = Seen();
  return s.empty() ? std::string() : s.back().text;
}

void MessageBoxAnswerer::Forget() {
  EnterCriticalSection(&lock_.cs);
  seen_.clear();
  LeaveCriticalSection(&lock_.cs);
}
