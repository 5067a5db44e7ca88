// Runs with the harness's drives d=fixed e=cdrom f=network g=removable.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/files.h"
#include "runtime/system.h"

TEST(WinDrives, ListByKind) {
  struct Case { int type; std::vector<Text> want; } cases[] = {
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
