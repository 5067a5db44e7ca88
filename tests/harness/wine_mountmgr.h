/* Wine's mount manager requests for drive letters (Wine extensions, not in
   the Windows headers): define a letter with its type and Unix folder, or
   ask which Unix folder a letter stands for. Shared by the harness's drive
   tool and the tests that check where a letter leads. */
#pragma once
#include <windows.h>
#include <winioctl.h>

struct wine_unix_drive {
  ULONG size, type, fs_type;
  DWORD serial;
  ULONGLONG unix_dev;
  WCHAR letter;
  USHORT mount_point_offset, device_offset, label_offset;
};
#define WINE_DEFINE_UNIX_DRIVE CTL_CODE((ULONG)'m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS)
#define WINE_QUERY_UNIX_DRIVE CTL_CODE((ULONG)'m', 33, METHOD_BUFFERED, FILE_READ_ACCESS)
