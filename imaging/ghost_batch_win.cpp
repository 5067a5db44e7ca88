#include "imaging/ghost_lines.h"
#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/threads.h"

bool WriteBatchLine(const Text& fileName, const Text& line) {
  return WriteBytesToFile(GetSystemDriveRoot() + fileName, ToBytes(line));
}

void PrepareBackupBoot() {
  InstallBootFiles();
  WriteBatchLine("ghost.bat", BuildBackupLine(CurrentDiskNumbers(), DataFolder, BackupImageName));
  AddBootEntry();
  if (!RebootRequest.empty()) RebootComputer();
}

void PrepareRestoreBoot() {
  InstallBootFiles();
  WriteBatchLine("hyghost.bat", BuildRestoreLine(CurrentDiskNumbers(), BackupImageName));
  AddBootEntry();
}

bool RestoreSystemFromImage(const Text& imagePath) {
  if (!IsGhostSafeImagePath(imagePath)) return false;
  RebootRequest = kRebootRequestText;
  InstallBootFiles();
  const Text drive = LeftText(imagePath, 3);
  const ImageDrive image{ToText(GetDiskNumberOfDrive(drive)), ToText(GetPartitionNumberOfDrive(drive))};
  WriteBatchLine("hyghost.bat", BuildImageRestoreLine(CurrentDiskNumbers(), imagePath, image));
  // Without this the restart would boot the default entry, rdos.ima, which
  // runs ghost.bat (the backup line) and overwrites the backup image.
  InstallRestoreMenu();
  AddBootEntry();
  RebootComputer();
  return true;
}
