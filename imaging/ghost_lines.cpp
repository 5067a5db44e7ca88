#include "imaging/ghost_lines.h"

#include "catalogue/section_name.h"
#include "runtime/numbers.h"

GhostDiskCase GhostDiskCaseOf(const DiskNumbers& n) {
  if (ToInteger(n.systemDisk) <= 1) return GhostDiskCase::FirstDisk;
  return n.systemDisk == n.dataDisk ? GhostDiskCase::SameDisk : GhostDiskCase::OtherDisk;
}

const char* GhostDiskCaseName(GhostDiskCase c) {
  switch (c) {
    case GhostDiskCase::FirstDisk:
      return "FirstDisk";
    case GhostDiskCase::SameDisk:
      return "SameDisk";
    case GhostDiskCase::OtherDisk:
      return "OtherDisk";
  }
  return "?";
}

namespace {

// Ghost's disk number of the data folder's drive.
Text DataSideDisk(const DiskNumbers& n) {
  switch (GhostDiskCaseOf(n)) {
    case GhostDiskCase::FirstDisk:
      return n.dataDisk;
    case GhostDiskCase::SameDisk:
      return "1";
    case GhostDiskCase::OtherDisk:
      return "2";
  }
  return n.dataDisk;
}

Text SystemSide(const DiskNumbers& n) {
  const Text disk = GhostDiskCaseOf(n) == GhostDiskCase::FirstDisk ? n.systemDisk : Text("1");
  return disk + ":" + n.systemPartition;
}

// The folder part of the data folder: "D:\VEXLO" gives "\VEXLO".
Text FolderWithoutDrive(const Text& dataFolder) { return MidText(dataFolder, 3, 9999); }

}  // namespace

Text BuildBackupLine(const DiskNumbers& n, const Text& dataFolder, const Text& backupImageName) {
  return "ghost.exe -nousb -clone,mode=pdump,src=" + SystemSide(n) + ",dst=" + DataSideDisk(n) + ":" + n.dataPartition +
         FolderWithoutDrive(dataFolder) + "\\" + backupImageName + " -sure -fro -rb -z";
}

Text BuildRestoreLine(const DiskNumbers& n, const Text& backupImageName) {
  return "ghost.exe -clone,mode=pload,src=" + DataSideDisk(n) + ":" + n.dataPartition + "\\VEXLO\\" + backupImageName +
         ":1,dst=" + SystemSide(n) + " -fx -sure -rb";
}

bool IsKnownDiskNumber(const Text& number) {
  if (number.empty() || number.size() > 9) return false;
  for (char c : number) {
    if (c < '0' || c > '9') return false;
  }
  return ToInteger(number) >= 1;
}

bool AreDiskNumbersKnown(const DiskNumbers& n) {
  return IsKnownDiskNumber(n.systemDisk) && IsKnownDiskNumber(n.dataDisk) && IsKnownDiskNumber(n.systemPartition) &&
         IsKnownDiskNumber(n.dataPartition);
}

ImageRefusal ImageRefusalOf(const DiskNumbers& n, const Text& imagePath, const ImageDrive& image) {
  if (!IsGhostSafeImagePath(imagePath)) return ImageRefusal::kUnsafePath;
  if (!AreDiskNumbersKnown(n) || !IsKnownDiskNumber(image.disk) || !IsKnownDiskNumber(image.partition))
    return ImageRefusal::kUnknownNumbers;
  if (GhostDiskCaseOf(n) != GhostDiskCase::FirstDisk && image.disk != n.systemDisk && image.disk != n.dataDisk)
    return ImageRefusal::kThirdDisk;
  return ImageRefusal::kNone;
}

// Ghost's disk of the image's drive. FirstDisk takes Windows' number. In the
// other cases an image on the system disk is disk 1 and one on the data disk
// takes the data side's number (ImageRefusalOf turns any other disk away).
static Text ImageSideDisk(const DiskNumbers& n, const ImageDrive& image) {
  if (GhostDiskCaseOf(n) == GhostDiskCase::FirstDisk) return image.disk;
  if (image.disk == n.systemDisk) return "1";
  return DataSideDisk(n);
}

Text BuildImageRestoreLine(const DiskNumbers& n, const Text& imagePath, const ImageDrive& image) {
  if (ImageRefusalOf(n, imagePath, image) != ImageRefusal::kNone) return "";
  return "ghost.exe -clone,mode=pload,src=" + ImageSideDisk(n, image) + ":" + image.partition +
         MidText(imagePath, 3, 9999) + ":1,dst=" + SystemSide(n) + " -fx -sure -rb";
}

Text BuildInstallGhostCommand(const DiskNumbers& n, const Text& dataFolder, const Text& systemName) {
  if (!IsUsableSectionName(systemName)) return "";
  return "ghost.exe -clone,mode=pload,src=" + DataSideDisk(n) + ":" + n.dataPartition + FolderWithoutDrive(dataFolder) +
         "\\" + systemName + ".gho:1,dst=" + SystemSide(n) + " -fx -sure -rb";
}

bool IsGhostSafeImagePath(const Text& path) {
  if (GetTextLength(path) < 4 || MidText(path, 2, 2) != ":\\") return false;
  const char letter = path[0];
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
  // SplitText steps over double-byte characters, so a trail byte 0x5C is
  // not taken for a separator.
  const Text rest = MidText(path, 4, 9999);
  Text joined;
  for (const Text& part : SplitText(rest, "\\")) {
    if (!IsUsableSectionName(part)) return false;
    joined += (joined.empty() ? "" : "\\") + part;
  }
  return joined == rest;  // a trailing backslash leaves no part to judge
}
