/*
 * Answers the drive questions of the folder choice and the disk numbering with Windows calls.
 * ResolveDiskNumbers reads DataFolder and stores four number texts program-wide;
 * CurrentDiskNumbers hands those back without asking Windows again, so they are as old as the last
 * resolve. A registered notice and a test query can take the place of the defaults.
 */
#include <windows.h>
#include <winioctl.h>

#include "imaging/imaging.h"
#include "imaging/imaging_seams.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/system.h"

namespace {

FreeSpaceQuery gFreeSpace = nullptr;
LowSpaceNotice* gNotice = nullptr;
// Tells a registered nullptr, which silences the notice, from no registration, which falls back to
// WelcomeLowSpaceNotice.
bool gNoticeSet = false;

class WindowsDataDrives : public DataDriveProbe {
 public:
  bool Exists(const Text& path) override { return FileExists(path); }
  int32_t FreeKilobytes(const Text& letter) override {
    return gFreeSpace ? gFreeSpace(letter) : GetDiskFreeKilobytes(letter);
  }
  // The :: reaches the free function; without it the method would call itself without end.
  void MakeDirectory(const Text& path) override { ::MakeDirectory(path); }
};

class WindowsDriveNumbers : public DriveNumberQuery {
 public:
  int32_t DiskNumber(const Text& drive) override { return GetDiskNumberOfDrive(drive); }
  int32_t PartitionNumber(const Text& drive) override { return GetPartitionNumberOfDrive(drive); }
};

bool QueryDeviceNumber(const Text& drive, STORAGE_DEVICE_NUMBER& number) {
  // The volume is in use while Windows runs, so the open must share both reading and writing.
  HANDLE volume = CreateFileA(VolumePathOfDrive(drive).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (volume == INVALID_HANDLE_VALUE) return false;
  number = STORAGE_DEVICE_NUMBER{};
  DWORD returned = 0;
  const BOOL ok =
      DeviceIoControl(volume, IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number, sizeof number, &returned, nullptr);
  CloseHandle(volume);
  return ok != 0;
}

}  // namespace

FreeSpaceQuery SetFreeSpaceQueryForTesting(FreeSpaceQuery query) {
  FreeSpaceQuery previous = gFreeSpace;
  gFreeSpace = query;
  return previous;
}

void SetLowSpaceNotice(LowSpaceNotice* notice) {
  gNotice = notice;
  gNoticeSet = true;
}

Text ChooseDataFolder() {
  WindowsDataDrives drives;
  return ChooseDataFolderWith(drives, gNoticeSet ? gNotice : WelcomeLowSpaceNotice());
}

Text GetSystemDriveRoot() { return LeftText(GetSpecialFolder(kFolderWindows), 1) + ":\\"; }

int32_t GetDiskNumberOfDrive(const Text& drive) {
  STORAGE_DEVICE_NUMBER number;
  // Windows counts disks from 0 and partitions from 1, so only the disk number gets 1 added:
  // device 0 becomes 1.
  return QueryDeviceNumber(drive, number) ? static_cast<int32_t>(number.DeviceNumber) + 1 : -1;
}

int32_t GetPartitionNumberOfDrive(const Text& drive) {
  STORAGE_DEVICE_NUMBER number;
  return QueryDeviceNumber(drive, number) ? static_cast<int32_t>(number.PartitionNumber) : -1;
}

void ResolveDiskNumbers() {
  BackupImageName = kBackupImageName;
  WindowsDriveNumbers query;
  const DiskNumbers n = ResolveDiskNumbersWith(GetSystemDriveRoot(), DataFolder, query);
  SystemDiskNumber = n.systemDisk;
  DataDiskNumber = n.dataDisk;
  SystemPartitionNumber = n.systemPartition;
  DataPartitionNumber = n.dataPartition;
}

DiskNumbers CurrentDiskNumbers() {
  return DiskNumbers{SystemDiskNumber, DataDiskNumber, SystemPartitionNumber, DataPartitionNumber};
}
