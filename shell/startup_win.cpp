#include "shell/startup.h"

#include "catalogue/version_check.h"
#include "download/download_engine.h"
#include "runtime/lifecycle.h"
#include "runtime/process.h"
#include "runtime/system.h"
#include "runtime/files.h"
#include "runtime/threads.h"
#include "shell/init_thread.h"
#include "shell/main_window_rules.h"
#include "shell/program_values.h"
#include "shell/server_base.h"
#include "ui/image_group.h"
#include "ui/ui.h"

namespace {
// Long enough for the boot preparation of the initialisation thread to
// finish its files rather than leave them half-written at program end.
constexpr int kInitThreadGraceMs = 15000;
}  // namespace

int StartRoutine() { return 0; }

void InitGlobals() {
  EngineObject = new DownloadEngine();
  PreInstallBackupFileList.Clear();
  SystemSectionNames.Clear();
  ListImageGroup = new ImageGroup();
  BackupFileList.Clear();
  SystemInfoValue = SystemInfo();
  DriveList.Clear();
  RestoreFileList.Clear();
}

void FreeGlobals() {
  // A worker still running would read what is freed here.
  WaitForInitializationThread(kInitThreadGraceMs);
  delete EngineObject;
  EngineObject = nullptr;
  PreInstallBackupFileList.Clear();
  DataFolder.clear();
  ServerBaseUrl.clear();
  SystemSectionNames.Clear();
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
    if (ShowMessageBox(UpgradeQuestionText(), 1, kUpgradeCaption) == 0) OpenWebPage(ServerBaseUrl);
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
  // Reached from the close question and from the destroyed event; the
  // engine is shut down once.
  static bool done = false;
  if (done) return;
  done = true;
  SetTrayIcon(kMainWindow);
  if (EngineObject) EngineObject->UninitializeEngine();
  WaitPumpingMessages(1000);
  ProcessPendingEvents();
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
