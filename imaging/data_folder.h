// Choice of the data folder and the disk numbering, apart from the volume
// services they ask, so the rules can be tested on any drive layout. Pure.
#pragma once
#include <cstdint>

#include "imaging/disk_numbers.h"
#include "runtime/text.h"

// The drive services the choice needs.
class DataDriveProbe {
 public:
  virtual ~DataDriveProbe() = default;
  virtual bool Exists(const Text& path) = 0;
  // Free KiB of a one-letter drive; -1 when it cannot be read.
  virtual int32_t FreeKilobytes(const Text& letter) = 0;
  virtual void MakeDirectory(const Text& path) = 0;
};

// What the welcome page does when no drive has room: the start-up wires it
// to the window (button property 14 of 图片按钮EX1_立即重装系统, then
// ShowMessageBox with the texts below, owned by MainWindow).
class LowSpaceNotice {
 public:
  virtual ~LowSpaceNotice() = default;
  virtual void DisableReinstallButton() = 0;
  virtual void ShowLowSpaceMessage(const Text& message, int flags, const Text& caption) = 0;
};
inline const char* const kLowSpaceMessage = "哎呦老板你的硬盘太小了吧！请删除一些资料吧！最少预留 10G 空间喔！";
inline const char* const kLowSpaceCaption = "磁盘空间不足，无法安装系统或备份系统！";
constexpr int kLowSpaceFlags = 0x30;

// F, E, D, G ... Z; A to C are never searched.
extern const char* const kDataDriveOrder[23];
constexpr int32_t kMinDataFreeKilobytes = 10 * 1048576;

// An existing X:\VEXLO in drive order, else the first drive with 10 GiB free
// (folder and its 备份资料 sub-folder created), else "D:\VEXLO" uncreated.
// A drive reporting the saturated figure (2 TiB or more) has room.
Text ChooseDataFolderWith(DataDriveProbe& probe, LowSpaceNotice* notice);

// Text up to (not including) the first separator at or after start (<= 0
// means 1); "" when there is none.
Text GetTextBeforeSeparator(const Text& text, const Text& separator, int start = 1, bool ignoreCase = false);

// "\\.\X:" for a text whose first character is the drive letter.
Text VolumePathOfDrive(const Text& drive);

class DriveNumberQuery {
 public:
  virtual ~DriveNumberQuery() = default;
  virtual int32_t DiskNumber(const Text& drive) = 0;       // 1-based, -1 on failure
  virtual int32_t PartitionNumber(const Text& drive) = 0;  // -1 on failure
};
// The four numbers, queried in the order system disk, data disk, system
// partition, data partition.
DiskNumbers ResolveDiskNumbersWith(const Text& systemDriveRoot, const Text& dataFolder, DriveNumberQuery& query);
