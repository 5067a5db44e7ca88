// The data dialogs under Wine on mapped drives: D: holds the user's
// folders, E: the data partition. The dialogs are driven as the user
// drives them: tick boxes, a click on the start button, close requests and
// OK in the end message.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "program_state/program_values.h"
#include "tests/support/message_box_answerer_win.h"
#include "tests/support/ui_test_drive_win.h"
#include "tests/support/window_watcher_win.h"
#include "ui/ui.h"
#include "userdata/data_dialog_rules.h"
#include "userdata/data_dialogs.h"
#include "userdata/tests/copy_worker_fixture_win.h"
#include "userdata/tests/tree_fixture_win.h"
#include "userdata/userdata_seams.h"

namespace {

// Destroyed, not only closing (a closing window cannot be loaded again).
bool Gone(HWND h) { return !IsWindow(h); }
void RequestClose(int window) { SendMessageW(reinterpret_cast<HWND>(NativeWindowHandle(window)), WM_CLOSE, 0, 0); }

struct DialogUnits {
  int window;
  UnitRef boxes[3];
  UnitRef start, status, bar, percentage;
};
#define DIALOG_UNITS(D) \
  { D::kId, {D::选择框1, D::选择框2, D::选择框3}, D::按钮1, D::透明标签2, D::进度条1, D::透明标签1 }
const DialogUnits kBackup = DIALOG_UNITS(DataBackupDialog);
const DialogUnits kRestore = DIALOG_UNITS(DataRestoreDialog);

struct Ending {
  std::string status, percentage, message;
  bool ownedByDialog = false, startDisabled = false;
  bool closedAfterOk = false;
};

class DataDialogs : public ScriptedCopyTest {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    RegisterDataDialogHandlers();
  }

  // Opens the dialog, ticks the boxes, presses start and, once the end
  // message shows, reads the dialog and presses OK.
  static Ending Run(const DialogUnits& d, const char* ticks) {
    Ending e;
    EXPECT_TRUE(LoadWindow(d.window));
    for (int k = 0; k < 3; ++k) SetTickState(d.boxes[k], ticks[k] == '1');
    HWND dialog = Hwnd(d.window);
    // The end message is shown by the windows' thread, this test's: the
    // user is a thread of its own, reading the dialog behind the box.
    WindowWatcher user([&] {
      HWND box = MessageBoxWindow();
      if (!box || MessageTextOf(box).empty()) return false;
      e.status = GetCaption(d.status);
      e.percentage = GetCaption(d.percentage);
      e.message = MessageTextOf(box);
      // The box may show a moment before it is activated.
      for (int i = 0; i < 500 && GetLastActivePopup(dialog) != box; ++i) Sleep(10);
      e.ownedByDialog = GetWindow(box, GW_OWNER) == dialog && GetLastActivePopup(dialog) == box;
      e.startDisabled = !IsWindowEnabled(Control(d.start));
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return true;
    });
    Click(d.start);
    e.closedAfterOk = PumpUntil([&] { return Gone(dialog) && !DataDialogCopyRunning(); });
    if (!user.Finish()) ADD_FAILURE() << "no end message";
    return e;
  }
};

const std::string kB = "E:\\V\\备份资料\\";

TEST_F(DataDialogs, EndStatusAndMessageTellWhatWasCopied) {
  struct Case {
    const char* name;
    const DialogUnits* dialog;
    std::vector<std::pair<std::string, std::string>> before;  // files made first
    const char* dataFolder;
    const char* ticks;
    const char* status;
    const char* percentage;
    const char* message;
    std::vector<std::pair<std::string, std::string>> after;  // "<missing>": not there
  };
  const std::vector<Case> cases = {
      {"backup, nothing ticked",
       &kBackup,
       {{"D:\\U1\\a.txt", "a"}},
       "E:\\V",
       "000",
       "备份完成",
       "0%",
       "资料备份完成",
       {{kB + "我的文档\\a.txt", "<missing>"}}},
      {"backup of all three, Favorites empty",
       &kBackup,
       {{"D:\\U1\\a.txt", "a"}, {"D:\\U3\\c\\d.txt", "d"}},
       "E:\\V",
       "111",
       "备份完成",
       "100.00%",
       "资料备份完成",
       {{kB + "我的文档\\a.txt", "a"}, {kB + "系统桌面\\c\\d.txt", "d"}}},
      {"backup with a file the system refuses",
       &kBackup,
       {{"D:\\U1\\a.txt", "a"}, {"D:\\U1\\bad.txt", "x"}},
       "E:\\V",
       "100",
       "备份未完成",
       "100.00%",
       "资料备份未完成：\r\n我的文档有 1 个文件未能备份",
       {{kB + "我的文档\\a.txt", "a"}, {kB + "我的文档\\bad.txt", "<missing>"}}},
      {"backup without a data folder",
       &kBackup,
       {{"D:\\U1\\a.txt", "a"}},
       "",
       "100",
       "备份未完成",
       "100.00%",
       "资料备份未完成：\r\n我的文档有 1 个文件未能备份",
       {{"D:\\备份资料\\我的文档\\a.txt", "<missing>"}, {"E:\\备份资料\\我的文档\\a.txt", "<missing>"}}},
      {"restore into a fresh profile",
       &kRestore,
       {{kB + "我的文档\\a.txt", "a"}, {kB + "我的收藏夹\\f.url", "f"}},
       "E:\\V",
       "110",
       "恢复完成",
       "100.00%",
       "恢复备份完成",
       {{"D:\\U1\\a.txt", "a"}, {"D:\\U2\\f.url", "f"}}},
      {"restore whose Favorites backup is missing",
       &kRestore,
       {{kB + "我的文档\\a.txt", "a"}, {"D:\\U2\\mine.url", "mine"}},
       "E:\\V",
       "110",
       "恢复未完成",
       "100.00%",
       "资料恢复未完成：\r\n没有找到收藏夹的备份，未恢复",
       {{"D:\\U1\\a.txt", "a"}, {"D:\\U2\\mine.url", "mine"}}},
      {"restore without a data folder",
       &kRestore,
       {{"D:\\U3\\mine.txt", "mine"}},
       "",
       "001",
       "恢复未完成",
       "0%",
       "资料恢复未完成：\r\n没有找到桌面文件的备份，未恢复",
       {{"D:\\U3\\mine.txt", "mine"}}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const auto& f : c.before) ASSERT_TRUE(Put(f.first, f.second)) << c.name;
    DataFolder = c.dataFolder;
    Ending e = Run(*c.dialog, c.ticks);
    EXPECT_EQ(e.status, c.status) << c.name;
    EXPECT_EQ(e.percentage, c.percentage) << c.name;
    EXPECT_EQ(e.message, c.message) << c.name;
    EXPECT_TRUE(e.ownedByDialog) << c.name << ": the box stays in front of the dialog that waits for it";
    EXPECT_TRUE(e.startDisabled) << c.name << ": the start button looked usable behind the box";
    EXPECT_TRUE(e.closedAfterOk) << c.name;
    ExpectFiles(c.after, c.name);
  }
}

// While the worker runs, up to its last step, a second press starts no
// second copy and a close request leaves the dialog to its worker, saying
// why while the copy runs and silently behind the end message (the box in
// front is the answer); idle, the close request closes at once. A box
// ticked during the copy of an earlier folder counts.
TEST_F(DataDialogs, OneWorkerAndNoCloseUnderIt) {
  for (const DialogUnits* d : {&kBackup, &kRestore}) {
    SetUp();
    const bool backup = d == &kBackup;
    ASSERT_TRUE(LoadWindow(d->window));
    HWND idle = Hwnd(d->window);
    RequestClose(d->window);
    EXPECT_TRUE(PumpUntil([&] { return Gone(idle); })) << "idle close";

    for (const char* f : {"1.txt", "2.txt", "3.txt"}) {
      ASSERT_TRUE(Put(std::string(backup ? "D:\\U1\\" : kB + "我的文档\\") + f, f));
    }
    ASSERT_TRUE(Put(backup ? "D:\\U3\\late.txt" : kB + "系统桌面\\late.txt", "late"));
    ASSERT_TRUE(LoadWindow(d->window));
    HWND dialog = Hwnd(d->window);
    SetTickState(d->boxes[0], 1);
    ResetEvent(gRelease);
    ResetEvent(gEntered);
    gHold = true;
    Click(d->start);
    ASSERT_TRUE(PumpUntil([] { return WaitForSingleObject(gEntered, 0) == WAIT_OBJECT_0; }));
    EXPECT_TRUE(DataDialogCopyRunning());
    if (backup) {
      OnStartDataBackupClick();
    } else {
      OnStartDataRestoreClick();
    }
    {
      MessageBoxAnswerer user(IDOK);
      RequestClose(d->window);
      EXPECT_TRUE(user.Finish());
      EXPECT_EQ(user.Text(), backup ? kBackupCloseRefusedText : kRestoreCloseRefusedText);
    }
    EXPECT_TRUE(IsWindowLoaded(d->window)) << "closed while copying";
    SetTickState(d->boxes[2], 1);

    bool loadedBehindEnd = false;
    WindowWatcher user([&] {
      HWND box = MessageBoxWindow();
      if (!box || MessageTextOf(box).empty()) return false;
      Click(d->start);
      RequestClose(d->window);  // a refusal's box here would hold this send
      loadedBehindEnd = IsWindowLoaded(d->window);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return true;
    });
    gHold = false;
    SetEvent(gRelease);
    EXPECT_TRUE(PumpUntil([&] { return Gone(dialog) && !DataDialogCopyRunning(); }));
    EXPECT_TRUE(user.Finish()) << "the end message showed";
    EXPECT_TRUE(loadedBehindEnd) << "closed behind the end message";
    PumpOnce();
    EXPECT_EQ(MessageBoxWindow(), nullptr) << "a second worker ended";
    EXPECT_EQ(gCopies.load(), 4);
    EXPECT_EQ(Get(backup ? kB + "系统桌面\\late.txt" : "D:\\U3\\late.txt"), "late");
  }
}

}  // namespace
