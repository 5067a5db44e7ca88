// The two environment-check pages: the reinstall wizard's (page 2) and the
// backup wizard's (page 6). The rows run on the main thread inside the
// click handler, paced by pumping waits; the information labels are filled
// by a worker.
#pragma once
#include "runtime/text.h"

void OnInstallNowClick();
void OnBackupRestoreNavClick();
void RunHardwareCheck();
void RunComponentCheck();
void RunNetworkCheck();
void RunBackupHardwareCheck();
void RunBackupSoftwareCheck();
void ShowSystemInfo();
void ShowBackupSystemInfo();
Text GetFileSystemName(const Text& root);
