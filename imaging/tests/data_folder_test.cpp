// The data-folder rules and the disk numbering against scripted drives.
#include "imaging/data_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

namespace {

class FakeDrives : public DataDriveProbe {
 public:
  std::set<Text> existing;
  std::map<Text, int32_t> free;  // missing letter: -1, as an unreadable drive
  std::vector<Text> created;
  bool Exists(const Text& path) override { return existing.count(path) > 0; }
  int32_t FreeKilobytes(const Text& letter) override {
    auto it = free.find(letter);
    return it == free.end() ? -1 : it->second;
  }
  void MakeDirectory(const Text& path) override { created.push_back(path); }
};

class RecordingNotice : public LowSpaceNotice {
 public:
  std::vector<Text> calls;
  void DisableReinstallButton() override { calls.push_back("disable"); }
  void ShowLowSpaceMessage(const Text& message, int flags, const Text& caption) override {
    calls.push_back("message " + std::to_string(flags) + " " + caption + " " + message);
  }
};

struct FolderCase {
  const char* name;
  std::set<Text> existing;
  std::map<Text, int32_t> free;
  const char* expected;
  std::vector<Text> created;
};

TEST(ChooseDataFolder, Table) {
  const FolderCase kCases[] = {
      {"existing folder wins over room elsewhere", {"G:\\VEXLO"}, {{"F", 50000000}, {"G", 10}}, "G:\\VEXLO", {}},
      {"E before G", {"E:\\VEXLO", "G:\\VEXLO"}, {}, "E:\\VEXLO", {}},
      {"F before D", {"D:\\VEXLO", "F:\\VEXLO"}, {}, "F:\\VEXLO", {}},
      {"C is never searched",
       {"C:\\VEXLO"},
       {{"C", 90000000}, {"H", 10485760}},
       "H:\\VEXLO",
       {"H:\\VEXLO", "H:\\VEXLO\\备份资料"}},
      {"exactly 10 GiB qualifies",
       {},
       {{"F", 10485759}, {"E", 10485760}},
       "E:\\VEXLO",
       {"E:\\VEXLO", "E:\\VEXLO\\备份资料"}},
      {"2 TiB and more (saturated) has room",
       {},
       {{"F", INT32_MAX}},
       "F:\\VEXLO",
       {"F:\\VEXLO", "F:\\VEXLO\\备份资料"}},
      {"Z is the last chance", {}, {{"Z", 20000000}}, "Z:\\VEXLO", {"Z:\\VEXLO", "Z:\\VEXLO\\备份资料"}},
  };
  for (const FolderCase& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeDrives drives;
    drives.existing = c.existing;
    drives.free = c.free;
    RecordingNotice notice;
    EXPECT_EQ(ChooseDataFolderWith(drives, &notice), c.expected);
    EXPECT_EQ(drives.created, c.created);
    EXPECT_TRUE(notice.calls.empty());
  }
}

TEST(ChooseDataFolder, NoRoomAnywhereDisablesOnceAndFallsBackToD) {
  FakeDrives drives;
  drives.free = {{"D", 10485759}, {"F", 0}, {"Y", 10485759}};
  RecordingNotice notice;
  EXPECT_EQ(ChooseDataFolderWith(drives, &notice), "D:\\VEXLO");
  EXPECT_TRUE(drives.created.empty());
  ASSERT_EQ(notice.calls.size(), 2u);
  EXPECT_EQ(notice.calls[0], "disable");
  EXPECT_EQ(notice.calls[1],
            "message 48 磁盘空间不足，无法安装系统或备份系统！ "
            "哎呦老板你的硬盘太小了吧！请删除一些资料吧！最少预留 10G 空间喔！");
}

TEST(GetTextBeforeSeparator, Table) {
  struct {
    const char* text;
    const char* sep;
    int start;
    bool ignoreCase;
    const char* expected;
  } const kCases[] = {
      {"C:\\", ":", 1, false, "C"},    {"D:\\VEXLO", ":", 1, false, "D"}, {"no colon", ":", 1, false, ""},
      {"", ":", 1, false, ""},         {"a:b:c", ":", 3, false, "a:b"},   {"a:b:c", ":", 0, false, "a"},
      {"a:b:c", ":", -4, false, "a"},  {"xxABCyy", "abc", 1, true, "xx"}, {"xxABCyy", "abc", 1, false, ""},
      {"乗\\x", "\\", 1, false, "乗"},  // 乗 is 81 5C; only the real backslash separates
  };
  for (const auto& c : kCases)
    EXPECT_EQ(GetTextBeforeSeparator(c.text, c.sep, c.start, c.ignoreCase), c.expected)
        << "text [" << c.text << "] sep [" << c.sep << "] start " << c.start;
}

class FakeNumbers : public DriveNumberQuery {
 public:
  std::map<Text, int32_t> disk, partition;  // by drive letter
  std::vector<Text> asked;
  int32_t DiskNumber(const Text& drive) override { return Look(disk, "disk ", drive); }
  int32_t PartitionNumber(const Text& drive) override { return Look(partition, "partition ", drive); }

 private:
  int32_t Look(const std::map<Text, int32_t>& m, const char* what, const Text& drive) {
    asked.push_back(what + drive);
    auto it = m.find(drive.substr(0, 1));
    return drive.empty() || it == m.end() ? -1 : it->second;
  }
};

TEST(ResolveDiskNumbers, NumbersAndTheOrderOfQueries) {
  struct {
    const char* name;
    std::map<Text, int32_t> disk, partition;
    const char* dataFolder;
    DiskNumbers expected;
  } const kCases[] = {
      {"system on the first disk", {{"C", 1}, {"F", 1}}, {{"C", 1}, {"F", 5}}, "F:\\VEXLO", {"1", "1", "1", "5"}},
      {"system on the second disk", {{"C", 2}, {"E", 3}}, {{"C", 1}, {"E", 2}}, "E:\\VEXLO", {"2", "3", "1", "2"}},
      {"data drive missing", {{"C", 1}}, {{"C", 1}}, "Q:\\VEXLO", {"1", "-1", "1", "-1"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeNumbers q;
    q.disk = c.disk;
    q.partition = c.partition;
    const DiskNumbers n = ResolveDiskNumbersWith("C:\\", c.dataFolder, q);
    EXPECT_EQ(n.systemDisk, c.expected.systemDisk);
    EXPECT_EQ(n.dataDisk, c.expected.dataDisk);
    EXPECT_EQ(n.systemPartition, c.expected.systemPartition);
    EXPECT_EQ(n.dataPartition, c.expected.dataPartition);
    const Text letter = Text(c.dataFolder).substr(0, 1);
    const std::vector<Text> order = {"disk C", "disk " + letter, "partition C:\\", "partition " + letter + ":\\"};
    EXPECT_EQ(q.asked, order);
  }
}

TEST(VolumePath, FromAnyDriveText) {
  EXPECT_EQ(VolumePathOfDrive("C"), "\\\\.\\C:");
  EXPECT_EQ(VolumePathOfDrive("d:\\VEXLO"), "\\\\.\\d:");
  EXPECT_EQ(VolumePathOfDrive(""), "\\\\.\\:");
}

}  // namespace
