// Answers the next message box of this process from a thread of its own, as
// a user would: waits for a box to appear, keeps its caption and text and
// presses a button. For handlers that ask before they act. There is no
// time limit: a handler that shows a box blocks until it is answered, and
// one that shows none returns, after which Finish stops the search.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>

class MessageBoxAnswerer {
 public:
  // button: IDOK or IDCANCEL.
  explicit MessageBoxAnswerer(int button);
  ~MessageBoxAnswerer();
  // Stops the search and waits for the thread; true when a box was answered.
  bool Finish();
  const std::string& Caption() const { return caption_; }  // GBK
  const std::string& Text() const { return text_; }        // the box's message, GBK

 private:
  static DWORD WINAPI Body(void* self);
  void Run();
  int button_;
  HANDLE thread_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<bool> answered_{false};
  std::string caption_;
  std::string text_;
};
