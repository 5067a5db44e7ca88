// The handlers of SystemBackupConfirmDialog and SystemRestoreDialog: the
// system backup and the system restore, each ending in a restart.
#pragma once

// Binds every handler name the two dialogs' templates use. Call before
// either dialog is loaded.
void RegisterSystemDialogHandlers();

void OnSystemBackupDialogCreated();
void OnSystemBackupConfirmClick();
void OnSystemBackupCancelClick();
void OnSystemRestoreDialogCreated();
void OnBrowseImageClick();
void OnRestoreNowClick();

// Shown in 编辑框1 when the data folder holds no backup image.
inline const char* const kNoBackupImageText = "未发现备份系统，请备份系统后使用！";
