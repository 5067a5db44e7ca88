/*
 * Checks the decisions behind the main window's handlers as plain function calls, with no window,
 * message box or thread. Where the outcome depends on a state, a version or an event kind, a table
 * pairs inputs with wanted results, and a failure names the input. The states are written as bare
 * numbers, so these tests also pin their values.
 */
#include "shell/main_window_rules.h"

#include <gtest/gtest.h>

#include "program_state/program_values.h"

namespace {

TEST(BusyGuard, VerdictByState) {
  struct Case {
    int busy;
    GuardVerdict want;
  } cases[] = {
      {0, GuardVerdict::Proceed}, {1, GuardVerdict::Silent},
      {2, GuardVerdict::Refuse},  {3, GuardVerdict::Silent},  // anything but 0 and 2 stops silently
      {-1, GuardVerdict::Silent},
  };
  for (const Case& c : cases) {
    // The casts let a failure print both verdicts as numbers.
    EXPECT_EQ(static_cast<int>(BusyGuardVerdict(c.busy)), static_cast<int>(c.want)) << "BusyState " << c.busy;
  }
  EXPECT_STREQ(kBusyRefusalText, "正在下载系统，无法操作！");
}

TEST(CloseQuestion, WordingByState) {
  struct Case {
    int busy;
    const char* text;
    bool downloadRuns;
  } cases[] = {
      {0, "是否关闭Tevrosk一键重装系统！", false},
      {1, "是否关闭Tevrosk一键重装系统！", false},  // a check or backup asks the ordinary question
      {2, "正在下载系统中，关闭程序将会中断下载！", true},
  };
  for (const Case& c : cases) {
    CloseQuestion q = CloseQuestionFor(c.busy);
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(q.text, c.text) << "BusyState " << c.busy;
    EXPECT_EQ(q.downloadRuns, c.downloadRuns) << "BusyState " << c.busy;
  }
  EXPECT_STREQ(kCloseCaption, "提示");
}

TEST(Upgrade, OfferedOnAnyByteOfDifference) {
  struct Case {
    const char* latest;
    bool offer;
  } cases[] = {
      {"3.1.9", false}, {"", false},      {"3.2.0", true},  {"3.1.8", true},
      {"3.1.9 ", true}, {" 3.1.9", true}, {"3.1.90", true}, {"abc", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShouldOfferUpgrade(c.latest, "3.1.9"), c.offer) << "latest \"" << c.latest << "\"";
  }
}

TEST(Upgrade, QuestionTexts) {
  EXPECT_EQ(UpgradeQuestionText(), "Tevrosk发现新版本！是否升级？\r\n如果发现杀毒软件阻止请放心解除阻止！");
  EXPECT_STREQ(kUpgradeCaption, "发现新版本！是否升级？");
}

TEST(TrayIcon, ActionByKind) {
  struct Case {
    int kind;
    TrayAction want;
  } cases[] = {
      {1, TrayAction::ShowWindow}, {2, TrayAction::ShowWindow}, {3, TrayAction::PopUpMenu},
      {0, TrayAction::None},       {4, TrayAction::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(TrayActionFor(c.kind)), static_cast<int>(c.want)) << "kind " << c.kind;
  }
}

TEST(Shortcut, NamesAndTarget) {
  // The folder already ends in a backslash and the link name gets no extension here, whereas
  // ProgramFilePath puts the backslash in itself.
  EXPECT_EQ(ShortcutLinkName("C:\\users\\u\\Desktop\\", "Tevrosk重装系统"), "C:\\users\\u\\Desktop\\Tevrosk重装系统");
  EXPECT_EQ(ProgramFilePath("C:\\Program Files\\Tevrosk一键重装系统", "vexlo.exe"),
            "C:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe");
}

TEST(ProgramValues, FixedTexts) {
  EXPECT_STREQ(kProgramVersionText, "3.1.9");
  EXPECT_STREQ(kProductDisplayNameText, "Tevrosk重装系统");
}

}  // namespace
