// The Ghost command lines of the two batch files and the rule that turns
// Windows' disk numbers into Ghost's. Pure code.
#pragma once
#include "imaging/disk_numbers.h"
#include "runtime/text.h"

// FirstDisk: the system disk number is 1 or could not be read, so Windows'
// numbers are Ghost's. Otherwise the DOS side sees the system disk first.
enum class GhostDiskCase { FirstDisk, SameDisk, OtherDisk };
GhostDiskCase GhostDiskCaseOf(const DiskNumbers& n);
const char* GhostDiskCaseName(GhostDiskCase c);

// Backup of the system partition into dataFolder\backupImageName (ghost.bat).
Text BuildBackupLine(const DiskNumbers& n, const Text& dataFolder, const Text& backupImageName);
// Restore of the system partition from \VEXLO\backupImageName (hyghost.bat).
Text BuildRestoreLine(const DiskNumbers& n, const Text& backupImageName);

// A number Ghost can be given: decimal, 1 or more. "-1" (a failed query)
// and "" (not read yet) are not.
bool IsKnownDiskNumber(const Text& number);
// All four, as every line that ends in a restart needs them.
bool AreDiskNumbersKnown(const DiskNumbers& n);

// Windows' numbers of the drive that holds a chosen image.
struct ImageDrive {
  Text disk;
  Text partition;
};
// Why no restore line can be written for a chosen image.
enum class ImageRefusal {
  kNone,
  kUnsafePath,      // see IsGhostSafeImagePath
  kUnknownNumbers,  // a number of the system, the data or the image's drive
  // SameDisk and OtherDisk: Ghost's disks 1 and 2 are the system and data
  // disks, and Windows' number of any other disk may name one of them.
  kThirdDisk,
};
ImageRefusal ImageRefusalOf(const DiskNumbers& n, const Text& imagePath, const ImageDrive& image);
// Restore from a chosen image "X:\...\name.gho" (hyghost.bat); "" unless
// ImageRefusalOf gives kNone.
Text BuildImageRestoreLine(const DiskNumbers& n, const Text& imagePath, const ImageDrive& image);
// Install of the downloaded image dataFolder\systemName.gho (ghost.bat); ""
// when the server's section name is not a plain name (IsUsableSectionName).
Text BuildInstallGhostCommand(const DiskNumbers& n, const Text& dataFolder, const Text& systemName);

// "X:\" followed by backslash-separated parts, each a plain name as a
// section name must be: a blank, "," or "=" would change Ghost's arguments.
bool IsGhostSafeImagePath(const Text& path);
