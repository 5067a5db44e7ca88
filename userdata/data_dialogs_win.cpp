#include "userdata/data_dialogs.h"

#include <atomic>
#include <vector>

#include "program_state/program_values.h"
#include "runtime/reentry_guard.h"
#include "runtime/threads.h"
#include "ui/ui.h"
#include "userdata/data_dialog_rules.h"
#include "userdata/long_path_win.h"
#include "userdata/tree_copy.h"

namespace {

// Both dialogs number their units alike, so one set of refs per window.
struct DataDialog {
  int window;
  CopyDirection direction;
  TextArray& list;
  UnitRef boxes[3];
  UnitRef start, status, bar, percentage;
  const char* closeRefused;
  // Set by the start handler before the thread starts, cleared by the
  // worker after its last write: a second press finds it set, and a close
  // request is refused meanwhile.
  std::atomic<bool> running{false};
  // From the end message on: the box in front is the answer to a close.
  std::atomic<bool> ending{false};
  bool refusing = false;  // window thread: the refusal's box is up
};

#define VEXLO_DIALOG_UNITS(D) {D::选择框1, D::选择框2, D::选择框3}, D::按钮1, D::透明标签2, D::进度条1, D::透明标签1

DataDialog gBackup{kDataBackupDialog, CopyDirection::Backup, BackupFileList, VEXLO_DIALOG_UNITS(DataBackupDialog),
                   kBackupCloseRefusedText};
DataDialog gRestore{kDataRestoreDialog, CopyDirection::Restore, RestoreFileList, VEXLO_DIALOG_UNITS(DataRestoreDialog),
                    kRestoreCloseRefusedText};

// A restore from a backup folder that is not there would copy nothing and
// still say it was done.
bool BackupExists(int k) {
  if (DataFolder.empty()) return false;
  Text folder = DataFolder + UserFolderOf(k).subFolder;
  return IsUsableRoot(folder) && IsDirectoryAt(folder);
}

FolderCopyResult CopyFolder(DataDialog& d, int k) {
  FolderCopyResult r;
  r.k = k;
  if (d.direction == CopyDirection::Restore && !BackupExists(k)) {
    r.kind = FolderCopyResult::NoBackup;
    return r;
  }
  CopyOutcome out = CopyUserFolder(d.direction, k, d.list, d.status, d.bar, d.percentage);
  return CopiedFolderResult(k, out.rootsUsable, out.failed, out.causes);
}

void RunDialogWorker(DataDialog& d) {
  d.list.Clear();
  SetDisabled(d.start, true);
  std::vector<FolderCopyResult> results;
  for (int k = 1; k <= 3; ++k) {
    if (k > 1) d.list.Clear();
    if (GetTickState(d.boxes[k - 1]) != 0) results.push_back(CopyFolder(d, k));
  }
  DataCopyEnd end = EndOfDataCopy(d.direction, results);
  SetCaption(d.status, end.status);
  d.ending = true;
  // The box is owned by the dialog, which waits for it; its button stays
  // grey until then rather than look usable behind it.
  ShowMessageBox(end.message, end.flags);
  SetDisabled(d.start, false);
  DestroyUnit(d.window);
  d.running = false;
}

void StartDialogWorker(DataDialog& d, ThreadRoutine routine) {
  if (d.running.exchange(true)) return;
  d.ending = false;
  if (!StartThread(routine)) d.running = false;
}

bool CloseUnlessCopying(DataDialog& d) {
  if (d.running) {
    if (!d.ending && !d.refusing) {
      ReentryGuard telling(d.refusing);
      ShowMessageBox(d.closeRefused, kMessageBoxWarningIcon, "信息：", d.window);
    }
    return false;
  }
  DestroyUnit(d.window);
  return true;
}

}  // namespace

void OpenDataBackupDialog() { LoadWindow(kDataBackupDialog, 0, true); }
bool CloseDataBackupDialog() { return CloseUnlessCopying(gBackup); }
bool CloseDataRestoreDialogUnlessCopying() { return CloseUnlessCopying(gRestore); }
void OnStartDataBackupClick() { StartDialogWorker(gBackup, BackupUserData); }
void OnStartDataRestoreClick() { StartDialogWorker(gRestore, RestoreUserData); }
void OnDataRestoreDialogCreated() {}
void BackupUserData() { RunDialogWorker(gBackup); }
void RestoreUserData() { RunDialogWorker(gRestore); }
bool DataDialogCopyRunning() { return gBackup.running || gRestore.running; }

void RegisterDataDialogHandlers() {
  RegisterHandler("OpenDataBackupDialog", OpenDataBackupDialog);
  RegisterHandler("CloseDataBackupDialog", CloseDataBackupDialog);
  RegisterHandler("OnStartDataBackupClick", OnStartDataBackupClick);
  RegisterHandler("OnDataRestoreDialogCreated", OnDataRestoreDialogCreated);
  RegisterHandler("OnStartDataRestoreClick", OnStartDataRestoreClick);
  RegisterHandler("CloseDataRestoreDialog", CloseDataRestoreDialogUnlessCopying);
}
