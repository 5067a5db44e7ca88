// The imaging back end as the rest of the program calls it: data folder and
// disk numbers, boot files and boot entry, the Ghost batch files, restart.
// Reads and writes the program-wide values of program_state/program_values.h.
// Implemented on Win32 (imaging_win); names no Windows type.
#pragma once
#include <cstdint>

#include "imaging/data_folder.h"
#include "imaging/disk_numbers.h"
#include "runtime/text.h"

// ---------------------------------------------------------------- data folder and disks
// The start-up registers what the welcome page does when no drive has room
// (WelcomeLowSpaceNotice below by default); nullptr shows nothing.
void SetLowSpaceNotice(LowSpaceNotice* notice);
// The notice of the welcome page: disables 图片按钮EX1_立即重装系统 and shows
// the low-space message box owned by MainWindow.
LowSpaceNotice* WelcomeLowSpaceNotice();
Text ChooseDataFolder();
// Sets BackupImageName and the four disk and partition numbers from
// DataFolder, which must hold ChooseDataFolder's result.
void ResolveDiskNumbers();
Text GetSystemDriveRoot();                             // "C:\"
int32_t GetDiskNumberOfDrive(const Text& drive);       // 1-based; -1 on failure
int32_t GetPartitionNumberOfDrive(const Text& drive);  // -1 on failure
// The four program-wide numbers as one record.
DiskNumbers CurrentDiskNumbers();

// ---------------------------------------------------------------- boot files and entry
// rdos.ima, hyrdos.ima, grldr, menu.lst (standard) and, on Vista and later,
// grldr.mbr into the system drive root, hidden; earlier hidden copies are
// written over.
void InstallBootFiles();
// menu.lst with hyrdos.ima as its default entry, hidden: the one restart of a
// restore request then runs hyghost.bat, not the backup line of ghost.bat.
void InstallRestoreMenu();
int GetWindowsVersionCode();
int GetOsBitness();  // 64 under WOW64, else 32 (also where IsWow64Process is missing)
void AddBcdBootEntry();
void AddBootIniEntry();
// AddBcdBootEntry on Vista and later, AddBootIniEntry before.
void AddBootEntry();
void RebootComputer();
void EnableShutdownPrivilege();

// ---------------------------------------------------------------- Ghost batch files
// One Ghost line, GBK, no line end, into the system drive root.
bool WriteBatchLine(const Text& fileName, const Text& line);
// Boot files, the backup line in ghost.bat, the boot entry and, when
// RebootRequest is set, the restart. With RebootRequest set and ghost.bat
// not written it stops before the boot entry and gives false: a restart
// would run whatever line ghost.bat held before.
bool PrepareBackupBoot();
void PrepareRestoreBoot();
// Restores the system partition from imagePath at the next boot and restarts.
// The restart boots hyrdos.ima (hyghost.bat) by default, once: the next
// InstallBootFiles puts the standard menu back. Gives nullptr once the
// restart is asked for; otherwise, with no restart, what to tell the user:
// nothing is written when the path cannot stand on a Ghost line, names no
// file, or names a disk Ghost would not find it on.
const char* RestoreSystemFromImage(const Text& imagePath);

// What the dialogs tell the user when a restart action is refused.
inline const char* const kImagePathRefusedMessage =
    "所选镜像的路径含有空格或特殊字符（如 , = & ^ %），无法交给 Ghost "
    "还原。请把镜像放到只含字母、数字或汉字的路径下再选。";
inline const char* const kImageNotFoundMessage = "找不到所选的镜像文件，请检查路径后再试！";
inline const char* const kImageOnThirdDiskMessage =
    "所选镜像不在系统盘或资料盘所在的硬盘上，Ghost 会读错硬盘。请把镜像放到系统盘或资料盘所在的硬盘上再选。";
inline const char* const kDiskNumbersUnknownMessage = "未能读取磁盘或分区编号，已取消本次操作。请重启软件重试！";
inline const char* const kBackupBatchFailedMessage = "写入备份命令失败，未重启。请重启软件重试！";
inline const char* const kRestoreBatchFailedMessage = "写入还原命令失败，未重启。请重启软件重试！";
