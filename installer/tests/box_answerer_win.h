// Presses OK on every message box this process shows, from a thread of its
// own, for as long as it lives, and keeps the caption and text of each box in
// the order they came: the tests then read which boxes the handlers showed.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct SeenBox {
  std::string caption;  // GBK
  std::string text;     // GBK
};

class BoxAnswerer {
 public:
  BoxAnswerer();
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;
  std::vector<SeenBox> Seen();
  void Forget();

 private:
  static DWORD WINAPI Body(void* self);
  void Watch();
  HANDLE thread_ = nullptr;
  HANDLE stop_ = nullptr;
  CRITICAL_SECTION lock_;
  std::vector<SeenBox> seen_;
};
