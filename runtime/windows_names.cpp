#include <string>

#include "runtime/system.h"

// Server editions share version numbers with the desktop ones; builds tell
// Windows 11 from 10 and the Server releases apart.
Text WindowsShortName(int major, int minor, int build, bool workstation) {
  struct Name {
    int major, minor, minBuild;
    const char* desktop;
    const char* server;
  };
  static const Name kNames[] = {
      {10, 0, 22000, "Windows 11", "Windows Server 2022"}, {10, 0, 20348, "Windows 10", "Windows Server 2022"},
      {10, 0, 17763, "Windows 10", "Windows Server 2019"}, {10, 0, 0, "Windows 10", "Windows Server 2016"},
      {6, 3, 0, "Windows 8.1", "Windows Server 2012 R2"},  {6, 2, 0, "Windows 8", "Windows Server 2012"},
      {6, 1, 0, "Windows 7", "Windows Server 2008 R2"},    {6, 0, 0, "Windows Vista", "Windows Server 2008"},
      {5, 2, 0, "Windows XP", "Windows Server 2003"},      {5, 1, 0, "Windows XP", "Windows XP"},
      {5, 0, 0, "Windows 2000", "Windows 2000"},
  };
  for (const Name& n : kNames) {
    if (n.major == major && n.minor == minor && build >= n.minBuild) return workstation ? n.desktop : n.server;
  }
  return "Windows " + std::to_string(major) + "." + std::to_string(minor);
}
