// The pre-install backup page under Wine on mapped drives: D: holds the
// user's folders, E: the data partition. MainWindow is loaded bare (no
// shell handlers); the page's handlers are called as its buttons would.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "catalogue/system_list.h"
#include "program_state/page_links.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "catalogue/system_list_page.h"
#include "tests/support/message_box_answerer_win.h"
#include "ui/ui.h"
#include "userdata/prebackup_page.h"
#include "userdata/tests/copy_worker_fixture_win.h"
#include "userdata/tests/tree_fixture_win.h"
#include "userdata/userdata_seams.h"

namespace {

using namespace MainWindow;

const UnitRef kBoxes[3] = {选择框EX1, 选择框EX2, 选择框EX3};
const std::string kB = "E:\\V\\备份资料\\";

bool Disabled(UnitRef u) { return GetBoolProperty(u, 14); }
// The worker has ended (LoadSystemList included).
bool WorkerEnded() { return WaitForCountedWorkers(0); }

class PrebackupPage : public ScriptedCopyTest {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    RegisterPreInstallBackupHandlers();
    BindSystemListLoad(LoadSystemList);  // as the shell binds it
  }
  void SetUp() override {
    ScriptedCopyTest::SetUp();
    // Refused at once: the list load fails and says so in 标签EX15.
    ServerBaseUrl = "http://127.0.0.1:9";
    if (!IsWindowLoaded(kMainWindow)) {
      ASSERT_TRUE(LoadWindow(kMainWindow));
    }
    SetCaption(标签EX15, "");
    OpenDataBackupPage();
  }
};

TEST_F(PrebackupPage, OpeningResetsThePage) {
  for (UnitRef box : kBoxes) SetTickState(box, 1);
  SetCaption(标签EX13, "当前我的文档备份3/3");
  SetCaption(标签EX14, "100.00%");
  SetProgress(进度条EX4, 100);
  SetCurrentPage(选择夹EX1, kEnvCheckPage);
  BusyState = 0;
  DataFolder = "F:\\VEXLO";
  OpenDataBackupPage();
  EXPECT_EQ(GetCurrentPage(选择夹EX1), kDataBackupPage);
  EXPECT_EQ(GetCaption(标签EX12), "F:\\VEXLO\\备份资料");
  EXPECT_EQ(GetCaption(标签EX14), "0%");
  EXPECT_EQ(GetIntProperty(进度条EX4, kPropPosition), 0);
  EXPECT_EQ(GetCaption(标签EX13), "准备备份...");
  for (UnitRef box : kBoxes) EXPECT_EQ(GetTickState(box), 0);
  EXPECT_EQ(BusyState.load(), 0);
  EXPECT_FALSE(Disabled(图片按钮EX7));
}

// A run with losses asks whether to go on without the files (Yes: on to
// the list) or stay on the page (No).
TEST_F(PrebackupPage, RunEndsOnTheListWhenEverythingWasCopiedOrTheUserGoesOn) {
  const std::string question = "\r\n\r\n是否不备份这些文件，继续下一步？\r\n选“否”则留在本页，处理后可重新备份。";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;  // files made first
    const char* dataFolder;
    const char* ticks;
    int answer;          // the button pressed in the question; 0: no question
    bool onList;         // else the page stays
    const char* status;  // the status line at the end
    std::string message;
    std::vector<std::pair<std::string, std::string>> after;  // "<missing>": not there
  };
  const std::vector<Case> cases = {
      {"nothing ticked",
       {{"D:\\U1\\a.txt", "a"}},
       "E:\\V",
       "000",
       0,
       true,
       "准备备份...",
       "",
       {{"E:\\V\\备份资料", "<missing>"}}},
      {"all three, Favorites empty",
       {{"D:\\U1\\a.txt", "a"}, {"D:\\U1\\b.txt", "b"}, {"D:\\U3\\c\\d.txt", "d"}},
       "E:\\V",
       "111",
       0,
       true,
       "当前系统桌面备份1/1",
       "",
       {{kB + "我的文档\\a.txt", "a"}, {kB + "我的文档\\b.txt", "b"}, {kB + "系统桌面\\c\\d.txt", "d"}}},
      {"again over an earlier backup",
       {{"D:\\U1\\a.txt", "new"}, {kB + "我的文档\\a.txt", "old"}, {kB + "我的文档\\kept.txt", "kept"}},
       "E:\\V",
       "100",
       0,
       true,
       "当前我的文档备份1/1",
       "",
       {{kB + "我的文档\\a.txt", "new"}, {kB + "我的文档\\kept.txt", "kept"}}},
      {"a file the system refuses: stay",
       {{"D:\\U1\\a.txt", "a"}, {"D:\\U1\\bad.txt", "x"}, {"D:\\U2\\f.url", "f"}},
       "E:\\V",
       "110",
       IDNO,
       false,
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 1 个文件未能备份" + question,
       {{kB + "我的文档\\a.txt", "a"}, {kB + "我的文档\\bad.txt", "<missing>"}, {kB + "我的收藏夹\\f.url", "f"}}},
      {"a file the system refuses: go on without it",
       {{"D:\\U1\\a.txt", "a"}, {"D:\\U1\\bad.txt", "x"}},
       "E:\\V",
       "100",
       IDYES,
       true,
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 1 个文件未能备份" + question,
       {{kB + "我的文档\\a.txt", "a"}, {kB + "我的文档\\bad.txt", "<missing>"}}},
      {"no data folder",
       {{"D:\\U1\\a.txt", "a"}},
       "",
       "100",
       IDNO,
       false,
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 1 个文件未能备份" + question,
       {{"D:\\备份资料\\我的文档\\a.txt", "<missing>"}, {"E:\\备份资料\\我的文档\\a.txt", "<missing>"}}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const auto& f : c.before) ASSERT_TRUE(Put(f.first, f.second)) << c.name;
    DataFolder = c.dataFolder;
    for (int k = 0; k < 3; ++k) SetTickState(kBoxes[k], c.ticks[k] == '1');
    bool disabledBehind = false;
    int busyBehind = -1;
    MessageBoxAnswerer answerer(c.answer ? c.answer : IDOK, MessageBoxAnswerer::kNextBox, [&] {
      disabledBehind = Disabled(图片按钮EX7);
      busyBehind = BusyState.load();
    });
    OnBackupAndNextClick();
    ASSERT_TRUE(PumpUntil(WorkerEnded)) << c.name;
    PumpOnce();
    EXPECT_EQ(answerer.Finish(), c.answer != 0) << c.name;
    EXPECT_EQ(answerer.Text(), c.message) << c.name;
    if (c.answer) {
      EXPECT_TRUE(disabledBehind) << c.name << ": enabled behind the question";
      EXPECT_EQ(busyBehind, 1) << c.name;
    }
    EXPECT_EQ(GetCurrentPage(选择夹EX1), c.onList ? kSystemListPage : kDataBackupPage) << c.name;
    // The list was loaded (and failed against the refusing server) only
    // when the run went on to it.
    EXPECT_EQ(GetCaption(标签EX15), c.onList ? kSystemListFailureText : "") << c.name;
    EXPECT_EQ(GetCaption(标签EX13), c.status) << c.name;
    EXPECT_FALSE(Disabled(图片按钮EX7)) << c.name;
    EXPECT_EQ(BusyState.load(), 0) << c.name;
    EXPECT_FALSE(PreInstallBackupRunning()) << c.name;
    ExpectFiles(c.after, c.name);
  }
}

// While the copy runs a second click starts no second worker, the program's
// end would wait for it, and a box ticked during an earlier folder counts.
// Once the window is closing the worker begins no further folder, shows no
// warning and does not load the list.
TEST_F(PrebackupPage, OneWorkerAndNoneAfterTheWindowGoes) {
  for (bool closeDuringCopy : {false, true}) {
    SetUp();
    for (const char* f : {"1.txt", "2.txt", "bad.txt"}) ASSERT_TRUE(Put(std::string("D:\\U1\\") + f, f));
    ASSERT_TRUE(Put("D:\\U3\\late.txt", "late"));
    SetTickState(kBoxes[0], 1);
    ResetEvent(gRelease);
    ResetEvent(gEntered);
    gHold = true;
    OnBackupAndNextClick();
    ASSERT_TRUE(PumpUntil([] { return WaitForSingleObject(gEntered, 0) == WAIT_OBJECT_0; }));
    EXPECT_TRUE(PreInstallBackupRunning());
    EXPECT_FALSE(WorkerEnded()) << "not counted";
    EXPECT_EQ(BusyState.load(), 1);
    EXPECT_TRUE(Disabled(图片按钮EX7));
    OnBackupAndNextClick();
    SetTickState(kBoxes[2], 1);
    if (closeDuringCopy) DestroyUnit(kMainWindow);
    // The question is shown by the windows' thread, this test's: the user
    // is a thread of its own.
    MessageBoxAnswerer user(IDNO);
    gHold = false;
    SetEvent(gRelease);

    ASSERT_TRUE(PumpUntil(WorkerEnded));
    const bool warned = user.Finish();
    PumpOnce();
    EXPECT_NE(warned, closeDuringCopy);
    EXPECT_EQ(BusyState.load(), 0);
    EXPECT_FALSE(PreInstallBackupRunning());
    EXPECT_EQ(gCopies.load(), closeDuringCopy ? 2 : 3) << closeDuringCopy;
    EXPECT_EQ(There(kB + "系统桌面\\late.txt"), !closeDuringCopy);
    if (closeDuringCopy) {
      EXPECT_FALSE(IsWindowLoaded(kMainWindow));
      ASSERT_TRUE(PumpUntil([] { return NativeWindowHandle(kMainWindow) == 0; }));
    } else {
      EXPECT_EQ(GetCaption(标签EX13), "备份未完成");
    }
  }
}

}  // namespace
