#include <windows.h>
#include <shlobj.h>

#include "runtime/gbk.h"
#include "runtime/system.h"

namespace {

Text WithBackslash(Text path) {
  if (!path.empty() && gbk::LastPartStart(path) != path.size()) path += '\\';
  return path;
}

int CsidlOf(int code) {
  switch (code) {
    case kFolderMyDocuments:
      return CSIDL_PERSONAL;
    case kFolderFavorites:
      return CSIDL_FAVORITES;
    case kFolderDesktop:
      return CSIDL_DESKTOPDIRECTORY;
    case kFolderFonts:
      return CSIDL_FONTS;
    case kFolderStartMenu:
      return CSIDL_STARTMENU;
    case kFolderPrograms:
      return CSIDL_PROGRAMS;
    case kFolderStartup:
      return CSIDL_STARTUP;
    case kFolderAppData:
      return CSIDL_APPDATA;
    default:
      return -1;
  }
}

bool KindMatches(int type, UINT driveType) {
  switch (type) {
    case kDrivesFixed:
      return driveType == DRIVE_FIXED;
    case kDrivesCdrom:
      return driveType == DRIVE_CDROM;
    case kDrivesRemovable:
      return driveType == DRIVE_REMOVABLE;
    case kDrivesNetwork:
      return driveType == DRIVE_REMOTE;
    default:
      return driveType == DRIVE_FIXED || driveType == DRIVE_CDROM || driveType == DRIVE_REMOVABLE ||
             driveType == DRIVE_REMOTE;
  }
}

}  // namespace

Text GetSpecialFolder(int code) {
  char buffer[MAX_PATH + 1] = {};
  UINT n = 0;
  switch (code) {
    case kFolderWindows:
      n = GetWindowsDirectoryA(buffer, MAX_PATH);
      break;
    case kFolderSystem:
      n = GetSystemDirectoryA(buffer, MAX_PATH);
      break;
    case kFolderTemp:
      n = GetTempPathA(MAX_PATH, buffer);
      break;
    default: {
      int csidl = CsidlOf(code);
      if (csidl < 0 || !SHGetSpecialFolderPathA(nullptr, buffer, csidl, FALSE)) return Text();
      n = static_cast<UINT>(lstrlenA(buffer));
    }
  }
  if (n == 0 || n > MAX_PATH) return Text();
  return WithBackslash(Text(buffer, n));
}

// Each letter is asked by its root: an absent drive is DRIVE_NO_ROOT_DIR.
// (GetLogicalDrives is not asked: Wine's answer lags behind drives mapped
// after its services started.)
TextArray GetDriveList(int type) {
  TextArray drives;
  for (int i = 0; i < 26; ++i) {
    char root[4] = {static_cast<char>('A' + i), ':', '\\', '\0'};
    if (KindMatches(type, GetDriveTypeA(root))) drives.Add(Text(root, 2));
  }
  return drives;
}
