// ChooseDataFolder and the disk numbers under Wine, on drives D: to G:
// mapped to fresh folders; the free-space figure comes through the seam.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "imaging/imaging.h"
#include "imaging/imaging_seams.h"
#include "imaging/tests/win_test_support.h"
#include "program_state/program_values.h"
#include "runtime/files.h"

namespace {

std::map<Text, int32_t> gFree;  // letters not listed: the real query

int32_t ScriptedFree(const Text& letter) {
  auto it = gFree.find(letter);
  return it == gFree.end() ? GetDiskFreeKilobytes(letter) : it->second;
}

class CountingNotice : public LowSpaceNotice {
 public:
  int disabled = 0, shown = 0;
  Text message, caption;
  int flags = 0;
  void DisableReinstallButton() override { ++disabled; }
  void ShowLowSpaceMessage(const Text& m, int f, const Text& c) override {
    ++shown;
    message = m;
    flags = f;
    caption = c;
  }
};

const char* const kMapped[] = {"D", "E", "F", "G"};

class DataFolderOnDrives : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    // Mapped drives all have room; the unmapped letters H to Z do not exist.
    gFree = {{"D", 50000000}, {"E", 50000000}, {"F", 50000000}, {"G", 50000000}};
    SetFreeSpaceQueryForTesting(ScriptedFree);
    SetLowSpaceNotice(&notice);
  }
  void TearDown() override {
    SetFreeSpaceQueryForTesting(nullptr);
    Clean();
  }
  static void Clean() {
    for (const char* d : kMapped) {
      RemoveDirectoryA((Text(d) + ":\\VEXLO\\备份资料").c_str());
      RemoveDirectoryA((Text(d) + ":\\VEXLO").c_str());
    }
    RemoveDirectoryA("C:\\VEXLO");
  }
  static void Make(const char* d) { ASSERT_TRUE(CreateDirectoryA((Text(d) + ":\\VEXLO").c_str(), nullptr)) << d; }
  CountingNotice notice;
};

TEST_F(DataFolderOnDrives, ExistingFolderWinsInDriveOrder) {
  Make("E");
  Make("G");
  gFree["E"] = 0;
  EXPECT_EQ(ChooseDataFolder(), "E:\\VEXLO");
  EXPECT_FALSE(Exists("E:\\VEXLO\\备份资料"));  // the first pass creates nothing
  Clean();
  Make("D");
  Make("F");
  EXPECT_EQ(ChooseDataFolder(), "F:\\VEXLO");
  EXPECT_EQ(notice.shown, 0);
}

TEST_F(DataFolderOnDrives, TenGibExactlyQualifiesAndIsCreated) {
  gFree["F"] = 10485759;
  gFree["E"] = 10485760;
  EXPECT_EQ(ChooseDataFolder(), "E:\\VEXLO");
  EXPECT_TRUE(Attributes("E:\\VEXLO\\备份资料") & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(Exists("F:\\VEXLO"));
}

TEST_F(DataFolderOnDrives, SaturatedFigureHasRoom) {
  gFree = {{"F", -1}, {"E", -1}, {"D", -1}, {"G", INT32_MAX}};
  EXPECT_EQ(ChooseDataFolder(), "G:\\VEXLO");
  EXPECT_TRUE(Exists("G:\\VEXLO"));
}

TEST_F(DataFolderOnDrives, NoRoomDisablesOnceAndFallsBackToDUncreated) {
  ASSERT_TRUE(CreateDirectoryA("C:\\VEXLO", nullptr));  // C is never searched
  gFree = {{"F", 0}, {"E", 10485759}, {"D", 10485759}, {"G", -1}};
  EXPECT_EQ(ChooseDataFolder(), "D:\\VEXLO");
  EXPECT_FALSE(Exists("D:\\VEXLO"));
  EXPECT_EQ(notice.disabled, 1);
  EXPECT_EQ(notice.shown, 1);
  EXPECT_EQ(notice.flags, 0x30);
  EXPECT_EQ(notice.caption, "磁盘空间不足，无法安装系统或备份系统！");
  EXPECT_EQ(notice.message, "哎呦老板你的硬盘太小了吧！请删除一些资料吧！最少预留 10G 空间喔！");
}

TEST(DiskNumbers, SystemDriveAndMissingDrives) {
  EXPECT_EQ(GetSystemDriveRoot(), "C:\\");
  EXPECT_GE(GetDiskNumberOfDrive("C"), 1);
  EXPECT_EQ(GetDiskNumberOfDrive("C:\\"), GetDiskNumberOfDrive("C"));
  EXPECT_GE(GetPartitionNumberOfDrive("C:\\"), 0);
  EXPECT_EQ(GetDiskNumberOfDrive("Q"), -1);
  EXPECT_EQ(GetPartitionNumberOfDrive("Q:\\"), -1);
  EXPECT_EQ(GetDiskNumberOfDrive(""), -1);
}

TEST(DiskNumbers, ResolveWithDataFolderOnMissingDrive) {
  DataFolder = "Q:\\VEXLO";
  ResolveDiskNumbers();
  EXPECT_EQ(BackupImageName, "bakzuv.gho");
  EXPECT_EQ(SystemDiskNumber, std::to_string(GetDiskNumberOfDrive("C")));
  EXPECT_EQ(SystemPartitionNumber, std::to_string(GetPartitionNumberOfDrive("C:\\")));
  EXPECT_EQ(DataDiskNumber, "-1");
  EXPECT_EQ(DataPartitionNumber, "-1");
}

}  // namespace
