#include "shell/init_thread.h"

#include <atomic>

#include "download/engine_files.h"
#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "runtime/system.h"
#include "runtime/threads.h"
#include "catalogue/list_columns.h"
#include "shell/shell_seams.h"
#include "ui/image_group.h"
#include "ui/pictures.h"
#include "ui/ui.h"

namespace {

std::atomic<bool> gInitRunning{false};
std::atomic<StartupStepHook> gStepHook{nullptr};

void Reached(StartupStep step) {
  if (StartupStepHook hook = gStepHook) hook(step);
}

using namespace MainWindow;

// The skin pictures come from the holder controls, read afresh for each
// column and released after it is inserted.
void InsertSystemListColumns() {
  for (int i = 0; i < kSystemListColumnCount; ++i) {
    ListColumn c = SystemListColumns()[i].layout;
    ReadColumnPictures(SystemListColumns()[i], &c);
    ListInsertColumn(超级列表框EX1, c);
  }
}

void LoadSystemFamilyPictures() {
  ListImageGroup->Create(56, 53);
  for (const char* name : kSystemFamilyPictures) ListImageGroup->AddPicture(PictureBytes(name));
  FamilyPicturesReady = true;
}

void InitializationThreadBody() {
  InitializeMainWindow();
  Reached(StartupStep::kPrepared);
  StartupPreparationRunning = false;
  gInitRunning = false;
}

}  // namespace

void InitializeMainWindow() {
  SetCaption(标签EX35_版本号, "版本：" + ProgramVersion);
  StartThread(WriteEngineFiles);

  SetSelectedLook(图片按钮EX5_意见反馈, 0);
  SetSelectedLook(图片按钮EX2_官网, 0);
  SetSelectedLook(图片按钮EX3_一键重装系统, 1);
  SetSelectedLook(图片按钮EX4_一键备份还原, 0);

  DataFolder = ChooseDataFolder();
  ResolveDiskNumbers();
  SystemInfo info;
  QuerySystemInfo(info);
  SystemInfoValue = info;
  LoadSystemFamilyPictures();
  SetTrayIcon(kMainWindow, PictureBytes(kTrayIconPicture), ProductDisplayName);
  InsertSystemListColumns();
  ProcessPendingEvents();

  // RebootRequest is still empty, since every restart action waits for the
  // end of this preparation: both only lay the files down, no restart.
  Reached(StartupStep::kBackupBoot);
  PrepareBackupBoot();
  Reached(StartupStep::kRestoreBoot);
  PrepareRestoreBoot();
}

StartupStepHook SetStartupStepHookForTesting(StartupStepHook hook) { return gStepHook.exchange(hook); }

bool StartInitializationThread() {
  bool expected = false;
  if (!gInitRunning.compare_exchange_strong(expected, true)) return false;
  // Before the thread exists, so no click after this finds the flag clear
  // while the preparation is still to come.
  StartupPreparationRunning = true;
  if (StartCountedWorker(InitializationThreadBody)) return true;
  StartupPreparationRunning = false;
  gInitRunning = false;
  return false;
}
