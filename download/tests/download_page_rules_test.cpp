#include "download/download_page_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DownloadPageRules, PercentTextAndBarFromTheFractionDone) {
  struct Case {
    float percent;
    const char* text;
    int bar;
  } cases[] = {
      {0.0f, "0.00%", 0},       {50.0f, "50.00%", 50},    {99.9f, "99.90%", 99},
      {99.999f, "100.00%", 99}, {100.0f, "100.00%", 100}, {12.345f, "12.35%", 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentDoneText(c.percent), c.text) << c.percent;
    EXPECT_EQ(ProgressBarPosition(c.percent), c.bar) << c.percent;
  }
}

TEST(DownloadPageRules, BarHeldToItsRange) {
  struct Case {
    const char* name;
    float percent;
    int bar;
  } cases[] = {
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
      {"plus infinity", std::numeric_limits<float>::infinity(), 100},
      {"minus infinity", -std::numeric_limits<float>::infinity(), 0},
      {"largest float", std::numeric_limits<float>::max(), 100},
      {"lowest float", std::numeric_limits<float>::lowest(), 0},
      {"past int range", 3e9f, 100},
      {"negative", -0.5f, 0},
      {"negative whole", -7.0f, 0},
      {"just past 100", 100.5f, 100},
      {"just below 100", 99.99f, 99},
      {"smallest positive", std::numeric_limits<float>::denorm_min(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressBarPosition(c.percent), c.bar) << c.name;
}

TEST(DownloadPageRules, NoticeTextPointAndImagePath) {
  EXPECT_EQ(DownloadStartNotice("Tevrosk重装系统"),
            "   Tevrosk重装系统\r\n\r\n接下来的过程无需您的干预\r\n下载完成后会自动重启和安装\r\n"
            "您可以点击最小化到后台运行");
  const ScreenPoint p = StartNoticePoint(50, 50);
  EXPECT_EQ(p.x, 885);
  EXPECT_EQ(p.y, 75);
  const ScreenPoint q = StartNoticePoint(-900.5, -30);  // truncated toward zero
  EXPECT_EQ(q.x, -65);
  EXPECT_EQ(q.y, -5);
  EXPECT_EQ(SystemImagePath("D:\\VEXLO", "win10x64"), "D:\\VEXLO\\win10x64.gho");
}

// Only "完成" is complete; an error or a stopped task ends the wait as a failure.
TEST(DownloadPageRules, StateNamesEndTheWaitOnlyWhenFinal) {
  struct Case {
    const char* state;
    DownloadOutcome outcome;
  } cases[] = {
      {"完成", DownloadOutcome::kComplete}, {"错误", DownloadOutcome::kFailed},      {"暂停", DownloadOutcome::kFailed},
      {"下载", DownloadOutcome::kRunning},  {"开始等待", DownloadOutcome::kRunning}, {"", DownloadOutcome::kRunning},
      {"完成 ", DownloadOutcome::kRunning},
  };
  for (const Case& c : cases) EXPECT_EQ(DownloadOutcomeOf(c.state), c.outcome) << c.state;
  EXPECT_NE(DownloadFailedMessage("错误", "任务超时").find("任务超时"), std::string::npos);
  EXPECT_NE(DownloadFailedMessage("暂停", "").find("下载已停止"), std::string::npos);
}

// An image is reused only when the engine's note names the list's address
// and the file's length.
TEST(DownloadPageRules, CompletionRecordVouchesOnlyForItsAddressAndLength) {
  const char kUrl[] = "http://127.0.0.1:9/win10x64.gho";
  const char kGood[] = "url=http://127.0.0.1:9/win10x64.gho\r\nlength=3000000\r\nvalidator=\"5e-2dc6c0\"\r\n";
  struct Case {
    const char* record;
    const char* url;
    long long length;
    bool complete;
  } cases[] = {
      {kGood, kUrl, 3000000, true},
      {"length=3000000\r\nurl=http://127.0.0.1:9/win10x64.gho\r\nvalidator=\r\n", kUrl, 3000000, true},
      {"url=http://127.0.0.1:9/win10x64.gho\nlength=3000000\n", kUrl, 3000000, true},
      {"url=http://127.0.0.1:9/win10x64.gho\r\nlength=6000000000\r\n", kUrl, 6000000000LL, true},
      {kGood, kUrl, 1000000, false},  // cut short, or grown
      {kGood, kUrl, 3000001, false},
      {kGood, "http://127.0.0.1:9/new/win10x64.gho", 3000000, false},  // the list moved the image
      {kGood, "http://127.0.0.1:9/WIN10X64.gho", 3000000, false},
      {kGood, "", 3000000, false},
      {kGood, kUrl, -1, false},    // not measurable
      {"", kUrl, 3000000, false},  // no note
      {"url=http://127.0.0.1:9/win10x64.gho\r\n", kUrl, 3000000, false},
      {"length=3000000\r\n", kUrl, 3000000, false},
      {"url=http://127.0.0.1:9/win10x64.gho\r\nlength=\r\n", kUrl, 0, false},
      {"url=http://127.0.0.1:9/win10x64.gho\r\nlength=3000000 \r\n", kUrl, 3000000, false},
      {"url=http://127.0.0.1:9/win10x64.gho\r\nlength=-3000000\r\n", kUrl, 3000000, false},
      {"url=http://127.0.0.1:9/win10x64.gho\r\nlength=99999999999999999999\r\n", kUrl, 3000000, false},
      {"url=http://127.0.0.1:9/win10x64.gho \r\nlength=3000000\r\n", kUrl, 3000000, false},
      {"url=http://127.0.0.1:9/old.gho\r\nurl=http://127.0.0.1:9/win10x64.gho\r\nlength=3000000\r\n", kUrl, 3000000,
       false},
      {"url=http://127.0.0.1:9/win10x64.gho\r\nlength=3000000\r\nlength=3000000\r\n", kUrl, 3000000, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsImageCompleteFor(c.record, c.url, c.length), c.complete) << c.record << c.url;
  EXPECT_EQ(CompletionRecordPath("D:\\VEXLO\\Win7.gho"), "D:\\VEXLO\\Win7.gho.done");
}

TEST(DownloadPageRules, CountdownRunsTwentyToZeroThenInstalls) {
  int seconds = kCountdownStartSeconds;
  int ticks = 0;
  CountdownStep step;
  do {
    step = CountdownTickStep(seconds);
    ++ticks;
    if (ticks == 1) {
      EXPECT_EQ(step.caption, "20秒后自动重装");
    }
    EXPECT_EQ(step.install, ticks == 21) << ticks;
    seconds = step.secondsAfter;
  } while (!step.install && ticks < 30);
  EXPECT_EQ(ticks, 21);
  EXPECT_EQ(step.caption, "0秒后自动重装");
  EXPECT_TRUE(CountdownTickStep(-3).install);
}

}  // namespace
