/*
 * Runs the backup and restore dialogs, from filling their labels to the click that asks for the
 * restart. On the restore side 编辑框1 carries the path: the creation and browse handlers write it,
 * and OnRestoreNowClick reads it back. Both restart handlers ask BootHandOver first and go no
 * further when it does not open.
 */
#include "imaging/system_dialogs.h"

#include "imaging/boot_handover.h"
#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/ui.h"

namespace {

constexpr int kRed = 255;  // blue-green-red order

void Tell(const char* text, int owner) { ShowMessageBox(text, kMessageBoxWarningIcon, "信息：", owner); }

}  // namespace

void OnSystemBackupDialogCreated() {
  const Text drive = LeftText(GetSystemDriveRoot(), 3);
  // Disk and partition are queried afresh here; the first partition of the first disk shows as
  // 1:1.
  SetCaption(SystemBackupConfirmDialog::标签1, "即将把C盘（" + ToText(GetDiskNumberOfDrive(drive)) + ":" +
                                                   ToText(GetPartitionNumberOfDrive(drive)) + "）系统备份到" +
                                                   DataFolder + "\\bakzuv.gho");
}

void OnSystemBackupConfirmClick() {
  const BootHandOver door(SystemBackupConfirmDialog::kId);
  if (!door.Open()) return;
  // PrepareBackupBoot restarts only when this is non-empty, so it must be set first.
  RebootRequest = kRebootRequestText;
  if (!PrepareBackupBoot()) Tell(kBackupBatchFailedMessage, SystemBackupConfirmDialog::kId);
}

void OnSystemBackupCancelClick() { DestroyUnit(SystemBackupConfirmDialog::kId); }

void OnSystemRestoreDialogCreated() {
  namespace D = SystemRestoreDialog;
  const Text image = DataFolder + "\\" + BackupImageName;
  if (FileExists(image)) {
    SetCaption(D::编辑框1, image);
    return;
  }
  // 编辑框1 gets a message instead of a path below, so 按钮2 is disabled with it.
  SetTextColour(D::编辑框1, kRed);
  SetBoolProperty(D::按钮2, kPropPlainDisabled, true);
  SetCaption(D::编辑框1, kNoBackupImageText);
}

void OnBrowseImageClick() {
  namespace D = SystemRestoreDialog;
  SetTextProperty(D::通用对话框1, kPropInitialFolder, DataFolder);
  const Text chosen = OpenCommonDialog(D::通用对话框1) ? GetTextProperty(D::通用对话框1, kPropFileName) : Text();
  // A cancelled dialog and an empty file name are treated alike: 编辑框1 keeps its text.
  if (chosen.empty()) {
    SetBoolProperty(D::按钮2, kPropPlainDisabled, true);
    return;
  }
  SetCaption(D::编辑框1, chosen);
  SetBoolProperty(D::按钮2, kPropPlainDisabled, false);
}

void OnRestoreNowClick() {
  namespace D = SystemRestoreDialog;
  const Text image = GetCaption(D::编辑框1);
  if (image.empty()) return;
  const BootHandOver door(D::kId);
  if (!door.Open()) return;
  // The path becomes part of Ghost's command line; a refused one restarts nothing.
  if (const char* refusal = RestoreSystemFromImage(image)) Tell(refusal, D::kId);
}

void RegisterSystemDialogHandlers() {
  // Names are bound as strings, so they must stay equal to those in the dialog templates.
  RegisterHandler("OnSystemBackupDialogCreated", OnSystemBackupDialogCreated);
  RegisterHandler("OnSystemBackupConfirmClick", OnSystemBackupConfirmClick);
  RegisterHandler("OnSystemBackupCancelClick", OnSystemBackupCancelClick);
  RegisterHandler("OnSystemRestoreDialogCreated", OnSystemRestoreDialogCreated);
  RegisterHandler("OnBrowseImageClick", OnBrowseImageClick);
  RegisterHandler("OnRestoreNowClick", OnRestoreNowClick);
}
