// The data backup and restore dialogs: their opening and closing, the
// start handlers and the two workers. Windows only.
#pragma once

// Binds every handler name the two dialog templates use:
// OpenDataBackupDialog, CloseDataBackupDialog, OnStartDataBackupClick,
// OnDataRestoreDialogCreated, OnStartDataRestoreClick and
// CloseDataRestoreDialog (the restore dialog's close request, which must
// not destroy the dialog under its worker). Call after the shell's own
// registrations, before a window is loaded.
void RegisterDataDialogHandlers();

void OpenDataBackupDialog();
// Close requests: true (the dialog goes) unless its worker still runs;
// the worker closes the dialog itself once the user has seen its end.
bool CloseDataBackupDialog();
bool CloseDataRestoreDialogUnlessCopying();
// Start the dialog's worker unless one of the same dialog still runs.
void OnStartDataBackupClick();
void OnStartDataRestoreClick();
void OnDataRestoreDialogCreated();

// The workers (their own thread each).
void BackupUserData();
void RestoreUserData();

// True while a worker of either dialog runs, up to its last step: the
// program should not end under it.
bool DataDialogCopyRunning();
