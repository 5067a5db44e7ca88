// A thread of a test that watches this process's windows and acts once, as a
// user would answer a box or a menu while the handler under test waits in
// its modal loop. No time limit: the action stops the watch, and so does
// Finish, once the handler has returned without showing anything.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>

class WindowWatcher {
 public:
  // poll runs on the watching thread, again and again, until it returns true.
  explicit WindowWatcher(std::function<bool()> poll);
  ~WindowWatcher();
  WindowWatcher(const WindowWatcher&) = delete;
  WindowWatcher& operator=(const WindowWatcher&) = delete;
  // Stops the watch and waits for the thread; true when poll acted.
  bool Finish();

 private:
  static DWORD WINAPI Body(void* self);
  std::function<bool()> poll_;
  HANDLE thread_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<bool> acted_{false};
};

// The first visible window of this process with the class name (a message
// box is "#32770", a pop-up menu "#32768"); nullptr when there is none. Sends
// no message, so it is safe while the windows' thread is blocked.
HWND FindVisibleWindowOfClass(const wchar_t* className);

// A poll for WindowWatcher that answers the file dialog owned by owner once
// it shows: types fileName and presses OK, or cancels when fileName is null.
bool AnswerFileDialog(HWND owner, const wchar_t* fileName);
