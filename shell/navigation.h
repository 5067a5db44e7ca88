// The main window's small handlers: navigation with the busy guard, web
// links, the notification icon and its menu, hiding to the tray, the
// dialog openers.
#pragma once
#include "runtime/text.h"

// OpenWebPage and the default shell action, through the seams of
// shell_seams.h.
void OpenInBrowser(const Text& url);
void OpenInFileManager(const Text& folder);

// True when the handler may go on; shows the download refusal itself.
bool PassBusyGuard();

void OnReinstallNavClick();
void OnSiteButtonClick();
void OnFeedbackButtonClick();
void OnHelpButtonClick();
void OnVisitSiteMenuClick();
void OnShareLabelClick(int, int);
void OnTutorialLabelClick(int, int);
void OnTrayIconEvent(int kind);
void ShowMainWindow();
void OnSkinCaptionButtonClick(int button);
void OpenDataFolder(int, int);
void OnCheckPassedNextClick();
void OnRefreshListClick();
void OpenSystemRestoreDialog();
void OpenDataRestoreDialog();
void OpenSystemBackupConfirmDialog();
