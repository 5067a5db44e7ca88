// The small decisions of the main window's handlers, apart from Win32 so
// both trees can test them: the busy guard, the closing question, the
// upgrade offer and what each notification-icon kind does. Pure code.
#pragma once
#include "runtime/text.h"

// Navigation and the install button ask the guard before they act.
enum class GuardVerdict { Proceed, Silent, Refuse };
GuardVerdict BusyGuardVerdict(int busyState);
extern const char* const kBusyRefusalText;  // "正在下载系统，无法操作！"

// The closing question depends only on whether a download runs.
struct CloseQuestion {
  const char* text;
  bool downloadRuns;  // true: OK lets the window close; false: OK ends the program at once
};
CloseQuestion CloseQuestionFor(int busyState);
extern const char* const kCloseCaption;  // "提示"

// Any byte of difference offers the upgrade, also an older or malformed
// version; an empty answer means no version is known.
bool ShouldOfferUpgrade(const Text& latest, const Text& ownVersion);
Text UpgradeQuestionText();
extern const char* const kUpgradeCaption;  // "发现新版本！是否升级？"

enum class TrayAction { None, ShowWindow, PopUpMenu };
TrayAction TrayActionFor(int kind);

// The desktop shortcut: desktop folder (ends with "\") + display name, to
// the running program file.
Text ShortcutLinkName(const Text& desktopFolder, const Text& displayName);
Text ProgramFilePath(const Text& programDirectory, const Text& programFileName);
