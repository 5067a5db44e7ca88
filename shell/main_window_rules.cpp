#include "shell/main_window_rules.h"

#include "program_state/program_values.h"

const char* const kBusyRefusalText = "正在下载系统，无法操作！";
const char* const kCloseCaption = "提示";
const char* const kUpgradeCaption = "发现新版本！是否升级？";

GuardVerdict BusyGuardVerdict(int busyState) {
  if (busyState == kBusyDownloading) return GuardVerdict::Refuse;
  if (busyState != kBusyIdle) return GuardVerdict::Silent;
  return GuardVerdict::Proceed;
}

CloseQuestion CloseQuestionFor(int busyState) {
  if (busyState == kBusyDownloading) return {"正在下载系统中，关闭程序将会中断下载！", true};
  return {"是否关闭Tevrosk一键重装系统！", false};
}

bool ShouldOfferUpgrade(const Text& latest, const Text& ownVersion) { return !latest.empty() && latest != ownVersion; }

Text UpgradeQuestionText() {
  return Text("Tevrosk发现新版本！是否升级？") + "\r\n" + "如果发现杀毒软件阻止请放心解除阻止！";
}

TrayAction TrayActionFor(int kind) {
  switch (kind) {
    case 1:
    case 2:
      return TrayAction::ShowWindow;
    case 3:
      return TrayAction::PopUpMenu;
    default:
      return TrayAction::None;
  }
}

Text ShortcutLinkName(const Text& desktopFolder, const Text& displayName) { return desktopFolder + displayName; }

Text ProgramFilePath(const Text& programDirectory, const Text& programFileName) {
  return programDirectory + "\\" + programFileName;
}
