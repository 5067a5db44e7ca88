// The pre-install data backup page of MainWindow (page 3 of 选择夹EX1):
// its opening, the start button and the worker that copies the ticked
// folders and then moves on to the system list. Windows only.
#pragma once

// Binds OpenDataBackupPage and OnBackupAndNextClick. Call after the
// shell's own registrations, before MainWindow is loaded.
void RegisterPreInstallBackupHandlers();

void OpenDataBackupPage();
// Starts the worker unless one still copies (the click before the worker
// has disabled the button included).
void OnBackupAndNextClick();
// The worker, on its own (counted) thread.
void BackupUserDataThenShowList();

// True while a worker copies, up to its last write into the page.
bool PreInstallBackupRunning();
