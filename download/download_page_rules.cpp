#include "download/download_page_rules.h"

#include "runtime/numbers.h"

Text DownloadStartNotice(const Text& productDisplayName) {
  return "   " + productDisplayName +
         "\r\n\r\n接下来的过程无需您的干预\r\n下载完成后会自动重启和安装\r\n您可以点击最小化到后台运行";
}

ScreenPoint StartNoticePoint(double windowLeft, double windowTop) {
  return {static_cast<int>(windowLeft + 835), static_cast<int>(windowTop + 25)};
}

Text SystemImagePath(const Text& dataFolder, const Text& systemName) {
  return dataFolder + "\\" + systemName + ".gho";
}

Text PercentDoneText(float percentDone) { return FormatNumberText(static_cast<double>(percentDone), 2, false) + "%"; }

// The percentage comes from the engine's record as it stands: NaN, an
// infinity or a value past the int range must not reach the cast.
int ProgressBarPosition(float percentDone) {
  if (!(percentDone > 0.0f)) return 0;  // NaN too
  if (percentDone >= 100.0f) return 100;
  return static_cast<int>(percentDone);
}

DownloadOutcome DownloadOutcomeOf(const Text& stateName) {
  if (stateName == "完成") return DownloadOutcome::kComplete;
  if (stateName == "错误" || stateName == "暂停") return DownloadOutcome::kFailed;
  return DownloadOutcome::kRunning;
}

Text DownloadFailedMessage(const Text& stateName, const Text& errorText) {
  const Text why = stateName == "暂停" ? Text("下载已停止") : "下载出错：" + errorText;
  return "系统镜像未下载完成（" + why + "），不会安装。请重新点击“安装此系统”重试！";
}

CountdownStep CountdownTickStep(int secondsLeft) {
  return {ToText(secondsLeft) + "秒后自动重装", secondsLeft <= 0, secondsLeft - 1};
}
