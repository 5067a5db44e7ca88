// The handler names of the window templates, bound to the program's code.
#include "download/download_page.h"
#include "imaging/system_dialogs.h"
#include "program_state/page_links.h"
#include "shell/env_check.h"
#include "shell/navigation.h"
#include "shell/startup.h"
#include "catalogue/system_list_page.h"
#include "userdata/data_dialogs.h"
#include "userdata/prebackup_page.h"
#include "ui/ui.h"

void RegisterProgramHandlers() {
  RegisterHandler("OnMainWindowCreated", OnMainWindowCreated);
  RegisterHandler("OnMainWindowQueryClose", OnMainWindowQueryClose);
  RegisterHandler("OnMainWindowDestroyed", OnMainWindowDestroyed);
  RegisterHandler("OnTrayIconEvent", OnTrayIconEvent);
  RegisterHandler("OnSkinCaptionButtonClick", OnSkinCaptionButtonClick);
  RegisterHandler("OnSiteButtonClick", OnSiteButtonClick);
  RegisterHandler("OnReinstallNavClick", OnReinstallNavClick);
  RegisterHandler("OnFeedbackButtonClick", OnFeedbackButtonClick);
  RegisterHandler("OnHelpButtonClick", OnHelpButtonClick);
  RegisterHandler("OnShareLabelClick", OnShareLabelClick);
  RegisterHandler("OnTutorialLabelClick", OnTutorialLabelClick);
  RegisterHandler("OpenDataFolder", OpenDataFolder);
  RegisterHandler("OnCheckPassedNextClick", OnCheckPassedNextClick);
  RegisterHandler("OnInstallNowClick", OnInstallNowClick);
  RegisterHandler("OnBackupRestoreNavClick", OnBackupRestoreNavClick);
  RegisterHandler("OpenDataRestoreDialog", OpenDataRestoreDialog);
  RegisterHandler("OpenSystemBackupConfirmDialog", OpenSystemBackupConfirmDialog);
  RegisterHandler("OpenSystemRestoreDialog", OpenSystemRestoreDialog);
  RegisterHandler("OnRefreshListClick", OnRefreshListClick);
  RegisterHandler("ShowMainWindow", ShowMainWindow);
  RegisterHandler("OnVisitSiteMenuClick", OnVisitSiteMenuClick);
  RegisterHandler("ExitProgram", ExitProgram);
  RegisterSystemDialogHandlers();
  // The list's install cell "OnSystemListItemClick", the download timer and
  // the countdown dialog.
  RegisterDownloadPageHandlers();
  // The data backup page "OpenDataBackupPage" and its start button; its
  // worker moves on to the system list.
  RegisterPreInstallBackupHandlers();
  BindSystemListLoad(LoadSystemList);
  // Last: the data restore dialog's close request is refused while its
  // copy runs, which the plain close would not do.
  RegisterDataDialogHandlers();
}
