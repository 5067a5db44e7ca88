// The values the whole program shares: written once at start-up (or by their
// own feature) and read everywhere afterwards. Pure code; nothing here looks
// above ui/, so every back end, page and dialog may include it.
#pragma once
#include <atomic>

#include "runtime/system.h"
#include "runtime/text.h"

class DownloadEngine;  // download/ creates it; the start-up owns it
class ImageGroup;      // ui/'s GroupphotoEx image list

// The one download-engine wrapper, created by InitGlobals, freed by FreeGlobals.
extern DownloadEngine* EngineObject;
extern int CurrentTaskHandle;
extern TextArray PreInstallBackupFileList;

// 0 idle, 1 a check or the pre-install backup runs, 2 a system image
// downloads. The pre-install backup's worker writes it while the main
// thread's handlers read it, so each access is one atomic whole-int access.
constexpr int kBusyIdle = 0;
constexpr int kBusyChecking = 1;
constexpr int kBusyDownloading = 2;
extern std::atomic<int> BusyState;

// A VEXLO folder in a drive root, no trailing backslash.
extern Text DataFolder;
// "http://" and the server's host, no trailing slash.
extern Text ServerBaseUrl;
extern TextArray SystemSectionNames;
// The four system-family pictures (56 x 53) of the system list.
extern ImageGroup* ListImageGroup;
extern TextArray BackupFileList;
extern Text ProgramVersion;
extern Text ProductDisplayName;
extern SystemInfo SystemInfoValue;
extern Text BackupImageName;
extern Text SystemDiskNumber;
extern Text DataDiskNumber;
extern Text SystemPartitionNumber;
extern Text DataPartitionNumber;
// Non-empty asks the boot preparation for the one-time boot and the restart.
extern Text RebootRequest;
extern TextArray DriveList;
extern Text SelectedSystemName;
extern int CountdownSeconds;
extern TextArray RestoreFileList;

// The fixed texts that OnMainWindowCreated puts into the values above.
extern const char* const kProgramVersionText;      // "3.1.9"
extern const char* const kProductDisplayNameText;  // "Tevrosk重装系统"
