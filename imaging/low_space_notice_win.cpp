/*
 * Shows the low-space notice on the main window; one static object serves each call, so the
 * pointer stays valid after WelcomeLowSpaceNotice returns.
 */
#include "imaging/imaging.h"
#include "ui/ui.h"

namespace {

class WelcomePageNotice : public LowSpaceNotice {
 public:
  void DisableReinstallButton() override {
    // Property 14 is the skin buttons' disabled flag.
    SetBoolProperty(MainWindow::图片按钮EX1_立即重装系统, 14, true);
  }
  void ShowLowSpaceMessage(const Text& message, int flags, const Text& caption) override {
    ShowMessageBox(message, flags, caption, MainWindow::kId);
  }
};

}  // namespace

LowSpaceNotice* WelcomeLowSpaceNotice() {
  static WelcomePageNotice notice;
  return &notice;
}
