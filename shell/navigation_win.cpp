#include "shell/navigation.h"

#include "runtime/process.h"
#include "shell/main_window_rules.h"
#include "shell/pending_backends.h"
#include "shell/program_values.h"
#include "ui/ui.h"

using namespace MainWindow;

bool PassBusyGuard() {
  switch (BusyGuardVerdict(BusyState)) {
    case GuardVerdict::Refuse:
      ShowMessageBox(kBusyRefusalText, 0);
      return false;
    case GuardVerdict::Silent:
      return false;
    case GuardVerdict::Proceed:
      break;
  }
  return true;
}

void OnReinstallNavClick() {
  if (!PassBusyGuard()) return;
  SetSelectedLook(图片按钮EX3_一键重装系统, 1);
  SetSelectedLook(图片按钮EX4_一键备份还原, 0);
  SetSelectedLook(图片按钮EX5_意见反馈, 0);
  SetCurrentPage(选择夹EX1, kWelcomePage);
}

// All six links lead to the same address, the site itself.
void OnSiteButtonClick() { OpenWebPage(ServerBaseUrl); }
void OnFeedbackButtonClick() { OpenWebPage(ServerBaseUrl); }
void OnHelpButtonClick() { OpenWebPage(ServerBaseUrl); }
void OnVisitSiteMenuClick() { OpenWebPage(ServerBaseUrl); }
void OnShareLabelClick(int, int) { OpenWebPage(ServerBaseUrl); }
void OnTutorialLabelClick(int, int) { OpenWebPage(ServerBaseUrl); }

void ShowMainWindow() {
  SetWindowVisible(kMainWindow, true);
  SetWindowPlacement(kMainWindow, 1);
}

void OnTrayIconEvent(int kind) {
  switch (TrayActionFor(kind)) {
    case TrayAction::ShowWindow:
      ShowMainWindow();
      break;
    case TrayAction::PopUpMenu:
      ShowPopupMenu(kMainWindow, TrayMenu);
      break;
    case TrayAction::None:
      break;
  }
}

void OnSkinCaptionButtonClick(int button) {
  if (button != 1) return;
  SetWindowVisible(kMainWindow, false);
  SetWindowPlacement(kMainWindow, 2);
}

void OpenDataFolder(int, int) { ExecuteShellVerb(0, DataFolder); }

void OnCheckPassedNextClick() { SetCurrentPage(选择夹EX1, kBackupRestorePage); }

void OnRefreshListClick() { LoadSystemList(); }

void OpenSystemRestoreDialog() { LoadWindow(kSystemRestoreDialog, 0, true); }
void OpenDataRestoreDialog() { LoadWindow(kDataRestoreDialog, 0, true); }
void OpenSystemBackupConfirmDialog() { LoadWindow(kSystemBackupConfirmDialog, 0, true); }
void CloseDataRestoreDialog() { DestroyUnit(kDataRestoreDialog); }
