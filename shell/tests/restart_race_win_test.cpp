// The restart actions against the start-up's boot preparation, on two
// threads as in the program: the real initialisation thread, held at a
// chosen step through its seam, and the system backup's confirm, the system
// restore and the install after the countdown confirmed on the window
// thread meanwhile. Whatever the timing, each confirmed action restarts
// exactly once, after the preparation, with its own line in the batch file,
// its menu and the one-time boot in the store, and nothing writes over
// them afterwards. The restart goes to the recording seam.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/download_page.h"
#include "imaging/boot_handover.h"
#include "imaging/imaging.h"
#include "imaging/imaging_seams.h"
#include "imaging/system_dialogs.h"
#include "imaging/tests/boot_expectations.h"
#include "imaging/tests/win_test_support.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "runtime/files.h"
#include "runtime/threads.h"
#include "shell/init_thread.h"
#include "shell/shell_seams.h"
#include "shell/startup.h"
#include "tests/support/message_box_answerer_win.h"
#include "tests/support/ui_test_drive_win.h"
#include "ui/ui.h"

namespace {

// Far above what a boot preparation takes; only a hung thread reaches it.
constexpr DWORD kLimitMs = 120000;
const char kData[] = "E:\\VEXLO";  // found first: F: is not mapped
const char kChosen[] = "E:\\VEXLO\\chosen.gho";

std::string ProgramFile(const char* name) { return GetProgramDirectory() + "\\" + name; }

// What the system drive and the boot-entry store hold at one moment.
struct Snapshot {
  std::string ghost, hyghost, menu, store;
  bool preparationRunning = false;
};
Snapshot Take() {
  return {ReadWhole("C:\\ghost.bat"), ReadWhole("C:\\hyghost.bat"), ReadWhole("C:\\menu.lst"),
          ReadWhole(ProgramFile("bcdedit-store.txt")), StartupPreparationRunning.load()};
}

std::vector<Snapshot> gRestarts;
void RecordRestart(unsigned, unsigned long) { gRestarts.push_back(Take()); }

// The hold: the initialisation thread stops at gHoldAt until released.
StartupStep gHoldAt = StartupStep::kBackupBoot;
HANDLE gReached = nullptr;
HANDLE gRelease = nullptr;
void HoldThere(StartupStep step) {
  if (step != gHoldAt) return;
  SetEvent(gReached);
  WaitForSingleObject(gRelease, kLimitMs);
}

// Released from the window thread's own pumps, so the action under test is
// inside one of them (its wait, or its preparation if it did not wait).
void (*gBeforeRelease)() = nullptr;
void CALLBACK ReleaseOnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (gBeforeRelease) gBeforeRelease();
  SetEvent(gRelease);
}

bool WaitPumping(HANDLE event) {
  const DWORD start = GetTickCount();
  while (WaitForSingleObject(event, 0) != WAIT_OBJECT_0) {
    if (GetTickCount() - start > kLimitMs) return false;
    WaitPumpingMessages(5);
  }
  return true;
}

std::string Partition(const char* drive) {
  return std::to_string(GetDiskNumberOfDrive(drive)) + ":" + std::to_string(GetPartitionNumberOfDrive(drive));
}

// Under Wine every drive lies on disk 1 (FirstDisk): Windows' numbers stand
// in the lines as they are.
std::string BackupLine() {
  return "ghost.exe -nousb -clone,mode=pdump,src=" + Partition("C:\\") + ",dst=" + Partition("E:\\") +
         "\\VEXLO\\bakzuv.gho -sure -fro -rb -z";
}
// An image of the data folder loaded onto the system partition.
std::string LoadLine(const char* image) {
  return "ghost.exe -clone,mode=pload,src=" + Partition("E:\\") + "\\VEXLO\\" + image + ":1,dst=" + Partition("C:\\") +
         " -fx -sure -rb";
}
std::string RestoreFromBackupLine() { return LoadLine("bakzuv.gho"); }
std::string ChosenImageLine() { return LoadLine("chosen.gho"); }
std::string InstallLine() { return LoadLine("win10x64.gho"); }

// The three actions, each from its own dialog as the user confirms it.
struct Action {
  const char* name;
  int dialog;
  void (*confirm)();
  std::string (*ghost)();
  std::string (*hyghost)();
  const char* menu;
};

void ConfirmBackup() { Click(SystemBackupConfirmDialog::按钮1); }
void ConfirmRestore() {
  SetCaption(SystemRestoreDialog::编辑框1, kChosen);
  SetBoolProperty(SystemRestoreDialog::按钮2, kPropPlainDisabled, false);
  Click(SystemRestoreDialog::按钮2);
}
void CountdownReachesZero() {
  CountdownSeconds = 0;
  OnCountdownTick();
}

const Action kActions[] = {
    {"system backup confirm", kSystemBackupConfirmDialog, ConfirmBackup, BackupLine, RestoreFromBackupLine,
     kStandardMenu},
    {"system restore", kSystemRestoreDialog, ConfirmRestore, BackupLine, ChosenImageLine, kRestoreMenu},
    {"install after the countdown", kRestartCountdownDialog, CountdownReachesZero, InstallLine, RestoreFromBackupLine,
     kStandardMenu},
};

// The bcdedit calls of both start-up preparations (no one-time boot), then
// the action's six.
std::vector<std::string> ExpectedCalls() {
  std::vector<std::string> calls;
  for (int prep = 0; prep < 2; ++prep)
    for (const char* call : kBcdCalls)
      if (std::string(call).find("/bootsequence") == std::string::npos) calls.push_back(call);
  calls.insert(calls.end(), std::begin(kBcdCalls), std::end(kBcdCalls));
  return calls;
}

class RestartRace : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    InitGlobals();
    RegisterProgramHandlers();
    // The tests start the initialisation thread themselves.
    BindEvent(WindowUnit(kMainWindow), EventKind::Created, [](const EventArgs&) { return 0; });
    ASSERT_TRUE(LoadWindow(kMainWindow));
    ServerBaseUrl = "http://127.0.0.1:1";
    ProgramVersion = "3.1.9";
    ProductDisplayName = "Tevrosk重装系统";
    gReached = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    gRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetStartupStepHookForTesting(HoldThere);
  }
  static void TearDownTestSuite() {
    SetStartupStepHookForTesting(nullptr);
    CloseHandle(gReached);
    CloseHandle(gRelease);
  }
  void SetUp() override {
    ASSERT_TRUE(WaitForCountedWorkers(kLimitMs));
    for (const char* f : {"C:\\ghost.bat", "C:\\hyghost.bat", "C:\\menu.lst", "C:\\rdos.ima", "C:\\hyrdos.ima",
                          "C:\\grldr", "C:\\grldr.mbr"})
      RemoveFileForce(f);
    for (const char* f : {"bcdedit-calls.txt", "bcdedit-store.txt"}) RemoveFileForce(ProgramFile(f));
    CreateDirectoryA(kData, nullptr);
    ASSERT_TRUE(WriteWhole(kChosen, "image"));
    ASSERT_TRUE(WriteWhole(std::string(kData) + "\\win10x64.gho", "image"));
    // The install takes only an image the engine noted whole for the list's address.
    ASSERT_TRUE(
        WriteWhole(std::string(kData) + "\\config.ini", "[win10x64]\r\nhttp=http://127.0.0.1:9/win10x64.gho\r\n"));
    ASSERT_TRUE(WriteWhole(std::string(kData) + "\\win10x64.gho.done",
                           "url=http://127.0.0.1:9/win10x64.gho\r\nlength=5\r\nvalidator=\r\n"));
    SelectedSystemName = "win10x64";
    RebootRequest = "";
    DataFolder.clear();
    SystemDiskNumber = DataDiskNumber = SystemPartitionNumber = DataPartitionNumber = "";
    gRestarts.clear();
    gBeforeRelease = nullptr;
    ResetEvent(gReached);
    ResetEvent(gRelease);
    SetRestartCallForTesting(RecordRestart);
  }
  void TearDown() override {
    SetEvent(gRelease);  // never leave the thread held
    EXPECT_TRUE(WaitForCountedWorkers(kLimitMs)) << "the initialisation thread still runs";
    SetRestartCallForTesting(nullptr);
    SetStartupPreparationWaitForTesting(0);
    for (int w : {kSystemBackupConfirmDialog, kSystemRestoreDialog, kRestartCountdownDialog})
      if (IsWindowLoaded(w)) DestroyUnit(w);
    Pump(50);
  }

  // Starts the preparation and, when held, waits until it stands at the
  // step; then waits delayMs and confirms the action, the hold released
  // from within the action's pumps after releaseMs. Gives the text of a
  // message box the action showed (answered OK), "" when none.
  std::string Run(const Action& a, bool held, StartupStep at, int delayMs, int releaseMs) {
    gHoldAt = held ? at : static_cast<StartupStep>(-1);
    EXPECT_TRUE(StartInitializationThread());
    if (held) {
      EXPECT_TRUE(WaitPumping(gReached));
    }
    EXPECT_TRUE(LoadWindow(a.dialog));
    if (delayMs) WaitPumpingMessages(delayMs);
    UINT_PTR timer = held ? SetTimer(nullptr, 0, static_cast<UINT>(releaseMs), ReleaseOnTimer) : 0;
    std::string box;
    {
      MessageBoxAnswerer answer(IDOK);
      a.confirm();
      if (answer.Finish()) box = answer.Text();
    }
    if (timer) KillTimer(nullptr, timer);
    SetEvent(gRelease);
    EXPECT_TRUE(WaitForCountedWorkers(kLimitMs));
    return box;
  }
};

const char* StepName(StartupStep s) {
  switch (s) {
    case StartupStep::kBackupBoot:
      return "before the backup boot";
    case StartupStep::kRestoreBoot:
      return "between the two";
    case StartupStep::kPrepared:
      return "after both";
  }
  return "?";
}

TEST_F(RestartRace, EachActionRestartsOnceAfterThePreparationWithItsOwnLine) {
  struct Timing {
    bool held;
    StartupStep at;
    int delayMs;
  };
  // Each run costs two preparations' bcdedit calls (a process each under
  // Wine): the delays are tried at the first step only.
  const Timing timings[] = {
      {false, StartupStep::kBackupBoot, 0},  // confirmed at once, nothing held
      {true, StartupStep::kBackupBoot, 0},  {true, StartupStep::kBackupBoot, 40},
      {true, StartupStep::kRestoreBoot, 0}, {true, StartupStep::kPrepared, 0},
  };
  for (const Action& a : kActions) {
    for (const Timing& t : timings) {
      SetUp();
      const std::string name = std::string(a.name) + ", " + (t.held ? StepName(t.at) : "not held") + ", " +
                               std::to_string(t.delayMs) + " ms";
      SCOPED_TRACE(name);
      EXPECT_EQ(Run(a, t.held, t.at, t.delayMs, 60), "");
      ASSERT_EQ(gRestarts.size(), 1u);
      const Snapshot& at = gRestarts[0];
      EXPECT_FALSE(at.preparationRunning);
      EXPECT_EQ(at.ghost, a.ghost());
      EXPECT_EQ(at.hyghost, a.hyghost());
      EXPECT_EQ(at.menu, a.menu);
      EXPECT_EQ(at.store, kStoreAfterBootSequence);
      // Nothing wrote over the hand-over after the restart was asked for.
      const Snapshot after = Take();
      EXPECT_EQ(after.ghost, at.ghost);
      EXPECT_EQ(after.hyghost, at.hyghost);
      EXPECT_EQ(after.menu, at.menu);
      EXPECT_EQ(after.store, at.store);
      EXPECT_EQ(ReadLines(ProgramFile("bcdedit-calls.txt")), ExpectedCalls());
      DestroyUnit(a.dialog);
      Pump(50);
      TearDown();
    }
  }
}

// A preparation that outlasts the wait: the action says so and touches
// nothing; the preparation then ends without a restart of its own.
TEST_F(RestartRace, ActionIsRefusedWhileThePreparationOutlastsTheWait) {
  for (const Action& a : kActions) {
    SetUp();
    SCOPED_TRACE(a.name);
    SetStartupPreparationWaitForTesting(300);
    gHoldAt = StartupStep::kBackupBoot;
    ASSERT_TRUE(StartInitializationThread());
    ASSERT_TRUE(WaitPumping(gReached));
    ASSERT_TRUE(LoadWindow(a.dialog));
    {
      MessageBoxAnswerer answer(IDOK);
      a.confirm();
      EXPECT_TRUE(answer.Finish());
      EXPECT_EQ(answer.Text(), kStartupPreparationBusyMessage);
    }
    EXPECT_FALSE(Exists("C:\\ghost.bat"));
    EXPECT_FALSE(Exists("C:\\hyghost.bat"));
    EXPECT_EQ(RebootRequest, "");
    SetEvent(gRelease);
    ASSERT_TRUE(WaitForCountedWorkers(kLimitMs));
    EXPECT_TRUE(gRestarts.empty());
    EXPECT_EQ(ReadWhole("C:\\ghost.bat"), BackupLine());
    EXPECT_EQ(ReadWhole("C:\\hyghost.bat"), RestoreFromBackupLine());
    DestroyUnit(a.dialog);
    Pump(50);
    TearDown();
  }
}

// The user closes the dialog while the action waits: the action is
// withdrawn without a word.
TEST_F(RestartRace, DialogClosedDuringTheWaitWithdrawsTheAction) {
  for (const Action& a : kActions) {
    SetUp();
    SCOPED_TRACE(a.name);
    static int closing;
    closing = a.dialog;
    gBeforeRelease = [] { DestroyUnit(closing); };
    EXPECT_EQ(Run(a, true, StartupStep::kRestoreBoot, 0, 60), "");
    EXPECT_TRUE(gRestarts.empty());
    EXPECT_EQ(RebootRequest, "");
    EXPECT_EQ(ReadWhole("C:\\ghost.bat"), BackupLine());
    EXPECT_EQ(ReadWhole("C:\\hyghost.bat"), RestoreFromBackupLine());
    EXPECT_EQ(ReadWhole("C:\\menu.lst"), kStandardMenu);
    TearDown();
  }
}

}  // namespace
