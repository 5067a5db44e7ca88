// The two environment-check pages in-process under Wine: the rows with
// their real pauses, the real drive list and engine files, a stand-in
// engine whose initialisation answers as the case needs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "download/download_engine.h"
#include "download/engine_files.h"
#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "runtime/files.h"
#include "runtime/system.h"
#include "runtime/threads.h"
#include "shell/env_check.h"
#include "shell/shell_seams.h"
#include "tests/support/message_box_answerer_win.h"
#include "ui/pictures.h"
#include "ui/ui.h"

namespace {

using namespace MainWindow;

class StandInEngine : public DownloadEngine {
 public:
  int32_t InitializeEngine() override { return initResult; }
  int32_t initResult = 1;
};

StandInEngine* Engine() { return static_cast<StandInEngine*>(EngineObject); }

enum Look { kPending, kPassed, kFailed, kChecking };
const char* const kLookPictures[] = {kStatusPendingPicture, kStatusPassedPicture, kStatusFailedPicture,
                                     kStatusCheckingPicture};
const char* const kLookNames[] = {"pending", "passed", "failed", "checking"};

struct RowUnits {
  const char* name;
  UnitRef caption, bar, picture;
};

struct RowWant {
  Look look;
  int bar;
  const char* caption;  // nullptr: not looked at
  bool red;
};

void ExpectRow(const RowUnits& r, const RowWant& w, const std::string& where) {
  const Text picture = GetTextProperty(r.picture, kPropPicture);
  int look = -1;
  for (int i = 0; i < 4; ++i)
    if (picture == PictureBytes(kLookPictures[i])) look = i;
  EXPECT_EQ(look, w.look) << where << ", " << r.name << ": want the " << kLookNames[w.look] << " picture";
  EXPECT_EQ(GetIntProperty(r.bar, kPropPosition), w.bar) << where << ", " << r.name;
  if (w.caption) {
    EXPECT_EQ(GetCaption(r.caption), w.caption) << where << ", " << r.name;
  }
  EXPECT_EQ(GetIntProperty(r.caption, kPropTextColour), w.red ? 0xFF : 0x808080) << where << ", " << r.name;
}

const RowUnits kInstallRows[] = {
    {"hardware", 标签EX1, 进度条EX1, 图片框EX3},
    {"components", 标签EX2, 进度条EX2, 图片框EX4},
    {"network", 标签EX3, 进度条EX3, 图片框EX5},
};
const RowUnits kBackupRows[] = {
    {"hardware", 标签EX29, 进度条EX6, 图片框EX10},
    {"software", 标签EX28, 进度条EX7, 图片框EX11},
};

bool Disabled(UnitRef u) { return GetIntProperty(u, kPropSkinDisabled) != 0; }

class EnvCheckPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    // One round of messages per step keeps the order of the steps and what
    // the workers write, without the pacing.
    SetCheckPauseForTesting([](int) { ProcessPendingEvents(); });
    EngineObject = new StandInEngine();
    ASSERT_TRUE(LoadWindow(kMainWindow));
    DataFolder = "D:\\VEXLO";
    SystemInfo info;
    info.osName = "Windows 7";
    SystemInfoValue = info;
  }
  void SetUp() override {
    WriteEngineFiles();
    Engine()->initResult = 1;
    BusyState = kBusyIdle;
    SetCurrentPage(选择夹EX1, kWelcomePage);
  }
  void TearDown() override { ASSERT_TRUE(WaitForCountedWorkers(60000)); }
  static int Page() { return GetCurrentPage(选择夹EX1); }
};

TEST_F(EnvCheckPages, InstallChainPassesOrStopsAtItsFirstFailure) {
  ASSERT_GE(GetDriveList(kDrivesFixed).Count(), 2) << "the harness maps D: for this test";
  struct Case {
    const char* name;
    const char* removeFile;  // an engine file taken away first
    int engineInit;
    RowWant rows[3];
    bool nextEnabled;
  } cases[] = {
      {"all pass",
       nullptr,
       1,
       {{kPassed, 100, "硬件检测已通过.", false},
        {kPassed, 100, "软件检测已通过.", false},
        {kPassed, 100, "网络连接正常.", false}},
       true},
      {"id.dat missing",
       "C:\\zuv\\download\\id.dat",
       1,
       {{kPassed, 100, "硬件检测已通过.", false},
        {kFailed, 100, "缺少组件id.dat,请重启软件！", true},
        {kPending, 0, nullptr, false}},
       false},
      {"engine refuses",
       nullptr,
       0,
       {{kPassed, 100, "硬件检测已通过.", false},
        {kPassed, 100, "软件检测已通过.", false},
        {kFailed, 66, "初始化云加速组件失败！重启软件重试!", true}},
       false},
  };
  for (const Case& c : cases) {
    WriteEngineFiles();
    if (c.removeFile) {
      ASSERT_TRUE(RemoveFile(c.removeFile)) << c.name;
    }
    Engine()->initResult = c.engineInit;
    // A failed earlier case left red captions: the reset must make them grey.
    OnInstallNowClick();
    EXPECT_EQ(Page(), kEnvCheckPage) << c.name;
    for (int r = 0; r < 3; ++r) ExpectRow(kInstallRows[r], c.rows[r], c.name);
    EXPECT_EQ(Disabled(图片按钮EX6), !c.nextEnabled) << c.name;
    EXPECT_EQ(BusyState, kBusyIdle) << c.name;
  }
}

TEST_F(EnvCheckPages, SingleFixedDriveFailsTheHardwareRowAtStepFive) {
  ASSERT_EQ(GetDriveList(kDrivesFixed).Count(), 1) << "this test runs with C: alone";
  OnInstallNowClick();
  ExpectRow(kInstallRows[0], {kFailed, 50, "软件不支持单分区，请将硬盘分为2个以上分区在使用。", true}, "install page");
  ExpectRow(kInstallRows[1], {kPending, 0, nullptr, false}, "install page");
  EXPECT_TRUE(Disabled(图片按钮EX6));
  EXPECT_EQ(BusyState, kBusyIdle);

  OnBackupRestoreNavClick();
  ExpectRow(kBackupRows[0], {kFailed, 50, "软件不支持单分区，请将硬盘分为2个以上分区在使用。", true}, "backup page");
  ExpectRow(kBackupRows[1], {kPending, 0, nullptr, false}, "backup page");
  EXPECT_TRUE(Disabled(图片按钮EX8));
}

TEST_F(EnvCheckPages, BackupChainPassesAndFillsTheInformation) {
  ASSERT_GE(GetDriveList(kDrivesFixed).Count(), 2) << "the harness maps D: for this test";
  SetSelectedLook(图片按钮EX3_一键重装系统, 1);
  OnBackupRestoreNavClick();
  EXPECT_EQ(Page(), kBackupEnvCheckPage);
  EXPECT_EQ(GetIntProperty(图片按钮EX3_一键重装系统, kPropSelectedLook), 0);
  EXPECT_EQ(GetIntProperty(图片按钮EX4_一键备份还原, kPropSelectedLook), 1);
  ExpectRow(kBackupRows[0], {kPassed, 100, "硬件检测已通过.", false}, "backup page");
  ExpectRow(kBackupRows[1], {kPassed, 100, "软件检测已通过.", false}, "backup page");
  EXPECT_FALSE(Disabled(图片按钮EX8));
  EXPECT_EQ(BusyState, kBusyIdle);

  ASSERT_TRUE(WaitForCountedWorkers(60000));
  const Text bits = GetOsBitness() == 64 ? "64" : "32";
  struct Label {
    UnitRef unit;
    Text want;
  } labels[] = {
      {标签EX30, "Windows 7 (" + bits + "位)"}, {标签EX31, "中文（简体，中国）"}, {标签EX32, "C:\\"},
      {标签EX33, GetFileSystemName("C:\\")},    {标签EX34, "D:\\VEXLO"},
  };
  for (const Label& l : labels) EXPECT_EQ(GetCaption(l.unit), l.want) << "unit " << l.unit.unit;
  EXPECT_FALSE(GetFileSystemName("C:\\").empty());
}

TEST_F(EnvCheckPages, OpenersObeyTheBusyGuard) {
  struct Case {
    int busy;
    bool message;
  } cases[] = {{kBusyChecking, false}, {kBusyDownloading, true}};
  for (const Case& c : cases) {
    for (void (*open)() : {OnInstallNowClick, OnBackupRestoreNavClick}) {
      BusyState = c.busy;
      SetCurrentPage(选择夹EX1, kWelcomePage);
      MessageBoxAnswerer answer(IDOK);
      open();
      EXPECT_EQ(answer.Finish(), c.message) << "BusyState " << c.busy;
      if (c.message) {
        EXPECT_EQ(answer.Text(), "正在下载系统，无法操作！");
      }
      EXPECT_EQ(Page(), kWelcomePage) << "BusyState " << c.busy;
      EXPECT_EQ(BusyState, c.busy);
    }
  }
}

}  // namespace
