// The download page and the countdown dialog in-process under Wine: the real
// windows from their templates, the engine replaced by a scripted one, the
// download's wait driven round by round, dialogs and boxes answered from a
// second thread, the restart sent to the recording seam.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/download_engine.h"
#include "download/download_page.h"
#include "download/download_page_rules.h"
#include "imaging/imaging.h"
#include "imaging/imaging_seams.h"
#include "imaging/tests/win_test_support.h"
#include "program_state/program_values.h"
#include "tests/support/message_box_answerer_win.h"
#include "tests/support/ui_test_drive_win.h"
#include "tests/support/window_watcher_win.h"
#include "ui/ui.h"

namespace {

const char kFolder[] = "C:\\vexlo-dlpage";
const char kImage[] = "C:\\vexlo-dlpage\\win10x64.gho";

// What the engine reports to the next queries; the test moves it on.
struct EngineReport {
  bool queryFails = false;
  const char* state = "";
  const char* error = "";
  const char* total = "";
  const char* done = "";
  float percent = 0;
  const char* speed = "";
  const char* remaining = "";
};

class ScriptedEngine : public DownloadEngine {
 public:
  int32_t CreateDownloadTask(const Text& url, const Text& fileName, const Text& saveFolder, const Text& referrer,
                             const Text& cookies, int32_t resume, int32_t originOnly, int32_t noAutoRename) override {
    ++creates;
    created = url + "|" + fileName + "|" + saveFolder + "|" + referrer + "|" + cookies + "|" + std::to_string(resume) +
              std::to_string(originOnly) + std::to_string(noAutoRename);
    return 77;
  }
  int32_t StartDownloadTask(int32_t task) override {
    startedTask = task;
    return startResult;
  }
  void QueryDownloadTask(int32_t task, Text* stateName, Text* errorText, Text*, Text* totalSize, Text* downloaded,
                         float* percentDone, int32_t*, int32_t*, Text*, Text*, Text*, Text* speed, Text*, Text*,
                         int32_t*, int32_t*, Text* remainingTime) override {
    queriedTask = task;
    if (report.queryFails) return;
    *stateName = report.state;
    *errorText = report.error;
    *totalSize = report.total;
    *downloaded = report.done;
    *percentDone = report.percent;
    *speed = report.speed;
    *remainingTime = report.remaining;
  }
  int creates = 0;
  std::string created;
  int32_t startResult = 1;
  int32_t startedTask = 0;
  int32_t queriedTask = 0;
  EngineReport report;
};

ScriptedEngine* gEngine = nullptr;

int gRestarts = 0;
void (*gDuringRestart)() = nullptr;
void RecordRestart(unsigned, unsigned long) {
  ++gRestarts;
  if (gDuringRestart) gDuringRestart();
}

// Presses 取消 of the countdown dialog once it is open, as the user would.
class CountdownCanceller {
 public:
  CountdownCanceller()
      : watcher_([] { return IsWindowLoaded(kRestartCountdownDialog) && Click(RestartCountdownDialog::按钮2); }) {}
  bool Finish() { return watcher_.Finish(); }

 private:
  WindowWatcher watcher_;
};

// One round of the download's wait: the next report, then the tick.
std::vector<EngineReport> gScript;
size_t gRound = 0;
struct Seen {
  int busy;
  std::string total, speed, done, percent, remaining;
  int bar;
  int interval;
};
std::vector<Seen> gSeen;
void ScriptedRound() {
  const int busy = BusyState;
  if (gRound < gScript.size()) gEngine->report = gScript[gRound];
  ++gRound;
  OnDownloadProgressTick();
  namespace M = MainWindow;
  gSeen.push_back({busy, GetCaption(M::标签EX21), GetCaption(M::标签EX22), GetCaption(M::标签EX24),
                   GetCaption(M::标签EX27_下载百分数), GetCaption(M::标签EX26),
                   static_cast<int>(GetIntProperty(M::进度条EX5, kPropPosition)), GetTimerInterval(M::时钟1)});
  // A script that never ends would wait for ever: end the test instead.
  if (gRound > gScript.size() + 3) SetTimerInterval(M::时钟1, 0);
}

const char kImageUrl[] = "http://127.0.0.1:9/win10x64.gho";

// An image as the engine leaves it when complete: the file and its note.
void WriteCompleteImage(const std::string& path, const std::string& bytes, const std::string& url = kImageUrl) {
  ASSERT_TRUE(WriteWhole(path, bytes));
  ASSERT_TRUE(
      WriteWhole(path + ".done", "url=" + url + "\r\nlength=" + std::to_string(bytes.size()) + "\r\nvalidator=\r\n"));
}

void WriteList(const std::string& entries) {
  WriteWhole(std::string(kFolder) + "\\config.ini", "[list]\r\nlist=win10x64|win7x86\r\n" + entries);
}

class DownloadPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    RegisterDownloadPageHandlers();
    ASSERT_TRUE(LoadWindow(kMainWindow));
  }
  void SetUp() override {
    CreateDirectoryA(kFolder, nullptr);
    RemoveFileForce(kImage);
    RemoveFileForce(std::string(kImage) + ".done");
    for (const char* f :
         {"C:\\ghost.bat", "C:\\menu.lst", "C:\\rdos.ima", "C:\\hyrdos.ima", "C:\\grldr", "C:\\grldr.mbr"})
      RemoveFileForce(f);
    WriteList("[win10x64]\r\nname=Win10 64位\r\nhttp=http://127.0.0.1:9/win10x64.gho\r\n");
    DataFolder = kFolder;
    ProductDisplayName = "Tevrosk重装系统";
    SystemSectionNames = {"win10x64", "win7x86"};
    SelectedSystemName = "";
    SystemDiskNumber = DataDiskNumber = "1";
    SystemPartitionNumber = "2";
    DataPartitionNumber = "3";
    RebootRequest = "";
    BusyState = kBusyIdle;
    CurrentTaskHandle = 0;
    engine_ = new ScriptedEngine;
    gEngine = engine_;
    EngineObject = engine_;
    gScript.clear();
    gRound = 0;
    gSeen.clear();
    SetDownloadWaitRoundForTesting(ScriptedRound);
    gRestarts = 0;
    gDuringRestart = nullptr;
    SetRestartCallForTesting(RecordRestart);
    SetCurrentPage(MainWindow::选择夹EX1, kSystemListPage);
    SetProgress(MainWindow::进度条EX5, 0);
    SetTimerInterval(MainWindow::时钟1, 0);
  }
  void TearDown() override {
    SetRestartCallForTesting(nullptr);
    SetDownloadWaitRoundForTesting(nullptr);
    if (IsWindowLoaded(kRestartCountdownDialog)) DestroyUnit(kRestartCountdownDialog);
    Pump(50);
    EngineObject = nullptr;
    delete engine_;
  }
  int Page() { return GetCurrentPage(MainWindow::选择夹EX1); }
  ScriptedEngine* engine_ = nullptr;
};

TEST_F(DownloadPage, OnlyTheInstallCellOfAListedRowStarts) {
  struct Case {
    int row, column;
  } cases[] = {{1, 1}, {1, 2}, {2, 3}, {0, 4}, {3, 4}, {-1, 4}};
  for (const Case& c : cases) {
    OnSystemListItemClick(c.row, c.column);
    EXPECT_EQ(Page(), kSystemListPage) << c.row << "," << c.column;
    EXPECT_EQ(SelectedSystemName, "") << c.row << "," << c.column;
  }
  EXPECT_EQ(engine_->creates, 0);
}

// The name becomes a file name and a word on Ghost's line.
TEST_F(DownloadPage, UnusableSectionNameIsRefusedWithAMessage) {
  SystemSectionNames = {"win10x64", "..\\..\\boot"};
  MessageBoxAnswerer box(IDOK);
  OnSystemListItemClick(2, 4);
  ASSERT_TRUE(box.Finish());
  EXPECT_EQ(box.Text(), kUnusableSystemNameMessage);
  EXPECT_EQ(SelectedSystemName, "");
  EXPECT_EQ(Page(), kSystemListPage);
  EXPECT_EQ(engine_->creates, 0);
  EXPECT_EQ(BusyState, kBusyIdle);
}

TEST_F(DownloadPage, ImageAlreadyPresentGoesStraightToTheCountdown) {
  WriteCompleteImage(kImage, "image");
  CountdownCanceller cancel;
  OnSystemListItemClick(1, 4);
  ASSERT_TRUE(cancel.Finish());
  EXPECT_EQ(SelectedSystemName, "win10x64");
  EXPECT_EQ(GetCaption(MainWindow::标签EX17), "Win10 64位");
  EXPECT_EQ(GetCaption(MainWindow::标签EX19), kImage);
  EXPECT_EQ(GetIntProperty(MainWindow::进度条EX5, kPropPosition), 100);
  EXPECT_EQ(engine_->creates, 0);
  EXPECT_EQ(BusyState, kBusyIdle);
  EXPECT_EQ(Page(), kWelcomePage);  // the cancel's doing
  EXPECT_EQ(gRestarts, 0);
  EXPECT_FALSE(Exists("C:\\ghost.bat"));
}

// A file under the image's name that the engine's note does not vouch for
// as the whole image at the list's address is downloaded again.
TEST_F(DownloadPage, ImageNotKnownCompleteForTheAddressIsDownloadedAgain) {
  struct Case {
    const char* what;
    const char* record;  // nullptr: none
  } cases[] = {
      {"no note", nullptr},
      {"an older address", "url=http://127.0.0.1:9/old/win10x64.gho\r\nlength=5\r\nvalidator=\r\n"},
      {"another length", "url=http://127.0.0.1:9/win10x64.gho\r\nlength=1048576\r\nvalidator=\r\n"},
  };
  engine_->startResult = 0;  // the task is enough: no wait
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteWhole(kImage, "image"));
    RemoveFileForce(std::string(kImage) + ".done");
    if (c.record) {
      ASSERT_TRUE(WriteWhole(std::string(kImage) + ".done", c.record));
    }
    engine_->creates = 0;
    WindowWatcher countdown([] { return IsWindowLoaded(kRestartCountdownDialog); });
    OnSystemListItemClick(1, 4);
    EXPECT_FALSE(countdown.Finish()) << c.what;
    EXPECT_EQ(engine_->creates, 1) << c.what;
    EXPECT_EQ(engine_->created, "http://127.0.0.1:9/win10x64.gho|win10x64.gho|C:\\vexlo-dlpage|||110") << c.what;
  }
}

TEST_F(DownloadPage, MissingImageAddressIsToldOnceAndCreatesNoTask) {
  struct Case {
    const char* entries;
  } cases[] = {{"[win10x64]\r\nname=Win10 64位\r\nhttp=\r\n"}, {"[win10x64]\r\nname=Win10 64位\r\n"}};
  for (const Case& c : cases) {
    WriteList(c.entries);
    MessageBoxAnswerer box(IDOK);
    OnSystemListItemClick(1, 4);
    ASSERT_TRUE(box.Finish()) << c.entries;
    EXPECT_EQ(box.Text(), kNoImageUrlMessage);
    EXPECT_EQ(box.Caption(), "信息：");
    EXPECT_EQ(engine_->creates, 0);
    EXPECT_EQ(BusyState, kBusyIdle);
    EXPECT_EQ(Page(), kDownloadPage);
    EXPECT_EQ(GetCaption(MainWindow::标签EX17), "Win10 64位");
    EXPECT_EQ(GetCaption(MainWindow::标签EX19), kImage);
  }
}

TEST_F(DownloadPage, TaskTheEngineDoesNotStartEndsWithoutAMessage) {
  engine_->startResult = 0;
  MessageBoxAnswerer box(IDOK);
  OnSystemListItemClick(1, 4);
  EXPECT_FALSE(box.Finish());
  EXPECT_EQ(engine_->creates, 1);
  EXPECT_EQ(engine_->created, "http://127.0.0.1:9/win10x64.gho|win10x64.gho|C:\\vexlo-dlpage|||110");
  EXPECT_EQ(engine_->startedTask, 77);
  EXPECT_EQ(CurrentTaskHandle, 77);
  EXPECT_EQ(BusyState, kBusyIdle);
  EXPECT_EQ(Page(), kDownloadPage);
  EXPECT_EQ(GetTimerInterval(MainWindow::时钟1), 0);
  EXPECT_TRUE(gSeen.empty());
}

TEST_F(DownloadPage, TicksShowTheProgressUntilCompleteThenTheCountdownOpens) {
  gScript = {
      {true},
      {false, "下载", "", "1.5GB", "768MB", 50.0f, "512.00KB/S", "0：25：36"},
      {false, "下载", "", "1.5GB", "1.49GB", 99.9f, "1.00MB/S", "0：0：2"},
      {false, "完成", "", "1.5GB", "1.5GB", 100.0f, "0B/S", "0：0：0"},
  };
  CountdownCanceller cancel;
  OnSystemListItemClick(1, 4);
  ASSERT_TRUE(cancel.Finish());
  const Seen expected[] = {
      {kBusyDownloading, "", "", "", "0.00%", "", 0, 1000},
      {kBusyDownloading, "1.5GB", "512.00KB/S", "768MB", "50.00%", "0：25：36", 50, 1000},
      {kBusyDownloading, "1.5GB", "1.00MB/S", "1.49GB", "99.90%", "0：0：2", 99, 1000},
      {kBusyDownloading, "1.5GB", "0B/S", "1.5GB", "100.00%", "0：0：0", 100, 0},
  };
  ASSERT_EQ(gSeen.size(), std::size(expected));
  for (size_t i = 0; i < gSeen.size(); ++i) {
    const Seen& s = gSeen[i];
    const Seen& e = expected[i];
    EXPECT_EQ(s.busy, e.busy) << i;
    EXPECT_EQ(s.total, e.total) << i;
    EXPECT_EQ(s.speed, e.speed) << i;
    EXPECT_EQ(s.done, e.done) << i;
    EXPECT_EQ(s.percent, e.percent) << i;
    EXPECT_EQ(s.remaining, e.remaining) << i;
    EXPECT_EQ(s.bar, e.bar) << i;
    EXPECT_EQ(s.interval, e.interval) << i;
  }
  EXPECT_EQ(engine_->queriedTask, 77);
  EXPECT_EQ(BusyState, kBusyIdle);
}

// An engine error or a stopped task is said so and never counted down.
TEST_F(DownloadPage, DownloadThatEndsUnfinishedIsShownAndNotInstalled) {
  struct Case {
    EngineReport last;
    const char* state;
    const char* error;
  } cases[] = {
      {{false, "错误", "任务超时", "1.5GB", "10MB", 0.6f}, "错误", "任务超时"},
      {{false, "暂停", "", "1.5GB", "10MB", 0.6f}, "暂停", ""},
  };
  for (const Case& c : cases) {
    gScript = {{false, "下载", "", "1.5GB", "5MB", 0.3f}, c.last};
    gRound = 0;
    gSeen.clear();
    WindowWatcher countdown([] { return IsWindowLoaded(kRestartCountdownDialog); });
    MessageBoxAnswerer box(IDOK);
    OnSystemListItemClick(1, 4);
    ASSERT_TRUE(box.Finish()) << c.state;
    EXPECT_FALSE(countdown.Finish()) << c.state;
    EXPECT_EQ(box.Text(), DownloadFailedMessage(c.state, c.error));
    EXPECT_EQ(gSeen.size(), 2u) << c.state;
    EXPECT_EQ(BusyState, kBusyIdle);
    EXPECT_EQ(Page(), kDownloadPage);
    EXPECT_EQ(GetTimerInterval(MainWindow::时钟1), 0);
    EXPECT_EQ(gRestarts, 0);
  }
}

// The timer stopped by something else than a final state (the window going
// at program end): no countdown, no message.
TEST_F(DownloadPage, WaitEndedWithoutAFinalStateOpensNothing) {
  gScript = {{false, "下载", "", "1.5GB", "5MB", 0.3f}};
  WindowWatcher countdown([] { return IsWindowLoaded(kRestartCountdownDialog); });
  MessageBoxAnswerer box(IDOK);
  OnSystemListItemClick(1, 4);
  EXPECT_FALSE(box.Finish());
  EXPECT_FALSE(countdown.Finish());
  EXPECT_EQ(gSeen.size(), 5u);
  EXPECT_EQ(BusyState, kBusyIdle);
  EXPECT_EQ(gRestarts, 0);
}

class CountdownDialog : public DownloadPage {
 protected:
  void SetUp() override {
    DownloadPage::SetUp();
    SelectedSystemName = "win10x64";
    SetCurrentPage(MainWindow::选择夹EX1, kDownloadPage);
  }
  void Open() {
    ASSERT_TRUE(LoadWindow(kRestartCountdownDialog));
    EXPECT_EQ(CountdownSeconds, 20);
    EXPECT_EQ(GetTimerInterval(RestartCountdownDialog::时钟1), 1000);
  }
};

const char kInstallLine[] = "ghost.exe -clone,mode=pload,src=1:3\\vexlo-dlpage\\win10x64.gho:1,dst=1:2 -fx -sure -rb";

TEST_F(CountdownDialog, TwentyOneTicksThenInstallsOnce) {
  WriteCompleteImage(kImage, "image");
  Open();
  for (int tick = 1; tick <= 20; ++tick) {
    OnCountdownTick();
    EXPECT_EQ(GetCaption(RestartCountdownDialog::按钮1), std::to_string(21 - tick) + "秒后自动重装");
  }
  EXPECT_FALSE(Exists("C:\\ghost.bat"));
  EXPECT_EQ(gRestarts, 0);
  OnCountdownTick();
  EXPECT_EQ(GetCaption(RestartCountdownDialog::按钮1), "0秒后自动重装");
  EXPECT_EQ(GetTimerInterval(RestartCountdownDialog::时钟1), 0);
  EXPECT_EQ(ReadWhole("C:\\ghost.bat"), kInstallLine);
  EXPECT_EQ(RebootRequest, kRebootRequestText);
  EXPECT_TRUE(Exists("C:\\rdos.ima"));
  EXPECT_EQ(gRestarts, 1);
  EXPECT_TRUE(IsWindowLoaded(kRestartCountdownDialog));  // still open when the restart begins
}

TEST_F(CountdownDialog, ReinstallNowInstallsAtOnceAndASecondClickIsIgnored) {
  WriteCompleteImage(kImage, "image");
  Open();
  gDuringRestart = [] { Click(RestartCountdownDialog::按钮1); };
  Click(RestartCountdownDialog::按钮1);
  EXPECT_EQ(GetTimerInterval(RestartCountdownDialog::时钟1), 0);
  EXPECT_EQ(ReadWhole("C:\\ghost.bat"), kInstallLine);
  EXPECT_EQ(gRestarts, 1);
  EXPECT_EQ(GetCaption(RestartCountdownDialog::按钮1), "立即重装");
}

// Only the image known complete for the list's address, under its own
// usable name, is installed.
TEST_F(CountdownDialog, InstallWithoutTheImageWritesNothingAndDoesNotRestart) {
  struct Case {
    const char* name;
    bool imagePresent;
    const char* recordedUrl;  // nullptr: no note
  } cases[] = {{"win10x64", false, nullptr},
               {"win 10", true, "http://127.0.0.1:9/win 10.gho"},
               {"win10x64", true, nullptr},
               {"win10x64", true, "http://127.0.0.1:9/old/win10x64.gho"}};
  for (const Case& c : cases) {
    SelectedSystemName = c.name;
    const std::string image = std::string(kFolder) + "\\" + c.name + ".gho";
    if (c.imagePresent && c.recordedUrl) {
      WriteCompleteImage(image, "image", c.recordedUrl);
    } else if (c.imagePresent) {
      ASSERT_TRUE(WriteWhole(image, "image"));
    }
    Open();
    MessageBoxAnswerer box(IDOK);
    Click(RestartCountdownDialog::按钮1);
    ASSERT_TRUE(box.Finish()) << c.name;
    EXPECT_EQ(box.Text(), kImageMissingMessage);
    EXPECT_FALSE(Exists("C:\\ghost.bat")) << c.name;
    EXPECT_FALSE(Exists("C:\\rdos.ima")) << c.name;
    EXPECT_EQ(RebootRequest, "") << c.name;
    EXPECT_EQ(gRestarts, 0) << c.name;
    DestroyUnit(kRestartCountdownDialog);
    Pump(50);
    RemoveFileForce(image);
    RemoveFileForce(image + ".done");
  }
}

// With "-1" in the install line Ghost would fail after the restart; with
// ghost.bat unwritten the restart would run its old line.
TEST_F(CountdownDialog, InstallRefusalsWriteNoBootEntryAndDoNotRestart) {
  const struct {
    const char* name;
    const char* systemDisk;
    const char* dataPartition;
    bool batchIsAFolder;
    const char* message;
  } cases[] = {
      {"system disk unknown", "-1", "3", false, kDiskNumbersUnknownMessage},
      {"data partition unknown", "1", "-1", false, kDiskNumbersUnknownMessage},
      {"numbers not read yet", "", "", false, kDiskNumbersUnknownMessage},
      {"ghost.bat cannot be written", "1", "3", true, kBatchWriteFailedMessage},
  };
  WriteCompleteImage(kImage, "image");
  for (const auto& c : cases) {
    SystemDiskNumber = c.systemDisk;
    DataPartitionNumber = c.dataPartition;
    if (c.batchIsAFolder) {
      ASSERT_TRUE(CreateDirectoryA("C:\\ghost.bat", nullptr));
    }
    Open();
    MessageBoxAnswerer box(IDOK);
    Click(RestartCountdownDialog::按钮1);
    ASSERT_TRUE(box.Finish()) << c.name;
    EXPECT_EQ(box.Text(), c.message) << c.name;
    EXPECT_EQ(ReadWhole("C:\\ghost.bat"), "") << c.name;  // absent, or the folder
    EXPECT_EQ(gRestarts, 0) << c.name;
    EXPECT_EQ(Exists("C:\\rdos.ima"), c.batchIsAFolder) << c.name;  // the boot files come before the batch
    DestroyUnit(kRestartCountdownDialog);
    Pump(50);
    RemoveDirectoryA("C:\\ghost.bat");
    RemoveFileForce("C:\\rdos.ima");
  }
}

TEST_F(CountdownDialog, CancelClosesAndReturnsToTheFirstPage) {
  WriteCompleteImage(kImage, "image");
  Open();
  OnCountdownTick();
  Click(RestartCountdownDialog::按钮2);
  Pump(100);
  EXPECT_FALSE(IsWindowLoaded(kRestartCountdownDialog));
  EXPECT_EQ(Page(), kWelcomePage);
  EXPECT_FALSE(Exists("C:\\ghost.bat"));
  EXPECT_EQ(RebootRequest, "");
  EXPECT_EQ(gRestarts, 0);
  EXPECT_TRUE(Exists(kImage));
}

}  // namespace
