// Runs with the harness's drives d=fixed e=cdrom f=network g=removable.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/files.h"
#include "runtime/system.h"
#include "runtime/tests/wine_gaps.h"

TEST(WinDrives, ListByKind) {
  struct Case {
    int type;
    std::vector<Text> want;
  } cases[] = {
      {kDrivesFixed, {"C:", "D:"}},
      {kDrivesCdrom, {"E:"}},
      {kDrivesNetwork, {"F:"}},
      {kDrivesRemovable, {"G:"}},
      {kDrivesAll, {"C:", "D:", "E:", "F:", "G:"}},
      {9, {"C:", "D:", "E:", "F:", "G:"}},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDriveList(c.type).Items(), c.want) << "type " << c.type;
}

TEST(WinDrives, FilesOnMappedDrivesOnly) {
  ASSERT_TRUE(WriteBytesToFile("D:\\ghost.bat", "x"));
  EXPECT_TRUE(FileExists("D:\\ghost.bat"));
  EXPECT_TRUE(FileExists("d:\\*.bat"));
  EXPECT_FALSE(FileExists("E:\\ghost.bat"));
  EXPECT_TRUE(RemoveFile("D:\\ghost.bat"));
  EXPECT_FALSE(FileExists("Z:\\*")) << "the harness leaves no Z: drive";
  EXPECT_EQ(GetDriveTypeA("Z:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  EXPECT_GT(GetDiskFreeKilobytes("D"), 0);
}

// Every letter but C: and this run's four is absent (Z:, the host's root,
// among them), and each mapped letter is a folder of this run's own.
TEST(WinDrives, NoLetterReachesOutsideTheRun) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (letter >= 'C' && letter <= 'G') continue;
    const char root[] = {letter, ':', '\\', '\0'};
    EXPECT_EQ(GetDriveTypeA(root), static_cast<UINT>(DRIVE_NO_ROOT_DIR)) << root;
  }
  if (!UnderWine()) return;
  struct Case {
    char letter;
    const char* hostEnd;
  } cases[] = {
      {'c', "../drive_c"},  // the prefix's own folder
      {'d', "/wine/drives/runtime_drives_win_test/d"},
      {'e', "/wine/drives/runtime_drives_win_test/e"},
      {'f', "/wine/drives/runtime_drives_win_test/f"},
      {'g', "/wine/drives/runtime_drives_win_test/g"},
  };
  for (const auto& c : cases) {
    std::string host = HostFolderOfDrive(c.letter);
    std::string end = c.hostEnd;
    ASSERT_GE(host.size(), end.size()) << c.letter << ": is " << host;
    EXPECT_EQ(host.substr(host.size() - end.size()), end) << c.letter << ": is " << host;
  }
  EXPECT_EQ(HostFolderOfDrive('z'), "") << "no Z: at all";
}
