// Windows' disk and partition numbers of the system drive and of the data
// folder's drive, as the decimal texts the Ghost lines are built from
// ("-1" when a query failed). Pure code.
#pragma once
#include "runtime/text.h"

struct DiskNumbers {
  Text systemDisk;
  Text dataDisk;
  Text systemPartition;
  Text dataPartition;
};

// What a handler stores in RebootRequest just before it prepares a restart.
inline const char* const kRebootRequestText = "有了值可以启动grlcd";
inline const char* const kBackupImageName = "bakzuv.gho";
