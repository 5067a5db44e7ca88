/* Tells Wine's mount manager about a drive, as its configuration tool does,
   so that GetDriveType sees the type of a drive mapped while it runs.
     wine-drives.exe LETTER fixed|cdrom|network|removable UNIX-FOLDER
     wine-drives.exe LETTER none                                      */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "wine_mountmgr.h"

/* Exit codes: 2 for bad arguments, before the mount manager is opened; 1 when it can't be opened
   or the request fails; 0 when the request went through. */
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  static const struct {
    const char* name;
    ULONG type;
  } kinds[] = {
      {"fixed", DRIVE_FIXED},         {"hd", DRIVE_FIXED},
      {"cdrom", DRIVE_CDROM},         {"network", DRIVE_REMOTE},
      {"removable", DRIVE_REMOVABLE}, {"floppy", DRIVE_REMOVABLE},
      {"none", DRIVE_NO_ROOT_DIR},
  };
  ULONG type = 0;
  int found = 0;
  for (size_t i = 0; i < sizeof kinds / sizeof kinds[0]; ++i)
    if (!strcmp(argv[2], kinds[i].name)) type = kinds[i].type, found = 1;
  if (!found || (type != DRIVE_NO_ROOT_DIR && argc < 4)) return 2;
  const char* path = type == DRIVE_NO_ROOT_DIR ? "" : argv[3];
  /* The request is one block: the structure, then the path with its ending zero, so a path of 10
     characters makes it 11 bytes longer than the structure. For none the path is empty and
     mount_point_offset stays at the zero calloc gave it. */
  size_t len = sizeof(struct wine_unix_drive) + strlen(path) + 1;
  struct wine_unix_drive* d = (struct wine_unix_drive*)calloc(1, len);
  d->size = (ULONG)len;
  d->type = type;
  /* Setting bit 0x20 turns an ASCII capital into its small letter: D (0x44) goes out as d (0x64),
     and d stays as it is. */
  d->letter = (WCHAR)(argv[1][0] | 0x20);
  if (*path) {
    d->mount_point_offset = sizeof *d;
    strcpy((char*)(d + 1), path);
  }
  HANDLE mgr = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  if (mgr == INVALID_HANDLE_VALUE) return fprintf(stderr, "wine-drives: no mount manager (%lu)\n", GetLastError()), 1;
  DWORD got;
  BOOL ok = DeviceIoControl(mgr, WINE_DEFINE_UNIX_DRIVE, d, (DWORD)len, NULL, 0, &got, NULL);
  if (!ok) fprintf(stderr, "wine-drives: %s %s failed (%lu)\n", argv[1], argv[2], GetLastError());
  CloseHandle(mgr);
  return ok ? 0 : 1;
}
