// Answers the message boxes of this process from a thread of its own, as a
// user would: keeps each box's caption and text and presses a button. For
// handlers that ask before they act (see WindowWatcher: no time limit).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/window_watcher_win.h"

struct SeenBox {
  std::string caption;  // GBK
  std::string text;     // GBK: the box's message
};

class MessageBoxAnswerer {
 public:
  enum Count { kNextBox, kEveryBox };
  // button: IDOK, IDCANCEL, IDYES or IDNO. kNextBox stops after one box;
  // kEveryBox answers each box until Finish or the end of the answerer.
  // onShown, when given, runs on the answering thread once a box is up,
  // before the button is pressed (to look at what shows behind the box).
  explicit MessageBoxAnswerer(int button, Count count = kNextBox, std::function<void()> onShown = nullptr);
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
  // True when a box was answered.
  bool Finish() {
    watcher_.Finish();
    return !Seen().empty();
  }
  // Of the last box answered.
  std::string Caption();
  std::string Text();
  // Every box answered so far, in the order they came.
  std::vector<SeenBox> Seen();
  void Forget();

 private:
  bool Answer();
  int button_;
  Count count_;
  std::function<void()> onShown_;
  struct Lock {
    Lock() { InitializeCriticalSection(&cs); }
    ~Lock() { DeleteCriticalSection(&cs); }
    CRITICAL_SECTION cs;
  };
  Lock lock_;  // before the watcher, which uses it from the start
  std::vector<SeenBox> seen_;
  WindowWatcher watcher_;  // last: it stops before the members it writes go
};
