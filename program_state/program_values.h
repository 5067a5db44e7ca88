// The values the whole program shares. Pure code; nothing here looks above
// ui/, so every back end, page and dialog may include it.
//
// Each value has one owner: the comment above it says which thread writes
// it and when. "The window thread" is the main thread that runs the message
// loop; "before the workers" means written by OnMainWindowCreated before it
// starts the initialisation thread, so every worker sees the value whole.
// A value that a worker writes while another thread may read it is Shared
// (program_state/shared_value.h): each read takes a whole copy.
// InitGlobals and FreeGlobals (window thread) create and clear them all;
// FreeGlobals first waits for the counted workers.
#pragma once
#include <atomic>

#include "program_state/shared_value.h"
#include "runtime/system.h"
#include "runtime/text.h"

class DownloadEngine;  // download/ creates it; the start-up owns it
class ImageGroup;      // ui/'s GroupphotoEx image list

// The one download-engine wrapper. Window thread: created by InitGlobals,
// freed by FreeGlobals; every engine call comes from the window thread.
extern DownloadEngine* EngineObject;
// Window thread: the download page sets it when it starts a task.
extern int CurrentTaskHandle;
// The pre-install backup's worker, the only one that runs at a time.
extern TextArray PreInstallBackupFileList;

// 0 idle, 1 a check or the pre-install backup runs, 2 a system image
// downloads. The pre-install backup's worker writes it while the main
// thread's handlers read it, so each access is one atomic whole-int access.
constexpr int kBusyIdle = 0;
constexpr int kBusyChecking = 1;
constexpr int kBusyDownloading = 2;
extern std::atomic<int> BusyState;

// A VEXLO folder in a drive root, no trailing backslash. The initialisation
// thread, once (ChooseDataFolder); read by the window thread and workers.
extern SharedText DataFolder;
// "http://" and the server's host, no trailing slash. Before the workers.
extern Text ServerBaseUrl;
// The list load (on the pre-install backup's worker or, from the refresh
// button, the window thread), when it shows a list, after the old rows are
// gone; the install cell's click (window thread) copies it.
extern Shared<TextArray> SystemSectionNames;
// The four system-family pictures (56 x 53) of the system list. The object:
// InitGlobals; its pictures: the initialisation thread, read only once
// FamilyPicturesReady says so.
extern ImageGroup* ListImageGroup;
// The initialisation thread sets it once the four pictures are in
// ListImageGroup; before that the group is being filled and is not read.
extern std::atomic<bool> FamilyPicturesReady;
// The data-backup dialog's copy worker, one at a time.
extern TextArray BackupFileList;
// Before the workers.
extern Text ProgramVersion;
// Before the workers.
extern Text ProductDisplayName;
// The initialisation thread, once (QuerySystemInfo); read by the check
// pages' information workers.
extern Shared<SystemInfo> SystemInfoValue;
// The initialisation thread, once, with the four numbers (ResolveDiskNumbers);
// read by the restart actions on the window thread.
extern SharedText BackupImageName;
extern SharedText SystemDiskNumber;
extern SharedText DataDiskNumber;
extern SharedText SystemPartitionNumber;
extern SharedText DataPartitionNumber;
// Non-empty asks the boot preparation for the one-time boot and the restart.
// The window thread, by a restart action that has come through the boot
// hand-over's door (imaging/boot_handover.h), so never while the start-up
// preparation reads it.
extern SharedText RebootRequest;
// True while the start-up preparation runs: set by StartInitializationThread
// on the window thread just before it starts the initialisation thread,
// cleared by that thread once it has laid down the boot files, both batch
// files and the boot entry. The restart actions wait for it to clear.
extern std::atomic<bool> StartupPreparationRunning;
// Window thread: the hardware check row.
extern TextArray DriveList;
// Window thread: the system list's install cell.
extern Text SelectedSystemName;
// Window thread: the countdown dialog.
extern int CountdownSeconds;
// The data-restore dialog's copy worker, one at a time.
extern TextArray RestoreFileList;

// The fixed texts that OnMainWindowCreated puts into the values above.
extern const char* const kProgramVersionText;      // "3.1.9"
extern const char* const kProductDisplayNameText;  // "Tevrosk重装系统"
