#include "userdata/prebackup_page.h"

#include <atomic>
#include <vector>

#include "program_state/page_links.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "ui/ui.h"
#include "userdata/prebackup_page_rules.h"
#include "userdata/tree_copy.h"

namespace {

using namespace MainWindow;

const UnitRef kBoxes[3] = {选择框EX1, 选择框EX2, 选择框EX3};

// Set by the click before the thread starts, cleared by the worker once it
// has done with the file list and the page: a second click meanwhile (also
// one before the worker has disabled the button) starts nothing.
std::atomic<bool> gRunning{false};

// At the end of the program the window is marked closing before anything
// is freed; the toolkit then drops every write, and the worker stops
// before the next folder rather than copy on through the program's end.
bool WindowGoes() { return !IsWindowLoaded(kMainWindow); }

}  // namespace

void OpenDataBackupPage() {
  SetCurrentPage(选择夹EX1, kDataBackupPage);
  SetCaption(标签EX12, BackupAreaCaption(DataFolder));
  SetCaption(标签EX14, "0%");
  SetProgress(进度条EX4, 0);
  SetCaption(标签EX13, "准备备份...");
  for (UnitRef box : kBoxes) SetTickState(box, 0);
}

void OnBackupAndNextClick() {
  if (gRunning.exchange(true)) return;
  // Counted, so the end of the program does not free the file list and
  // the program-wide values under the copy.
  if (!StartCountedWorker(BackupUserDataThenShowList)) gRunning = false;
}

void BackupUserDataThenShowList() {
  PreInstallBackupFileList.Clear();
  SetDisabled(图片按钮EX7, true);
  BusyState = 1;
  std::vector<FolderCopyResult> results;
  for (int k = 1; k <= 3 && !WindowGoes(); ++k) {
    if (k > 1) PreInstallBackupFileList.Clear();
    if (GetTickState(kBoxes[k - 1]) != 1) continue;
    CopyOutcome out = CopyUserFolder(CopyDirection::Backup, k, PreInstallBackupFileList, 标签EX13, 进度条EX4, 标签EX14);
    results.push_back(CopiedFolderResult(k, out.rootsUsable, out.failed, out.causes));
  }
  PrebackupEnd end = PrebackupEndOf(results);
  bool moveOn = end.moveOn;
  if (!moveOn && !WindowGoes()) {
    SetCaption(标签EX13, end.status);
    moveOn = GoesOnWithout(ShowMessageBox(end.message, end.flags));
  }
  SetDisabled(图片按钮EX7, false);
  BusyState = 0;
  gRunning = false;
  if (!moveOn || WindowGoes()) return;
  SetCurrentPage(选择夹EX1, kSystemListPage);
  ActivateWindow(超级列表框EX1);
  LoadSystemListPage();
}

bool PreInstallBackupRunning() { return gRunning; }

void RegisterPreInstallBackupHandlers() {
  RegisterHandler("OpenDataBackupPage", OpenDataBackupPage);
  RegisterHandler("OnBackupAndNextClick", OnBackupAndNextClick);
}
