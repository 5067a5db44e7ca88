// The main window's handlers in-process under Wine: the real window from its
// template, the real message boxes answered from a second thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "runtime/encoding.h"
#include "shell/navigation.h"
#include "shell/shell_seams.h"
#include "shell/startup.h"
#include "tests/support/message_box_answerer_win.h"
#include "tests/support/window_watcher_win.h"
#include "ui/ui.h"

namespace {

using namespace MainWindow;

// Both test openers append here, each with its own prefix, so comparing the whole list shows which
// opener ran, with what argument and how often.
std::vector<Text>& Opened() {
  static std::vector<Text> opened;
  return opened;
}

// Answers the pop-up menu of this process: keeps its items, then VK_ESCAPE
// alone cancels, n times VK_DOWN and VK_RETURN choose item n.
class PopupMenuAnswerer {
 public:
  explicit PopupMenuAnswerer(int item) : item_(item), watcher_([this] { return Answer(); }) {}
  // The watcher's thread fills items_, so Items() is read after this has returned.
  bool Finish() { return watcher_.Finish(); }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  bool Answer() {
    // #32768 is the system's window class for pop-up menus. Returning false reports that nothing
    // has been answered yet.
    HWND menuWindow = FindVisibleWindowOfClass(L"#32768");
    if (!menuWindow) return false;
    // The menu's thread runs its modal loop, so the send is served.
    auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    // The window of a menu that is still closing, or not yet filled, holds
    // no items; keys sent to it would be lost.
    if (!menu || GetMenuItemCount(menu) <= 0) return false;
    // Positions rather than command numbers address the items, so the list comes out in the order
    // shown. The buffer takes 63 characters and the terminator; a longer text is cut.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
      items_.push_back(WideToGbk(text));
    }
    // Posted rather than sent, because the menu's modal loop takes its keys from the message queue
    // of its thread, in the order they were posted.
    auto key = [&](WPARAM k) { PostMessageW(menuWindow, WM_KEYDOWN, k, 0); };
    if (item_ == 0) {
      key(VK_ESCAPE);
    } else {
      // A menu just opened has no item highlighted, so the first VK_DOWN lands on item 1. Item 2
      // therefore takes two VK_DOWN and then VK_RETURN.
      for (int i = 0; i < item_; ++i) key(VK_DOWN);
      key(VK_RETURN);
    }
    return true;
  }
  int item_;
  std::vector<std::string> items_;
  // Last, so that it is built after item_ and items_, which Answer() uses from the watcher's
  // thread, and destroyed before them.
  WindowWatcher watcher_;
};

// Opens the tray menu as the user's right click does and chooses item (0:
// cancels); the items it showed. The test programs share one display, so
// another program's window taking the focus can close the menu before it
// is answered: then it is opened again, a few times at most.
std::vector<std::string> ChooseFromTrayMenu(int item, bool* answered) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    // Made before the event, since the menu's modal loop holds this thread until the menu closes.
    // An attempt that ends unanswered has posted no keys, so trying again cannot choose an item
    // twice.
    PopupMenuAnswerer menu(item);
    OnTrayIconEvent(3);
    if (menu.Finish()) {
      *answered = true;
      return menu.Items();
    }
  }
  *answered = false;
  // Five attempts went unanswered. The empty list would look like a menu without items, so callers
  // test answered first.
  return {};
}

// Closes a dialog once it is loaded, by its close request (WM_CLOSE), as the
// user's close button does.
bool CloseWhenLoaded(int window) {
  HWND h = reinterpret_cast<HWND>(NativeWindowHandle(window));
  // Posted, so the watcher's thread does not wait for the dialog to close. True means that the
  // request is on its way, not that the dialog is gone.
  if (h) PostMessageW(h, WM_CLOSE, 0, 0);
  return h != nullptr;
}

// One main window serves the whole suite. SetUp resets the busy state, the server address, the
// record of opened pages and the window's visibility; pages, looks, captions and DataFolder carry
// over, so a test that depends on them sets them itself.
class MainWindowHandlers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    // Comes before the Created binding below, which has to take the place of the program's own,
    // and both come before LoadWindow, which would raise the event.
    RegisterProgramHandlers();
    // The created event (version check, initialisation thread) is left out
    // of these tests.
    BindEvent(WindowUnit(kMainWindow), EventKind::Created, [](const EventArgs&) { return 0; });
    // With both openers replaced, a click leaves an entry in Opened() instead of starting a
    // browser or a folder window.
    SetPageOpenerForTesting([](const Text& url) { Opened().push_back("page " + url); });
    SetFolderOpenerForTesting([](const Text& folder) { Opened().push_back("folder " + folder); });
    ASSERT_TRUE(LoadWindow(kMainWindow));
  }
  void SetUp() override {
    BusyState = kBusyIdle;
    // A test that sets no address of its own expects this one, as the tray menu's site item does.
    ServerBaseUrl = "http://127.0.0.1:9";
    Opened().clear();
    // An earlier test may have left the window hidden in the tray.
    ShowMainWindow();
  }
  // Runs after a failed ASSERT too, so a busy state set by one test does not reach the next.
  void TearDown() override { BusyState = kBusyIdle; }

  static int Page() { return GetCurrentPage(选择夹EX1); }
  static int Look(UnitRef u) { return static_cast<int>(GetIntProperty(u, kPropSelectedLook)); }
  static bool Visible() { return GetBoolProperty(WindowUnit(kMainWindow), kPropVisible); }
  static int Placement() { return static_cast<int>(GetIntProperty(WindowUnit(kMainWindow), kPropPlacement)); }
};

// The idle state alone lets the click through. While checking, it is dropped without a word: page
// and looks stay as they were and no box appears. While downloading, they stay too, but the
// message box says why.
TEST_F(MainWindowHandlers, ReinstallNavigationObeysTheBusyGuard) {
  struct Case {
    int busy;
    bool message;  // "正在下载系统，无法操作！" shown
    int page;      // page after the click, starting from page 6
    int look3;     // selected look of 图片按钮EX3 afterwards
  } cases[] = {
      {kBusyIdle, false, kWelcomePage, 1},
      {kBusyChecking, false, kBackupEnvCheckPage, 0},
      {kBusyDownloading, true, kBackupEnvCheckPage, 0},
  };
  for (const Case& c : cases) {
    // Every round starts from the state opposite to a successful click, so a click that proceeds
    // changes the page and both looks, and nothing is left over from the round before.
    SetCurrentPage(选择夹EX1, kBackupEnvCheckPage);
    SetSelectedLook(图片按钮EX3_一键重装系统, 0);
    SetSelectedLook(图片按钮EX4_一键备份还原, 1);
    BusyState = c.busy;
    // Must exist before the click: a message box would hold this thread until someone presses its
    // button.
    MessageBoxAnswerer answer(IDOK);
    OnReinstallNavClick();
    EXPECT_EQ(answer.Finish(), c.message) << "BusyState " << c.busy;
    if (c.message) {
      EXPECT_EQ(answer.Caption(), "信息：") << "BusyState " << c.busy;
      EXPECT_EQ(answer.Text(), "正在下载系统，无法操作！") << "BusyState " << c.busy;
    }
    EXPECT_EQ(Page(), c.page) << "BusyState " << c.busy;
    EXPECT_EQ(Look(图片按钮EX3_一键重装系统), c.look3) << "BusyState " << c.busy;
    // The two buttons swap: look3 of 1 expects 0 here, and look3 of 0 expects the 1 set before the
    // click.
    EXPECT_EQ(Look(图片按钮EX4_一键备份还原), c.look3 ? 0 : 1) << "BusyState " << c.busy;
  }
}

// Going back to the welcome page must only turn the page; the caption and the progress of 100 set
// here have to survive it.
TEST_F(MainWindowHandlers, ReinstallNavigationKeepsTheCheckResults) {
  SetCurrentPage(选择夹EX1, kEnvCheckPage);
  SetCaption(标签EX1, "硬件检测已通过.");
  SetProgress(进度条EX1, 100);
  OnReinstallNavClick();
  EXPECT_EQ(Page(), kWelcomePage);
  EXPECT_EQ(GetCaption(标签EX1), "硬件检测已通过.");
  EXPECT_EQ(GetIntProperty(进度条EX1, kPropPosition), 100);
}

TEST_F(MainWindowHandlers, EveryWebLinkOpensTheServerAddress) {
  struct Case {
    const char* name;
    void (*click)();
  } cases[] = {
      {"官网", OnSiteButtonClick},
      {"意见反馈", OnFeedbackButtonClick},
      {"使用帮助", OnHelpButtonClick},
      {"访问Tevrosk官网", OnVisitSiteMenuClick},
      {"一键分享", [] { OnShareLabelClick(3, 4); }},
      {"新手教程", [] { OnTutorialLabelClick(3, 4); }},
  };
  // Differs from the address of SetUp, so a link passes only if it uses the value ServerBaseUrl
  // holds at the click.
  ServerBaseUrl = "http://127.0.0.1:47180";
  for (const Case& c : cases) {
    Opened().clear();
    const int page = Page();
    c.click();
    // Comparing with a list of one entry also catches a click that opens the page twice.
    EXPECT_EQ(Opened(), std::vector<Text>{"page http://127.0.0.1:47180"}) << c.name;
    EXPECT_EQ(Page(), page) << c.name << ": a link changes no page";
  }
}

TEST_F(MainWindowHandlers, DataFolderLabelOpensTheFolder) {
  DataFolder = "E:\\VEXLO";
  OpenDataFolder(1, 2);
  EXPECT_EQ(Opened(), std::vector<Text>{"folder E:\\VEXLO"});
}

TEST_F(MainWindowHandlers, TrayMenuHasThreeItemsAndTheSiteItemOpensTheSite) {
  struct Case {
    int item;  // 0: cancel
    std::vector<Text> opened;
  } cases[] = {{0, {}}, {2, {"page http://127.0.0.1:9"}}};
  for (const Case& c : cases) {
    Opened().clear();
    bool answered = false;
    std::vector<std::string> items = ChooseFromTrayMenu(c.item, &answered);
    ASSERT_TRUE(answered) << "item " << c.item;
    EXPECT_EQ(items, (std::vector<std::string>{"显示主界面", "访问Tevrosk官网", "退出程序"}));
    EXPECT_EQ(Opened(), c.opened) << "item " << c.item;
  }
}

TEST_F(MainWindowHandlers, TrayMenuShowItemBringsTheWindowBack) {
  OnSkinCaptionButtonClick(1);
  // Without a hidden window to start from, the checks at the end would pass even if the menu item
  // did nothing.
  ASSERT_FALSE(Visible());
  bool answered = false;
  ChooseFromTrayMenu(1, &answered);
  ASSERT_TRUE(answered);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(Placement(), 1);
}

TEST_F(MainWindowHandlers, DialogOpenersShowTheirDialogModally) {
  struct Case {
    const char* name;
    int window;
    void (*open)();
    UnitRef probe;       // a label its created handler fills ({0, 0}: none looked at)
    const char* starts;  // how that caption starts
  } cases[] = {
      {"SystemRestoreDialog", kSystemRestoreDialog, OpenSystemRestoreDialog, {0, 0}, ""},
      {"DataRestoreDialog", kDataRestoreDialog, OpenDataRestoreDialog, {0, 0}, ""},
      {"SystemBackupConfirmDialog", kSystemBackupConfirmDialog, OpenSystemBackupConfirmDialog,
       SystemBackupConfirmDialog::标签1, "即将把C盘（"},
  };
  for (const Case& c : cases) {
    Text caption;
    // The opener does not return while its dialog is up, so the closing has to come from the
    // watcher's thread. That thread also writes caption, which is why caption is compared only
    // after Finish().
    WindowWatcher closer([&] {
      if (!NativeWindowHandle(c.window)) return false;
      if (c.probe.window) caption = GetCaption(c.probe);
      return CloseWhenLoaded(c.window);
    });
    c.open();  // returns once the dialog is gone
    EXPECT_TRUE(closer.Finish()) << c.name;
    EXPECT_FALSE(IsWindowLoaded(c.window)) << c.name;
    // Compares as many bytes as starts has. For the two rows without a probe that is zero bytes,
    // so the check passes trivially.
    EXPECT_EQ(caption.substr(0, std::strlen(c.starts)), c.starts) << c.name << ": its created handler is bound";
  }
}

TEST_F(MainWindowHandlers, CheckPassedNextShowsTheTiles) {
  SetCurrentPage(选择夹EX1, kBackupEnvCheckPage);
  OnCheckPassedNextClick();
  EXPECT_EQ(Page(), kBackupRestorePage);
}

TEST_F(MainWindowHandlers, CloseQuestionDuringDownload) {
  struct Case {
    int button;
    bool closes;
  } cases[] = {{IDCANCEL, false}, {IDOK, true}};
  for (const Case& c : cases) {
    BusyState = kBusyDownloading;
    MessageBoxAnswerer answer(c.button);
    // During a download the handler returns the answer: true lets the window close, false keeps
    // it. OK in the other states ends the process inside the handler, which needs the exit test
    // below.
    bool closes = OnMainWindowQueryClose();
    ASSERT_TRUE(answer.Finish()) << "button " << c.button;
    EXPECT_EQ(answer.Caption(), "提示") << "button " << c.button;
    EXPECT_EQ(answer.Text(), "正在下载系统中，关闭程序将会中断下载！") << "button " << c.button;
    EXPECT_EQ(closes, c.closes) << "button " << c.button;
  }
}

TEST_F(MainWindowHandlers, CloseQuestionWhenNotDownloadingCancel) {
  for (int busy : {kBusyIdle, kBusyChecking}) {
    BusyState = busy;
    MessageBoxAnswerer answer(IDCANCEL);
    EXPECT_FALSE(OnMainWindowQueryClose()) << "BusyState " << busy;
    ASSERT_TRUE(answer.Finish()) << "BusyState " << busy;
    EXPECT_EQ(answer.Caption(), "提示") << "BusyState " << busy;
    EXPECT_EQ(answer.Text(), "是否关闭Tevrosk一键重装系统！") << "BusyState " << busy;
  }
}

TEST_F(MainWindowHandlers, CloseQuestionWhenNotDownloadingOkEndsTheProgram) {
  BusyState = kBusyChecking;
  // The statement runs in a child process, so the exit does not end the test program. The answerer
  // is made inside it because its thread has to live in that child. The empty pattern accepts any
  // error output.
  EXPECT_EXIT(
      {
        MessageBoxAnswerer answer(IDOK);
        OnMainWindowQueryClose();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(MainWindowHandlers, HideToTrayAndBack) {
  struct Case {
    const char* way;
    void (*bringBack)();
  } cases[] = {
      {"left button up", [] { OnTrayIconEvent(1); }},
      {"double click", [] { OnTrayIconEvent(2); }},
      {"显示主界面", [] { ShowMainWindow(); }},
  };
  for (const Case& c : cases) {
    OnSkinCaptionButtonClick(1);
    EXPECT_FALSE(Visible()) << c.way;
    EXPECT_EQ(Placement(), 2) << c.way;
    // Sent while the window is hidden, where a kind wrongly taken as a request to show it would be
    // noticed.
    OnTrayIconEvent(0);
    OnTrayIconEvent(4);
    EXPECT_FALSE(Visible()) << c.way << ": kinds 0 and 4 do nothing";
    c.bringBack();
    EXPECT_TRUE(Visible()) << c.way;
    EXPECT_EQ(Placement(), 1) << c.way;
  }
}

TEST_F(MainWindowHandlers, OtherCaptionButtonsDoNotHide) {
  OnSkinCaptionButtonClick(2);
  OnSkinCaptionButtonClick(3);
  EXPECT_TRUE(Visible());
}

}  // namespace

namespace {

// A manual-reset event, initially unset: once set it stays set, so a worker that reaches its wait
// late still passes. It also stays set for a later run, hence the ResetEvent at the start of the
// test.
HANDLE WorkerGate() {
  static HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return gate;
}
std::atomic<bool> gOtherCopyRuns{false};

TEST(CountedWorkers, TheEndWaitsForEveryWorkerAndForThoseCountedElsewhere) {
  ResetEvent(WorkerGate());
  ASSERT_TRUE(StartCountedWorker([] { WaitForSingleObject(WorkerGate(), INFINITE); }));
  // A limit of 0 asks for the present state without waiting; the worker cannot have ended, as the
  // gate is still closed.
  EXPECT_FALSE(WaitForCountedWorkers(0)) << "a counted worker runs";
  SetEvent(WorkerGate());
  EXPECT_TRUE(WaitForCountedWorkers(60000));

  gOtherCopyRuns = true;
  auto other = [] { return gOtherCopyRuns.load(); };
  // The test's own worker has ended by now, so only the predicate can hold the wait back. Once it
  // gives false, the same call succeeds.
  EXPECT_FALSE(WaitForCountedWorkers(0, other)) << "a worker counted elsewhere runs";
  gOtherCopyRuns = false;
  EXPECT_TRUE(WaitForCountedWorkers(0, other));
}

}  // namespace
