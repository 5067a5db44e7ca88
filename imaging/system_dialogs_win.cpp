#include "imaging/system_dialogs.h"

#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/reentry_guard.h"
#include "runtime/text.h"
#include "ui/ui.h"

namespace {

constexpr int kRed = 255;  // blue-green-red order

// The preparation pumps messages between its steps, so a second click on
// the same button would otherwise start a second preparation inside the
// first one.
bool g_preparing = false;

}  // namespace

void OnSystemBackupDialogCreated() {
  const Text drive = LeftText(GetSystemDriveRoot(), 3);
  SetCaption(SystemBackupConfirmDialog::标签1, "即将把C盘（" + ToText(GetDiskNumberOfDrive(drive)) + ":" +
                                                   ToText(GetPartitionNumberOfDrive(drive)) + "）系统备份到" +
                                                   DataFolder + "\\bakzuv.gho");
}

void OnSystemBackupConfirmClick() {
  if (g_preparing) return;
  ReentryGuard guard(g_preparing);
  RebootRequest = kRebootRequestText;
  PrepareBackupBoot();
}

void OnSystemBackupCancelClick() { DestroyUnit(SystemBackupConfirmDialog::kId); }

void OnSystemRestoreDialogCreated() {
  namespace D = SystemRestoreDialog;
  const Text image = DataFolder + "\\" + BackupImageName;
  if (FileExists(image)) {
    SetCaption(D::编辑框1, image);
    return;
  }
  SetTextColour(D::编辑框1, kRed);
  SetBoolProperty(D::按钮2, kPropPlainDisabled, true);
  SetCaption(D::编辑框1, kNoBackupImageText);
}

void OnBrowseImageClick() {
  namespace D = SystemRestoreDialog;
  SetTextProperty(D::通用对话框1, kPropInitialFolder, DataFolder);
  const Text chosen = OpenCommonDialog(D::通用对话框1) ? GetTextProperty(D::通用对话框1, kPropFileName) : Text();
  if (chosen.empty()) {
    SetBoolProperty(D::按钮2, kPropPlainDisabled, true);
    return;
  }
  SetCaption(D::编辑框1, chosen);
  SetBoolProperty(D::按钮2, kPropPlainDisabled, false);
}

void OnRestoreNowClick() {
  namespace D = SystemRestoreDialog;
  if (g_preparing) return;
  const Text image = GetCaption(D::编辑框1);
  if (image.empty()) return;
  ReentryGuard guard(g_preparing);
  // The path becomes part of Ghost's command line; a refused one restarts nothing.
  if (!RestoreSystemFromImage(image)) ShowMessageBox(kImagePathRefusedMessage, kMessageBoxWarningIcon, "信息：", D::kId);
}

void RegisterSystemDialogHandlers() {
  RegisterHandler("OnSystemBackupDialogCreated", OnSystemBackupDialogCreated);
  RegisterHandler("OnSystemBackupConfirmClick", OnSystemBackupConfirmClick);
  RegisterHandler("OnSystemBackupCancelClick", OnSystemBackupCancelClick);
  RegisterHandler("OnSystemRestoreDialogCreated", OnSystemRestoreDialogCreated);
  RegisterHandler("OnBrowseImageClick", OnBrowseImageClick);
  RegisterHandler("OnRestoreNowClick", OnRestoreNowClick);
}
