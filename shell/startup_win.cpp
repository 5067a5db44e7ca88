#include "shell/startup.h"

#include "catalogue/version_check.h"
#include "download/download_engine.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "runtime/files.h"
#include "runtime/lifecycle.h"
#include "runtime/process.h"
#include "runtime/system.h"
#include "runtime/threads.h"
#include "shell/init_thread.h"
#include "shell/main_window_rules.h"
#include "shell/navigation.h"
#include "shell/server_base.h"
#include "ui/image_group.h"
#include "ui/ui.h"
#include "userdata/data_dialogs.h"

namespace {
// Long enough for the initialisation thread's boot preparation (boot files,
// batch files, the boot entry through bcdedit) to finish rather than be cut
// off half-written when the process ends.
constexpr int kWorkerGraceMs = 60000;
bool gDestroying = false;
}  // namespace

int StartRoutine() { return 0; }

void InitGlobals() {
  EngineObject = new DownloadEngine();
  PreInstallBackupFileList.Clear();
  SystemSectionNames = TextArray();
  ListImageGroup = new ImageGroup();
  BackupFileList.Clear();
  SystemInfoValue = SystemInfo();
  DriveList.Clear();
  RestoreFileList.Clear();
}

void FreeGlobals() {
  // A worker that is still running after the grace period (the data
  // dialogs' copies included) would read what is freed here; the process
  // ends next, so the values are left to it.
  if (!WaitForCountedWorkers(kWorkerGraceMs, DataDialogCopyRunning)) return;
  delete EngineObject;
  EngineObject = nullptr;
  PreInstallBackupFileList.Clear();
  DataFolder.clear();
  ServerBaseUrl.clear();
  SystemSectionNames = TextArray();
  delete ListImageGroup;
  ListImageGroup = nullptr;
  BackupFileList.Clear();
  ProgramVersion.clear();
  ProductDisplayName.clear();
  SystemInfoValue = SystemInfo();
  BackupImageName.clear();
  SystemDiskNumber.clear();
  DataDiskNumber.clear();
  SystemPartitionNumber.clear();
  DataPartitionNumber.clear();
  RebootRequest.clear();
  DriveList.Clear();
  SelectedSystemName.clear();
  RestoreFileList.Clear();
}

void OnMainWindowCreated() {
  ServerBaseUrl = kServerBaseSetting;
  ProgramVersion = kProgramVersionText;
  ProductDisplayName = kProductDisplayNameText;

  // Blocking on purpose: the initialisation starts only after the answer.
  Text latest = FetchLatestVersion(ServerBaseUrl);
  if (ShouldOfferUpgrade(latest, ProgramVersion)) {
    if (ShowMessageBox(UpgradeQuestionText(), 1, kUpgradeCaption) == 0) OpenInBrowser(ServerBaseUrl);
  }

  StartInitializationThread();

  Text link = ShortcutLinkName(GetSpecialFolder(kFolderDesktop), ProductDisplayName);
  CreateShortcut(link, ProgramFilePath(GetProgramDirectory(), GetProgramFileName()));
}

bool OnMainWindowQueryClose() {
  CloseQuestion question = CloseQuestionFor(BusyState);
  if (ShowMessageBox(question.text, 1, kCloseCaption) != 0) return false;
  if (question.downloadRuns) return true;  // the destroyed event shuts the engine down
  OnMainWindowDestroyed();
  EndProgram(0);
}

void OnMainWindowDestroyed() {
  // The close question calls this while the window still stands; marking it
  // closing makes the toolkit drop every later write into it, so a worker
  // cannot put the icon back after it was removed. Nothing is pumped between
  // the two calls, so no worker's write comes in between. From the closing
  // window's destroyed event this runs again inside the wait: once is enough.
  if (gDestroying) return;
  gDestroying = true;
  SetTrayIcon(kMainWindow);
  DestroyUnit(kMainWindow);
  if (EngineObject) EngineObject->UninitializeEngine();
  WaitPumpingMessages(1000);
  ProcessPendingEvents();
  gDestroying = false;
}

int ProgramMain() {
  InstallFatalMessageBox();
  StartUi();
  InitGlobals();
  RegisterEndRoutine(FreeGlobals);
  StartRoutine();
  RegisterProgramHandlers();
  LoadStartWindow(kMainWindow);
  RunMessageLoop();
  return 0;
}
