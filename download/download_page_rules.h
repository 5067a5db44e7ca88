// What the download page and the restart countdown show and decide, apart
// from the windows: texts, the balloon point, the tick's reading of the
// engine's state and the countdown's steps. Pure code.
#pragma once
#include "runtime/text.h"

// The balloon tip's notice when the download starts.
Text DownloadStartNotice(const Text& productDisplayName);
struct ScreenPoint {
  int x = 0;
  int y = 0;
};
// Where the notice points, from MainWindow's screen position.
ScreenPoint StartNoticePoint(double windowLeft, double windowTop);

// DataFolder\name.gho
Text SystemImagePath(const Text& dataFolder, const Text& systemName);
// The engine's note beside an image it completed (image path + ".done"):
// lines "url=", "length=" and "validator=". A file under the image's name
// is the image of url only when that note names url and the file's length;
// a junk file, a cut one or an older catalogue's image is not.
Text CompletionRecordPath(const Text& imagePath);
// fileLength < 0: the file could not be measured.
bool IsImageCompleteFor(const Text& record, const Text& url, long long fileLength);

// "50.00%": two decimals, half away from zero.
Text PercentDoneText(float percentDone);
// Truncated toward zero: only a whole 100 fills the bar. Held to 0..100;
// NaN gives 0.
int ProgressBarPosition(float percentDone);

// What one tick's state name means for the wait. An engine error or a
// stopped task ends the wait too, so neither is mistaken for complete nor
// left waiting for ever.
enum class DownloadOutcome { kRunning, kComplete, kFailed };
DownloadOutcome DownloadOutcomeOf(const Text& stateName);
// The message of a download that ended without completing.
Text DownloadFailedMessage(const Text& stateName, const Text& errorText);

// One countdown tick: the caption of 按钮1, whether to install now, the
// seconds left afterwards.
struct CountdownStep {
  Text caption;
  bool install = false;
  int secondsAfter = 0;
};
CountdownStep CountdownTickStep(int secondsLeft);
constexpr int kCountdownStartSeconds = 20;

inline const char* const kNoImageUrlMessage = "获取系统下载地址失败！重启软件重试！";
// The server's section name becomes a file name and a word on Ghost's line.
inline const char* const kUnusableSystemNameMessage =
    "服务器给出的系统名称含有不能用作文件名的字符，无法下载和安装此系统。请刷新列表或重启软件重试！";
// The install runs only on the complete image under its own name.
inline const char* const kImageMissingMessage = "未找到已下载完成的系统镜像，无法安装！请重新选择系统下载。";
inline const char* const kBatchWriteFailedMessage = "写入安装命令失败，未重启。请重启软件重试！";
