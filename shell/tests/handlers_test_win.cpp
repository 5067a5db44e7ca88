// The main window's handlers in-process under Wine: the real window from its
// template, the real message boxes answered from a second thread.
#include <gtest/gtest.h>

#include "shell/navigation.h"
#include "shell/program_values.h"
#include "shell/startup.h"
#include "shell/tests/message_box_answerer_win.h"
#include "ui/ui.h"

namespace {

using namespace MainWindow;

class MainWindowHandlers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    ASSERT_TRUE(LoadWindow(kMainWindow));
  }
  void SetUp() override {
    BusyState = kBusyIdle;
    ServerBaseUrl = "http://127.0.0.1:9";
    ShowMainWindow();
  }
  void TearDown() override { BusyState = kBusyIdle; }

  static int Page() { return GetCurrentPage(选择夹EX1); }
  static int Look(UnitRef u) { return static_cast<int>(GetIntProperty(u, kPropSelectedLook)); }
  static bool Visible() { return GetBoolProperty(WindowUnit(kMainWindow), kPropVisible); }
  static int Placement() { return static_cast<int>(GetIntProperty(WindowUnit(kMainWindow), kPropPlacement)); }
};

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
    SetCurrentPage(选择夹EX1, kBackupEnvCheckPage);
    SetSelectedLook(图片按钮EX3_一键重装系统, 0);
    SetSelectedLook(图片按钮EX4_一键备份还原, 1);
    BusyState = c.busy;
    MessageBoxAnswerer answer(IDOK);
    OnReinstallNavClick();
    EXPECT_EQ(answer.Finish(), c.message) << "BusyState " << c.busy;
    if (c.message) {
      EXPECT_EQ(answer.Caption(), "信息：") << "BusyState " << c.busy;
      EXPECT_EQ(answer.Text(), "正在下载系统，无法操作！") << "BusyState " << c.busy;
    }
    EXPECT_EQ(Page(), c.page) << "BusyState " << c.busy;
    EXPECT_EQ(Look(图片按钮EX3_一键重装系统), c.look3) << "BusyState " << c.busy;
    EXPECT_EQ(Look(图片按钮EX4_一键备份还原), c.look3 ? 0 : 1) << "BusyState " << c.busy;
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
