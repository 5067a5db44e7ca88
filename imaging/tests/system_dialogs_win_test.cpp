// The system backup and restore dialogs in-process under Wine: the real
// windows from their templates, clicks sent to their buttons, the file
// dialog and the message box answered from a second thread. The restart goes
// to the recording seam.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "imaging/ghost_lines.h"
#include "imaging/imaging.h"
#include "imaging/imaging_seams.h"
#include "imaging/system_dialogs.h"
#include "imaging/tests/win_test_support.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "tests/support/message_box_answerer_win.h"
#include "tests/support/ui_test_drive_win.h"
#include "tests/support/window_watcher_win.h"
#include "ui/ui.h"

namespace {

const char kFolder[] = "C:\\vexlo-sysdlg";

int gRestarts = 0;
void (*gDuringRestart)() = nullptr;  // a second click while the first one restarts
void RecordRestart(unsigned, unsigned long) {
  ++gRestarts;
  if (gDuringRestart) gDuringRestart();
}

bool Disabled(UnitRef u) { return GetBoolProperty(u, kPropPlainDisabled); }

std::string CPartition() {
  return std::to_string(GetDiskNumberOfDrive("C:\\")) + ":" + std::to_string(GetPartitionNumberOfDrive("C:\\"));
}

class SystemDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    RegisterSystemDialogHandlers();
  }
  void SetUp() override {
    CreateDirectoryA(kFolder, nullptr);
    for (const char* f : {"C:\\ghost.bat", "C:\\hyghost.bat", "C:\\menu.lst", "C:\\rdos.ima", "C:\\hyrdos.ima",
                          "C:\\grldr", "C:\\grldr.mbr"})
      RemoveFileForce(f);
    RemoveFileForce(std::string(kFolder) + "\\bakzuv.gho");
    ProductDisplayName = "Tevrosk重装系统";
    DataFolder = kFolder;
    BackupImageName = "bakzuv.gho";
    SystemDiskNumber = DataDiskNumber = "1";
    SystemPartitionNumber = "1";
    DataPartitionNumber = "1";
    RebootRequest = "";
    gRestarts = 0;
    gDuringRestart = nullptr;
    SetRestartCallForTesting(RecordRestart);
  }
  void TearDown() override {
    SetRestartCallForTesting(nullptr);
    for (int w : {kSystemBackupConfirmDialog, kSystemRestoreDialog}) {
      if (IsWindowLoaded(w)) DestroyUnit(w);
    }
    Pump(50);
  }
};

TEST_F(SystemDialogs, BackupDialogNamesThePartitionAndTheImage) {
  struct Case {
    const char* folder;
  } cases[] = {{"F:\\VEXLO"}, {kFolder}};
  for (const Case& c : cases) {
    DataFolder = c.folder;
    ASSERT_TRUE(LoadWindow(kSystemBackupConfirmDialog));
    EXPECT_EQ(GetCaption(SystemBackupConfirmDialog::标签1),
              "即将把C盘（" + CPartition() + "）系统备份到" + c.folder + "\\bakzuv.gho");
    DestroyUnit(kSystemBackupConfirmDialog);
    Pump(50);
  }
}

TEST_F(SystemDialogs, BackupCancelClosesWithoutWritingAnything) {
  ASSERT_TRUE(LoadWindow(kSystemBackupConfirmDialog));
  Click(SystemBackupConfirmDialog::按钮2);
  Pump(100);
  EXPECT_FALSE(IsWindowLoaded(kSystemBackupConfirmDialog));
  EXPECT_FALSE(Exists("C:\\ghost.bat"));
  EXPECT_FALSE(Exists("C:\\menu.lst"));
  EXPECT_EQ(RebootRequest, "");
  EXPECT_EQ(gRestarts, 0);
}

// A second click while the first preparation restarts must not prepare again.
TEST_F(SystemDialogs, BackupConfirmWritesTheBackupLineAndRestartsOnce) {
  ASSERT_TRUE(LoadWindow(kSystemBackupConfirmDialog));
  gDuringRestart = [] { Click(SystemBackupConfirmDialog::按钮1); };
  Click(SystemBackupConfirmDialog::按钮1);
  EXPECT_EQ(RebootRequest, kRebootRequestText);
  EXPECT_EQ(ReadWhole("C:\\ghost.bat"), BuildBackupLine(CurrentDiskNumbers(), kFolder, "bakzuv.gho"));
  EXPECT_TRUE(Exists("C:\\rdos.ima"));
  EXPECT_EQ(gRestarts, 1);
  EXPECT_TRUE(IsWindowLoaded(kSystemBackupConfirmDialog));  // not closed before the restart
}

TEST_F(SystemDialogs, RestoreDialogOffersTheBackupImageOrSaysThereIsNone) {
  namespace D = SystemRestoreDialog;
  const std::string image = std::string(kFolder) + "\\bakzuv.gho";
  struct Case {
    bool present;
    std::string text;
    bool disabled;
  } cases[] = {
      {true, image, false},
      {false, kNoBackupImageText, true},
  };
  for (const Case& c : cases) {
    if (c.present)
      ASSERT_TRUE(WriteWhole(image, "image"));
    else
      RemoveFileForce(image);
    ASSERT_TRUE(LoadWindow(kSystemRestoreDialog));
    EXPECT_EQ(GetCaption(D::编辑框1), c.text) << c.present;
    EXPECT_EQ(Disabled(D::按钮2), c.disabled) << c.present;
    EXPECT_EQ(IsWindowEnabled(Control(D::按钮2)), !c.disabled) << c.present;
    if (!c.present) {
      EXPECT_EQ(GetIntProperty(D::编辑框1, kPropTextColour), 255);
    }
    DestroyUnit(kSystemRestoreDialog);
    Pump(50);
  }
}

// The file dialog starts in the data folder: the helper types a bare name.
TEST_F(SystemDialogs, BrowseEnablesRestoreOnAChoiceAndDisablesItOnCancel) {
  namespace D = SystemRestoreDialog;
  const std::string chosen = std::string(kFolder) + "\\win7.gho";
  ASSERT_TRUE(WriteWhole(chosen, "image"));
  ASSERT_TRUE(LoadWindow(kSystemRestoreDialog));  // no backup image: red message, 按钮2 disabled
  struct Case {
    bool choose;
    std::string text;
    bool disabled;
  } cases[] = {
      {true, chosen, false}, {false, chosen, true},  // the edit box keeps the earlier choice
  };
  for (const Case& c : cases) {
    const HWND owner = reinterpret_cast<HWND>(NativeWindowHandle(kSystemRestoreDialog));
    WindowWatcher chooser([&] { return AnswerFileDialog(owner, c.choose ? L"win7.gho" : nullptr); });
    Click(D::按钮1);
    EXPECT_TRUE(chooser.Finish()) << c.choose;
    EXPECT_EQ(GetCaption(D::编辑框1), c.text) << c.choose;
    EXPECT_EQ(Disabled(D::按钮2), c.disabled) << c.choose;
    EXPECT_EQ(GetIntProperty(D::编辑框1, kPropTextColour), 255) << c.choose;
  }
  EXPECT_EQ(gRestarts, 0);
  RemoveFileForce(chosen);
}

TEST_F(SystemDialogs, RestoreNowPassesOnlyAGhostSafePath) {
  namespace D = SystemRestoreDialog;
  const std::string safe = std::string(kFolder) + "\\img.gho";
  ASSERT_TRUE(WriteWhole(safe, "image"));
  struct Case {
    std::string text;
    bool refused;  // the message box shows
    int restarts;
  } cases[] = {
      {"", false, 0},   {"C:\\my image.gho", true, 0}, {"C:\\a.gho,dst=1:2", true, 0}, {kNoBackupImageText, true, 0},
      {safe, false, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_TRUE(LoadWindow(kSystemRestoreDialog));
    SetCaption(D::编辑框1, c.text);
    SetBoolProperty(D::按钮2, kPropPlainDisabled, false);
    gDuringRestart = [] { Click(SystemRestoreDialog::按钮2); };
    MessageBoxAnswerer answer(IDOK);
    Click(D::按钮2);
    EXPECT_EQ(answer.Finish(), c.refused) << c.text;
    if (c.refused) {
      EXPECT_EQ(answer.Caption(), "信息：");
      EXPECT_EQ(answer.Text(), kImagePathRefusedMessage);
    }
    EXPECT_EQ(gRestarts, c.restarts) << c.text;
    EXPECT_EQ(Exists("C:\\hyghost.bat"), c.restarts == 1) << c.text;
    EXPECT_EQ(RebootRequest, c.restarts == 1 ? kRebootRequestText : "") << c.text;
    DestroyUnit(kSystemRestoreDialog);
    Pump(50);
  }
  RemoveFileForce(safe);
}

// What a refused action leaves: no restart, and neither the boot entry nor
// (when the batch could not be written) the restore menu.
std::string ProgramFile(const char* name) { return GetProgramDirectory() + "\\" + name; }

struct Refusal {
  const char* name;
  void (*arrange)();  // on top of SetUp's known numbers
  const char* message;
};

void UnknownSystemDisk() { SystemDiskNumber = "-1"; }
void UnknownDataPartition() { DataPartitionNumber = "-1"; }
void NotReadYet() { SystemDiskNumber = DataDiskNumber = SystemPartitionNumber = DataPartitionNumber = ""; }
void BatchIsAFolder(const char* path) { ASSERT_TRUE(CreateDirectoryA(path, nullptr)); }

TEST_F(SystemDialogs, BackupConfirmRefusals) {
  const Refusal cases[] = {
      {"system disk unknown", UnknownSystemDisk, kDiskNumbersUnknownMessage},
      {"data partition unknown", UnknownDataPartition, kDiskNumbersUnknownMessage},
      {"numbers not read yet", NotReadYet, kDiskNumbersUnknownMessage},
      {"ghost.bat cannot be written", [] { BatchIsAFolder("C:\\ghost.bat"); }, kBackupBatchFailedMessage},
  };
  for (const Refusal& c : cases) {
    SetUp();
    for (const char* f : {"bcdedit-calls.txt", "bcdedit-store.txt"}) RemoveFileForce(ProgramFile(f));
    c.arrange();
    ASSERT_TRUE(LoadWindow(kSystemBackupConfirmDialog));
    MessageBoxAnswerer answer(IDOK);
    Click(SystemBackupConfirmDialog::按钮1);
    EXPECT_TRUE(answer.Finish()) << c.name;
    EXPECT_EQ(answer.Text(), c.message) << c.name;
    EXPECT_EQ(gRestarts, 0) << c.name;
    EXPECT_FALSE(Exists(ProgramFile("bcdedit-calls.txt"))) << c.name;
    EXPECT_EQ(ReadWhole("C:\\ghost.bat"), "") << c.name;  // absent, or the folder
    EXPECT_TRUE(IsWindowLoaded(kSystemBackupConfirmDialog)) << c.name;
    DestroyUnit(kSystemBackupConfirmDialog);
    Pump(50);
    RemoveDirectoryA("C:\\ghost.bat");
  }
}

TEST_F(SystemDialogs, RestoreNowRefusals) {
  namespace D = SystemRestoreDialog;
  const std::string image = std::string(kFolder) + "\\img.gho";
  const Refusal cases[] = {
      {"no such file", [] { RemoveFileForce(std::string(kFolder) + "\\img.gho"); }, kImageNotFoundMessage},
      {"a folder of that name",
       [] {
         RemoveFileForce(std::string(kFolder) + "\\img.gho");
         ASSERT_TRUE(CreateDirectoryA((std::string(kFolder) + "\\img.gho").c_str(), nullptr));
       },
       kImageNotFoundMessage},
      {"system disk unknown", UnknownSystemDisk, kDiskNumbersUnknownMessage},
      {"data partition unknown", UnknownDataPartition, kDiskNumbersUnknownMessage},
      // System disk 2, data disk 3: the image on C: lies on Windows' disk 1,
      // which Ghost would read as disk 1, the system disk.
      {"image on a third disk",
       [] {
         SystemDiskNumber = "2";
         DataDiskNumber = "3";
       },
       kImageOnThirdDiskMessage},
      {"hyghost.bat cannot be written", [] { BatchIsAFolder("C:\\hyghost.bat"); }, kRestoreBatchFailedMessage},
  };
  ASSERT_EQ(GetDiskNumberOfDrive("C:\\"), 1);  // Wine: every drive on disk 1
  for (const Refusal& c : cases) {
    SetUp();
    for (const char* f : {"bcdedit-calls.txt", "bcdedit-store.txt"}) RemoveFileForce(ProgramFile(f));
    ASSERT_TRUE(WriteWhole(image, "image"));
    c.arrange();
    ASSERT_TRUE(LoadWindow(kSystemRestoreDialog));
    SetCaption(D::编辑框1, image);
    SetBoolProperty(D::按钮2, kPropPlainDisabled, false);
    MessageBoxAnswerer answer(IDOK);
    Click(D::按钮2);
    EXPECT_TRUE(answer.Finish()) << c.name;
    EXPECT_EQ(answer.Caption(), "信息：") << c.name;
    EXPECT_EQ(answer.Text(), c.message) << c.name;
    EXPECT_EQ(gRestarts, 0) << c.name;
    EXPECT_FALSE(Exists(ProgramFile("bcdedit-calls.txt"))) << c.name;
    EXPECT_EQ(ReadWhole("C:\\hyghost.bat"), "") << c.name;
    EXPECT_EQ(ReadWhole("C:\\menu.lst").find("hyrdos.ima (fd0)"), std::string::npos) << c.name;
    DestroyUnit(kSystemRestoreDialog);
    Pump(50);
    RemoveDirectoryA("C:\\hyghost.bat");
    RemoveDirectoryA(image.c_str());
    RemoveFileForce(image);
  }
}

}  // namespace
