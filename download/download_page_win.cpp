#include "catalogue/section_name.h"
#include "catalogue/system_list.h"
#include "catalogue/system_list_files.h"
#include "download/download_engine.h"
#include "download/download_page.h"
#include "download/download_page_rules.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "runtime/threads.h"
#include "ui/ui.h"

namespace {

constexpr int kTickInterval = 1000;

void PumpForAWhile() { WaitPumpingMessages(100); }
DownloadWaitRound gWaitRound = PumpForAWhile;

// Written by the tick that ends the wait; read once the wait is over.
DownloadOutcome gOutcome = DownloadOutcome::kRunning;
Text gFailure;

}  // namespace

DownloadWaitRound SetDownloadWaitRoundForTesting(DownloadWaitRound round) {
  const DownloadWaitRound previous = gWaitRound;
  gWaitRound = round ? round : PumpForAWhile;
  return previous;
}

void OnSystemListItemClick(int row, int column) {
  if (column != 4) return;
  // A copy: a list load on the backup's worker may replace the names while
  // this handler pumps messages.
  const TextArray names = SystemSectionNames;
  if (row < 1 || row > names.Count()) return;
  const Text name = names[row];
  if (!IsUsableSectionName(name)) {
    ShowMessageBox(kUnusableSystemNameMessage, kMessageBoxWarningIcon);
    return;
  }
  SelectedSystemName = name;
  SetCurrentPage(MainWindow::选择夹EX1, kDownloadPage);
  StartSystemDownload();
}

void StartSystemDownload() {
  namespace M = MainWindow;
  const ScreenPoint at = StartNoticePoint(static_cast<double>(GetIntProperty(M::self, kPropLeft)),
                                          static_cast<double>(GetIntProperty(M::self, kPropTop)));
  ShowBalloonTip(M::气球提示框4, at.x, at.y, DownloadStartNotice(ProductDisplayName), -1);
  SetCaption(M::标签EX17, ReadSystemEntry(DataFolder, SelectedSystemName, kEntryName));
  const Text image = SystemImagePath(DataFolder, SelectedSystemName);
  SetCaption(M::标签EX19, image);
  if (IsDownloadedImageComplete(DataFolder, SelectedSystemName)) {
    SetProgress(M::进度条EX5, 100);
    LoadWindow(kRestartCountdownDialog, 0, true);
    return;
  }
  BusyState = kBusyDownloading;
  const Text url = ReadSystemEntry(DataFolder, SelectedSystemName, kEntryImageUrl);
  if (url.empty()) {
    ShowMessageBox(kNoImageUrlMessage, 0);
    BusyState = kBusyIdle;
    return;
  }
  CurrentTaskHandle = EngineObject->CreateDownloadTask(url, SelectedSystemName + ".gho", DataFolder, "", "", 1, 1);
  if (EngineObject->StartDownloadTask(CurrentTaskHandle) == 0) {
    BusyState = kBusyIdle;
    return;
  }
  gOutcome = DownloadOutcome::kRunning;
  gFailure.clear();
  SetTimerInterval(M::时钟1, kTickInterval);
  // Closing the program during the download destroys MainWindow inside this
  // wait: its timer is gone then, and the wait ends with nothing to tell.
  while (IsWindowLoaded(kMainWindow) && GetTimerInterval(M::时钟1) == kTickInterval) gWaitRound();
  BusyState = kBusyIdle;
  if (!IsWindowLoaded(kMainWindow)) return;
  // A timer stopped by anything but a final state is neither complete nor a
  // failure to tell.
  if (gOutcome == DownloadOutcome::kRunning) return;
  if (gOutcome == DownloadOutcome::kFailed) {
    ShowMessageBox(gFailure, kMessageBoxWarningIcon);
    return;
  }
  LoadWindow(kRestartCountdownDialog, 0, true);
}

bool IsDownloadedImageComplete(const Text& dataFolder, const Text& systemName) {
  const Text image = SystemImagePath(dataFolder, systemName);
  const int file = OpenFileHandle(image, kFileRead);
  if (!file) return false;
  const long long length = GetFileLength(file);
  CloseFileHandle(file);
  return IsImageCompleteFor(ReadFileBytes(CompletionRecordPath(image)),
                            ReadSystemEntry(dataFolder, systemName, kEntryImageUrl), length);
}

void OnDownloadProgressTick() {
  namespace M = MainWindow;
  Text state, error, fileName, total, done, peerBytes, originBytes, field1128, speed, originSpeed, peerSpeed, remaining;
  float percent = 0;
  int32_t connections = 0, field1076 = 0, field1172 = 0, field1164 = 0;
  EngineObject->QueryDownloadTask(CurrentTaskHandle, &state, &error, &fileName, &total, &done, &percent, &connections,
                                  &field1076, &peerBytes, &originBytes, &field1128, &speed, &originSpeed, &peerSpeed,
                                  &field1172, &field1164, &remaining);
  SetCaption(M::标签EX21, total);
  SetCaption(M::标签EX22, speed);
  SetCaption(M::标签EX24, done);
  SetCaption(M::标签EX27_下载百分数, PercentDoneText(percent));
  SetCaption(M::标签EX26, remaining);
  SetProgress(M::进度条EX5, ProgressBarPosition(percent));
  const DownloadOutcome outcome = DownloadOutcomeOf(state);
  if (outcome == DownloadOutcome::kRunning) return;
  // Only the wait that started this task reads the outcome; a tick after it
  // has ended changes nothing.
  if (GetTimerInterval(M::时钟1) != kTickInterval) return;
  gOutcome = outcome;
  if (outcome == DownloadOutcome::kFailed) gFailure = DownloadFailedMessage(state, error);
  SetTimerInterval(M::时钟1, 0);
}

void RegisterDownloadPageHandlers() {
  RegisterHandler("OnSystemListItemClick", OnSystemListItemClick);
  RegisterHandler("OnDownloadProgressTick", OnDownloadProgressTick);
  RegisterHandler("OnCountdownDialogCreated", OnCountdownDialogCreated);
  RegisterHandler("OnCountdownTick", OnCountdownTick);
  RegisterHandler("OnReinstallNowClick", OnReinstallNowClick);
  RegisterHandler("OnCountdownCancelClick", OnCountdownCancelClick);
}
