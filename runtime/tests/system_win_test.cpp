// Registered once per Windows version the harness can set; VEXLO_WINVER
// (passed through Wine's environment) says which one this run has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/system.h"

TEST(WinSystem, InfoMatchesTheReportedVersion) {
  const char* winver = std::getenv("VEXLO_WINVER");
  std::string v = winver ? winver : "";
  struct Case {
    const char* winver;
    const char* name;
    const char* version;
    DWORD major, minor;
  } cases[] = {
      {"winxp", "Windows XP", "5.1", 5, 1},
      {"vista", "Windows Vista", "6.0", 6, 0},
      {"win7", "Windows 7", "6.1", 6, 1},
      {"win8", "Windows 8", "6.2", 6, 2},
  };
  SystemInfo info;
  QuerySystemInfo(info);
  bool checked = false;
  for (const auto& c : cases) {
    if (v != c.winver) continue;
    checked = true;
    DWORD version = GetVersion();
    EXPECT_EQ(LOBYTE(LOWORD(version)), c.major) << c.winver;
    EXPECT_EQ(HIBYTE(LOWORD(version)), c.minor) << c.winver;
    EXPECT_EQ(info.osName, c.name) << c.winver;
    EXPECT_EQ(info.osVersion, c.version) << c.winver;
  }
  if (!v.empty()) {
    EXPECT_TRUE(checked) << "no case for " << v;
  }
  EXPECT_NE(info.osName, "");
  EXPECT_GT(info.buildNumber, 0);
  EXPECT_EQ(info.ansiCodePage, 936);
  EXPECT_NE(info.userName, "");
  EXPECT_EQ(info.windowsDirectory, "C:\\windows");
  EXPECT_EQ(info.systemDirectory, "C:\\windows\\system32");
  EXPECT_EQ(info.countryCode, 86);
  EXPECT_NE(info.languageName, "");
  EXPECT_NE(info.currencySymbol, "");
  EXPECT_NE(info.longDateFormat, "");
  EXPECT_NE(info.timeFormat, "");
}

TEST(WinSystem, SpecialFolders) {
  struct Case {
    int code;
    const char* want;
  } exact[] = {
      {kFolderWindows, "C:\\windows\\"},
      {kFolderSystem, "C:\\windows\\system32\\"},
      {kFolderFonts, "C:\\windows\\Fonts\\"},
      {99, ""},
      {0, ""},
  };
  for (const auto& c : exact) EXPECT_EQ(GetSpecialFolder(c.code), c.want) << "code " << c.code;
  for (int code : {kFolderMyDocuments, kFolderFavorites, kFolderDesktop, kFolderStartMenu, kFolderPrograms,
                   kFolderStartup, kFolderAppData, kFolderTemp}) {
    Text path = GetSpecialFolder(code);
    EXPECT_EQ(path.substr(0, 3), "C:\\") << "code " << code << ": " << path;
    EXPECT_EQ(path.back(), '\\') << "code " << code << ": " << path;
  }
}

TEST(WinSystem, PingLoopbackOnly) {
  EXPECT_GE(PingHost("127.0.0.1", 2000), 0);
  struct Case {
    const char* host;
  } bad[] = {{""}, {"no such host!"}, {"127.0.0.1; ping"}};
  for (const auto& c : bad) EXPECT_EQ(PingHost(c.host, 500), -1) << '"' << c.host << '"';
}
