#include "shell/init_thread.h"

#include <atomic>

#include "download/engine_files.h"
#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "runtime/system.h"
#include "runtime/threads.h"
#include "shell/list_columns.h"
#include "ui/image_group.h"
#include "ui/pictures.h"
#include "ui/ui.h"

namespace {

std::atomic<bool> gInitRunning{false};
std::atomic<bool> gPicturesReady{false};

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
  gPicturesReady = true;
}

void InitializationThreadBody() {
  InitializeMainWindow();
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
  QuerySystemInfo(SystemInfoValue);
  LoadSystemFamilyPictures();
  SetTrayIcon(kMainWindow, PictureBytes(kTrayIconPicture), ProductDisplayName);
  InsertSystemListColumns();
  ProcessPendingEvents();

  // RebootRequest is still empty: both only lay the files down, no restart.
  PrepareBackupBoot();
  PrepareRestoreBoot();
}

bool FamilyPicturesReady() { return gPicturesReady; }

bool StartInitializationThread() {
  bool expected = false;
  if (!gInitRunning.compare_exchange_strong(expected, true)) return false;
  if (StartCountedWorker(InitializationThreadBody)) return true;
  gInitRunning = false;
  return false;
}
