#include "shell/tests/message_box_answerer_win.h"

#include <utility>

#include "runtime/encoding.h"

MessageBoxAnswerer::MessageBoxAnswerer(int button, std::function<void()> onShown)
    : button_(button), onShown_(std::move(onShown)), watcher_([this] { return Answer(); }) {}

bool MessageBoxAnswerer::Answer() {
  HWND box = FindVisibleWindowOfClass(L"#32770");
  if (!box) return false;
  // The box's thread runs its modal loop now, so these sends are served.
  wchar_t caption[128] = {}, text[512] = {};
  InternalGetWindowText(box, caption, 128);
  // The message box's text is its static control 0xFFFF.
  GetDlgItemTextW(box, 0xFFFF, text, 512);
  caption_ = WideToGbk(caption);
  text_ = WideToGbk(text);
  if (onShown_) onShown_();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button_)));
  return true;
}
