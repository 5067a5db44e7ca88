#include "program_state/program_values.h"

DownloadEngine* EngineObject = nullptr;
int CurrentTaskHandle = 0;
TextArray PreInstallBackupFileList;
std::atomic<int> BusyState{kBusyIdle};
SharedText DataFolder;
Text ServerBaseUrl;
Shared<TextArray> SystemSectionNames;
ImageGroup* ListImageGroup = nullptr;
std::atomic<bool> FamilyPicturesReady{false};
TextArray BackupFileList;
Text ProgramVersion;
Text ProductDisplayName;
Shared<SystemInfo> SystemInfoValue;
SharedText BackupImageName;
SharedText SystemDiskNumber;
SharedText DataDiskNumber;
SharedText SystemPartitionNumber;
SharedText DataPartitionNumber;
SharedText RebootRequest;
std::atomic<bool> StartupPreparationRunning{false};
TextArray DriveList;
Text SelectedSystemName;
int CountdownSeconds = 0;
TextArray RestoreFileList;

const char* const kProgramVersionText = "3.1.9";
const char* const kProductDisplayNameText = "Tevrosk重装系统";
