#include <windows.h>

#include <atomic>

#include "runtime/fatal.h"
#include "runtime/lifecycle.h"

namespace {

std::atomic<bool> gPresenting{false};

// One box only: a second thread that fails while the first box is up waits
// until the process ends.
[[noreturn]] void PresentInMessageBox(const std::string& message) {
  if (gPresenting.exchange(true)) {
    for (;;) Sleep(INFINITE);
  }
  MessageBoxA(nullptr, message.c_str(), "错误", MB_OK | MB_ICONERROR);
  EndProgram(-1);
}

}  // namespace

void InstallFatalMessageBox() { SetFatalPresenter(PresentInMessageBox); }
