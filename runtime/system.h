// Known folders, drives, system information and the network echo.
#pragma once
#include <cstdint>

#include "runtime/text.h"

enum SpecialFolder {
  kFolderMyDocuments = 1,
  kFolderFavorites = 2,
  kFolderDesktop = 3,
  kFolderFonts = 4,
  kFolderStartMenu = 5,
  kFolderPrograms = 6,
  kFolderStartup = 7,
  kFolderAppData = 8,
  kFolderWindows = 9,
  kFolderSystem = 10,
  kFolderTemp = 11,
};
// With a trailing backslash; "" on failure.
Text GetSpecialFolder(int code);

enum DriveKind { kDrivesFixed = 1, kDrivesCdrom = 2, kDrivesRemovable = 3, kDrivesNetwork = 4, kDrivesAll = 0 };
TextArray GetDriveList(int type);

// The fifteen members in their order; three of them are numbers.
struct SystemInfo {
  Text osName, osVersion;
  int32_t buildNumber = 0;
  Text servicePack, userName, windowsDirectory, systemDirectory;
  int32_t ansiCodePage = 0;
  Text languageName;
  int32_t countryCode = 0;
  Text countryName, currencySymbol, longDateFormat, timeFormat, timeZoneName;
};
void QuerySystemInfo(SystemInfo& info);
// The short English name for a version (member 1 above). Pure.
Text WindowsShortName(int major, int minor, int build, bool workstation);

// Round trip of one ICMP echo in ms (0 possible), -1 on any failure.
int PingHost(const Text& host, int timeoutMs = 10000);
