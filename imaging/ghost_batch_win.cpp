#include <windows.h>

#include "imaging/ghost_lines.h"
#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/threads.h"

namespace {

// A folder of that name is no image either.
bool IsFileAt(const Text& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

const char* RefusalText(ImageRefusal refusal) {
  switch (refusal) {
    case ImageRefusal::kNone:
      return nullptr;
    case ImageRefusal::kUnsafePath:
      return kImagePathRefusedMessage;
    case ImageRefusal::kUnknownNumbers:
      return kDiskNumbersUnknownMessage;
    case ImageRefusal::kThirdDisk:
      return kImageOnThirdDiskMessage;
  }
  return kImagePathRefusedMessage;
}

}  // namespace

bool WriteBatchLine(const Text& fileName, const Text& line) {
  return WriteBytesToFile(GetSystemDriveRoot() + fileName, ToBytes(line));
}

bool PrepareBackupBoot() {
  InstallBootFiles();
  const bool written = WriteBatchLine("ghost.bat", BuildBackupLine(CurrentDiskNumbers(), DataFolder, BackupImageName));
  const bool restart = !RebootRequest.empty();
  if (restart && !written) return false;
  AddBootEntry();
  if (restart) RebootComputer();
  return written;
}

void PrepareRestoreBoot() {
  InstallBootFiles();
  WriteBatchLine("hyghost.bat", BuildRestoreLine(CurrentDiskNumbers(), BackupImageName));
  AddBootEntry();
}

const char* RestoreSystemFromImage(const Text& imagePath) {
  if (!IsGhostSafeImagePath(imagePath)) return kImagePathRefusedMessage;
  // Ghost in the DOS environment would not find it either, after the restart.
  if (!IsFileAt(imagePath)) return kImageNotFoundMessage;
  const Text drive = LeftText(imagePath, 3);
  const ImageDrive image{ToText(GetDiskNumberOfDrive(drive)), ToText(GetPartitionNumberOfDrive(drive))};
  const DiskNumbers n = CurrentDiskNumbers();
  if (const char* refusal = RefusalText(ImageRefusalOf(n, imagePath, image))) return refusal;
  RebootRequest = kRebootRequestText;
  InstallBootFiles();
  // The restart would boot hyghost.bat as it stands: the restore from the
  // backup image instead of the chosen one.
  if (!WriteBatchLine("hyghost.bat", BuildImageRestoreLine(n, imagePath, image))) return kRestoreBatchFailedMessage;
  // Without this the restart would boot the default entry, rdos.ima, which
  // runs ghost.bat (the backup line) and overwrites the backup image.
  InstallRestoreMenu();
  AddBootEntry();
  RebootComputer();
  return nullptr;
}
