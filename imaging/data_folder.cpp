/*
 * Picks the data folder and reads the disk and partition numbers of the system and data drives,
 * asking about drives only through the interfaces passed in. The folder search makes up to two
 * passes over one drive order.
 */
#include "imaging/data_folder.h"

#include "runtime/numbers.h"

const char* const kDataDriveOrder[23] = {"F", "E", "D", "G", "H", "I", "J", "K", "L", "M", "N", "O",
                                         "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

Text ChooseDataFolderWith(DataDriveProbe& probe, LowSpaceNotice* notice) {
  // A whole pass comes first, so an existing folder on Z wins over an emptier F, however little
  // room Z has.
  for (const char* letter : kDataDriveOrder) {
    const Text folder = Text(letter) + ":\\VEXLO";
    if (probe.Exists(folder)) return folder;
  }
  for (const char* letter : kDataDriveOrder) {
    const int32_t free = probe.FreeKilobytes(letter);
    // 10485760 KiB gives exactly 10 and passes; 10485759 is cut to 9 and fails, as does the -1 of
    // an unreadable drive.
    if (IntegerPart(free / 1048576.0) >= 10) {
      const Text folder = Text(letter) + ":\\VEXLO";
      probe.MakeDirectory(folder);
      probe.MakeDirectory(folder + "\\备份资料");
      return folder;
    }
    // Z ends the order, so the notice comes only after both passes have found nothing.
    if (Text(letter) == "Z" && notice) {
      notice->DisableReinstallButton();
      notice->ShowLowSpaceMessage(kLowSpaceMessage, kLowSpaceFlags, kLowSpaceCaption);
    }
  }
  return "D:\\VEXLO";
}

Text GetTextBeforeSeparator(const Text& text, const Text& separator, int start, bool ignoreCase) {
  const int at = FindText(text, separator, start > 0 ? start : 1, ignoreCase);
  return at > 0 ? LeftText(text, at - 1) : Text();
}

Text VolumePathOfDrive(const Text& drive) { return "\\\\.\\" + LeftText(drive, 1) + ":"; }

DiskNumbers ResolveDiskNumbersWith(const Text& systemDriveRoot, const Text& dataFolder, DriveNumberQuery& query) {
  DiskNumbers n;
  n.systemDisk = ToText(query.DiskNumber(GetTextBeforeSeparator(systemDriveRoot, ":")));
  n.dataDisk = ToText(query.DiskNumber(GetTextBeforeSeparator(dataFolder, ":")));
  n.systemPartition = ToText(query.PartitionNumber(systemDriveRoot));
  n.dataPartition = ToText(query.PartitionNumber(LeftText(dataFolder, 3)));
  return n;
}
