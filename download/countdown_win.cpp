#include "catalogue/section_name.h"
#include "download/download_page.h"
#include "download/download_page_rules.h"
#include "imaging/boot_handover.h"
#include "imaging/ghost_lines.h"
#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "runtime/threads.h"
#include "ui/ui.h"

void OnCountdownDialogCreated() {
  CountdownSeconds = kCountdownStartSeconds;
  SetTimerInterval(RestartCountdownDialog::时钟1, 1000);
}

void OnCountdownTick() {
  namespace D = RestartCountdownDialog;
  const CountdownStep step = CountdownTickStep(CountdownSeconds);
  SetCaption(D::按钮1, step.caption);
  if (step.install) {
    SetTimerInterval(D::时钟1, 0);
    InstallDownloadedSystem();
  }
  CountdownSeconds = step.secondsAfter;
}

void OnReinstallNowClick() {
  SetTimerInterval(RestartCountdownDialog::时钟1, 0);
  InstallDownloadedSystem();
}

void OnCountdownCancelClick() {
  SetTimerInterval(RestartCountdownDialog::时钟1, 0);
  DestroyUnit(RestartCountdownDialog::kId);
  SetCurrentPage(MainWindow::选择夹EX1, kWelcomePage);
}

void InstallDownloadedSystem() {
  const int owner = IsWindowLoaded(kRestartCountdownDialog) ? kRestartCountdownDialog : 0;
  // Also keeps a click on 按钮1 from starting a second install inside the
  // first, whose steps pump messages.
  const BootHandOver door(owner);
  if (!door.Open()) return;
  // ghost.bat may still hold the backup line of the start-up; restarting
  // without the install line would back up instead of install.
  if (!IsUsableSectionName(SelectedSystemName) || !IsDownloadedImageComplete(DataFolder, SelectedSystemName)) {
    ShowMessageBox(kImageMissingMessage, kMessageBoxWarningIcon, "信息：", owner);
    return;
  }
  const Text line = BuildInstallGhostCommand(CurrentDiskNumbers(), DataFolder, SelectedSystemName);
  RebootRequest = kRebootRequestText;
  InstallBootFiles();
  if (!WriteBatchLine("ghost.bat", line)) {
    ShowMessageBox(kBatchWriteFailedMessage, kMessageBoxWarningIcon, "信息：", owner);
    return;
  }
  ProcessPendingEvents();
  AddBootEntry();
  ProcessPendingEvents();
  RebootComputer();
}
