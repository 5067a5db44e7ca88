#include "shell/navigation.h"

#include <atomic>

#include "program_state/program_values.h"
#include "runtime/process.h"
#include "shell/main_window_rules.h"
#include "shell/shell_seams.h"
#include "catalogue/system_list_page.h"
#include "ui/ui.h"

using namespace MainWindow;

namespace {
std::atomic<PageOpener> gPageOpener{nullptr};
std::atomic<FolderOpener> gFolderOpener{nullptr};
}  // namespace

PageOpener SetPageOpenerForTesting(PageOpener opener) { return gPageOpener.exchange(opener); }
FolderOpener SetFolderOpenerForTesting(FolderOpener opener) { return gFolderOpener.exchange(opener); }

void OpenInBrowser(const Text& url) {
  if (PageOpener o = gPageOpener.load()) {
    o(url);
  } else {
    OpenWebPage(url);
  }
}

void OpenInFileManager(const Text& folder) {
  if (FolderOpener o = gFolderOpener.load()) {
    o(folder);
  } else {
    ExecuteShellVerb(0, folder);
  }
}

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
void OnSiteButtonClick() { OpenInBrowser(ServerBaseUrl); }
void OnFeedbackButtonClick() { OpenInBrowser(ServerBaseUrl); }
void OnHelpButtonClick() { OpenInBrowser(ServerBaseUrl); }
void OnVisitSiteMenuClick() { OpenInBrowser(ServerBaseUrl); }
void OnShareLabelClick(int, int) { OpenInBrowser(ServerBaseUrl); }
void OnTutorialLabelClick(int, int) { OpenInBrowser(ServerBaseUrl); }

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

void OpenDataFolder(int, int) { OpenInFileManager(DataFolder); }

void OnCheckPassedNextClick() { SetCurrentPage(选择夹EX1, kBackupRestorePage); }

void OnRefreshListClick() { LoadSystemList(); }

void OpenSystemRestoreDialog() { LoadWindow(kSystemRestoreDialog, 0, true); }
void OpenDataRestoreDialog() { LoadWindow(kDataRestoreDialog, 0, true); }
void OpenSystemBackupConfirmDialog() { LoadWindow(kSystemBackupConfirmDialog, 0, true); }
