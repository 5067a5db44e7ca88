#include "program_state/program_values.h"

DownloadEngine* EngineObject = nullptr;
int CurrentTaskHandle = 0;
TextArray PreInstallBackupFileList;
std::atomic<int> BusyState{kBusyIdle};
Text DataFolder;
Text ServerBaseUrl;
TextArray SystemSectionNames;
ImageGroup* ListImageGroup = nullptr;
TextArray BackupFileList;
Text ProgramVersion;
Text ProductDisplayName;
SystemInfo SystemInfoValue;
Text BackupImageName;
Text SystemDiskNumber;
Text DataDiskNumber;
Text SystemPartitionNumber;
Text DataPartitionNumber;
Text RebootRequest;
TextArray DriveList;
Text SelectedSystemName;
int CountdownSeconds = 0;
TextArray RestoreFileList;

const char* const kProgramVersionText = "3.1.9";
const char* const kProductDisplayNameText = "Tevrosk重装系统";
