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

// Windows' numbers of the drive that holds a chosen image.
struct ImageDrive {
  Text disk;
  Text partition;
};
// Restore from a chosen image "X:\...\name.gho" (hyghost.bat); "" when the
// path is not usable on a Ghost line (see IsGhostSafeImagePath).
Text BuildImageRestoreLine(const DiskNumbers& n, const Text& imagePath, const ImageDrive& image);
// Install of the downloaded image dataFolder\systemName.gho (ghost.bat); ""
// when the server's section name is not a plain name (IsUsableSectionName).
Text BuildInstallGhostCommand(const DiskNumbers& n, const Text& dataFolder, const Text& systemName);

// "X:\" followed by backslash-separated parts, each a plain name as a
// section name must be: a blank, "," or "=" would change Ghost's arguments.
bool IsGhostSafeImagePath(const Text& path);
