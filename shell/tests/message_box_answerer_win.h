// Answers the next message box of this process from a thread of its own, as
// a user would: keeps its caption and text and presses a button. For
// handlers that ask before they act (see WindowWatcher: no time limit).
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "ui/tests/window_watcher_win.h"

class MessageBoxAnswerer {
 public:
  // button: IDOK, IDCANCEL, IDYES or IDNO. onShown runs once the box is up,
  // before the button is pressed (to look at what the program shows behind it).
  explicit MessageBoxAnswerer(int button, std::function<void()> onShown = nullptr);
  // True when a box was answered.
  bool Finish() { return watcher_.Finish(); }
  const std::string& Caption() const { return caption_; }  // GBK
  const std::string& Text() const { return text_; }        // the box's message, GBK

 private:
  bool Answer();
  int button_;
  std::function<void()> onShown_;
  std::string caption_;
  std::string text_;
  WindowWatcher watcher_;  // last: it stops before the members it writes go
};
