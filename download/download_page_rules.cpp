#include "download/download_page_rules.h"

#include <climits>

#include "runtime/numbers.h"

Text DownloadStartNotice(const Text& productDisplayName) {
  return "   " + productDisplayName +
         "\r\n\r\n接下来的过程无需您的干预\r\n下载完成后会自动重启和安装\r\n您可以点击最小化到后台运行";
}

ScreenPoint StartNoticePoint(double windowLeft, double windowTop) {
  return {static_cast<int>(windowLeft + 835), static_cast<int>(windowTop + 25)};
}

Text SystemImagePath(const Text& dataFolder, const Text& systemName) { return dataFolder + "\\" + systemName + ".gho"; }

Text CompletionRecordPath(const Text& imagePath) { return imagePath + ".done"; }

namespace {

// A plain decimal count; false for anything else or one past long long.
bool ParseByteCount(const Text& digits, long long* value) {
  if (digits.empty()) return false;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    const int d = c - '0';
    if (n > (LLONG_MAX - d) / 10) return false;
    n = n * 10 + d;
  }
  *value = n;
  return true;
}

}  // namespace

bool IsImageCompleteFor(const Text& record, const Text& url, long long fileLength) {
  if (url.empty() || fileLength < 0) return false;
  Text urlValue, lengthValue;
  bool haveUrl = false, haveLength = false;
  size_t at = 0;
  while (at < record.size()) {
    size_t end = record.find('\n', at);
    if (end == Text::npos) end = record.size();
    Text line = record.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (eq == Text::npos) continue;
    const Text key = line.substr(0, eq);
    // A key given twice leaves the note in doubt.
    if (key == "url") {
      if (haveUrl) return false;
      haveUrl = true;
      urlValue = line.substr(eq + 1);
    } else if (key == "length") {
      if (haveLength) return false;
      haveLength = true;
      lengthValue = line.substr(eq + 1);
    }
  }
  long long length = 0;
  return haveUrl && haveLength && urlValue == url && ParseByteCount(lengthValue, &length) && length == fileLength;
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
