// Every Ghost line of both batch files and of the install, by disk case.
#include "imaging/ghost_lines.h"

#include <gtest/gtest.h>

namespace {

enum class Line { Backup, Restore, Image, Install };
const char* LineName(Line l) {
  switch (l) {
    case Line::Backup:
      return "backup";
    case Line::Restore:
      return "restore";
    case Line::Image:
      return "image";
    case Line::Install:
      return "install";
  }
  return "?";
}

struct LineCase {
  const char* name;
  Line line;
  DiskNumbers n;  // systemDisk, dataDisk, systemPartition, dataPartition
  const char* dataFolder;
  const char* argument;  // image path or system name
  ImageDrive image;
  GhostDiskCase expectedCase;
  const char* expected;
};

const LineCase kLines[] = {
    // Backup line (ghost.bat at every start and from the backup dialog).
    {"first disk",
     Line::Backup,
     {"1", "1", "1", "5"},
     "F:\\VEXLO",
     "",
     {},
     GhostDiskCase::FirstDisk,
     "ghost.exe -nousb -clone,mode=pdump,src=1:1,dst=1:5\\VEXLO\\bakzuv.gho -sure -fro -rb -z"},
    {"unreadable system disk",
     Line::Backup,
     {"-1", "-1", "-1", "-1"},
     "D:\\VEXLO",
     "",
     {},
     GhostDiskCase::FirstDisk,
     "ghost.exe -nousb -clone,mode=pdump,src=-1:-1,dst=-1:-1\\VEXLO\\bakzuv.gho -sure -fro -rb -z"},
    {"same disk",
     Line::Backup,
     {"2", "2", "1", "3"},
     "E:\\VEXLO",
     "",
     {},
     GhostDiskCase::SameDisk,
     "ghost.exe -nousb -clone,mode=pdump,src=1:1,dst=1:3\\VEXLO\\bakzuv.gho -sure -fro -rb -z"},
    {"other disk",
     Line::Backup,
     {"2", "3", "1", "2"},
     "G:\\VEXLO",
     "",
     {},
     GhostDiskCase::OtherDisk,
     "ghost.exe -nousb -clone,mode=pdump,src=1:1,dst=2:2\\VEXLO\\bakzuv.gho -sure -fro -rb -z"},
    // Restore from the backup image (hyghost.bat at every start).
    {"first disk",
     Line::Restore,
     {"1", "1", "1", "5"},
     "F:\\VEXLO",
     "",
     {},
     GhostDiskCase::FirstDisk,
     "ghost.exe -clone,mode=pload,src=1:5\\VEXLO\\bakzuv.gho:1,dst=1:1 -fx -sure -rb"},
    {"first disk, data on disk 2",
     Line::Restore,
     {"1", "2", "2", "1"},
     "D:\\VEXLO",
     "",
     {},
     GhostDiskCase::FirstDisk,
     "ghost.exe -clone,mode=pload,src=2:1\\VEXLO\\bakzuv.gho:1,dst=1:2 -fx -sure -rb"},
    {"same disk",
     Line::Restore,
     {"2", "2", "1", "3"},
     "E:\\VEXLO",
     "",
     {},
     GhostDiskCase::SameDisk,
     "ghost.exe -clone,mode=pload,src=1:3\\VEXLO\\bakzuv.gho:1,dst=1:1 -fx -sure -rb"},
    {"other disk",
     Line::Restore,
     {"2", "3", "1", "2"},
     "G:\\VEXLO",
     "",
     {},
     GhostDiskCase::OtherDisk,
     "ghost.exe -clone,mode=pload,src=2:2\\VEXLO\\bakzuv.gho:1,dst=1:1 -fx -sure -rb"},
    // Restore from an image the user chose (hyghost.bat, then restart).
    {"first disk",
     Line::Image,
     {"1", "1", "1", "5"},
     "F:\\VEXLO",
     "F:\\VEXLO\\win7.gho",
     {"1", "5"},
     GhostDiskCase::FirstDisk,
     "ghost.exe -clone,mode=pload,src=1:5\\VEXLO\\win7.gho:1,dst=1:1 -fx -sure -rb"},
    {"first disk, image on disk 3",
     Line::Image,
     {"1", "1", "1", "5"},
     "F:\\VEXLO",
     "H:\\img\\xp.GHO",
     {"3", "1"},
     GhostDiskCase::FirstDisk,
     "ghost.exe -clone,mode=pload,src=3:1\\img\\xp.GHO:1,dst=1:1 -fx -sure -rb"},
    {"same disk",
     Line::Image,
     {"2", "2", "1", "3"},
     "E:\\VEXLO",
     "E:\\backup\\sys.gho",
     {"2", "3"},
     GhostDiskCase::SameDisk,
     "ghost.exe -clone,mode=pload,src=1:3\\backup\\sys.gho:1,dst=1:1 -fx -sure -rb"},
    {"other disk, image on data disk",
     Line::Image,
     {"2", "3", "1", "2"},
     "G:\\VEXLO",
     "G:\\VEXLO\\a.gho",
     {"3", "2"},
     GhostDiskCase::OtherDisk,
     "ghost.exe -clone,mode=pload,src=2:2\\VEXLO\\a.gho:1,dst=1:1 -fx -sure -rb"},
    {"other disk, image on system disk",
     Line::Image,
     {"2", "3", "1", "2"},
     "G:\\VEXLO",
     "D:\\a.gho",
     {"2", "4"},
     GhostDiskCase::OtherDisk,
     "ghost.exe -clone,mode=pload,src=1:4\\a.gho:1,dst=1:1 -fx -sure -rb"},
    // Ghost's disk 4 is not Windows' disk 4: no line rather than a wrong disk.
    {"other disk, image on a third disk",
     Line::Image,
     {"2", "3", "1", "2"},
     "G:\\VEXLO",
     "K:\\a.gho",
     {"4", "1"},
     GhostDiskCase::OtherDisk,
     ""},
    {"GBK name with trail byte 5C",
     Line::Image,
     {"1", "1", "1", "5"},
     "F:\\VEXLO",
     "F:\\乗\\系统.gho",
     {"1", "5"},
     GhostDiskCase::FirstDisk,
     "ghost.exe -clone,mode=pload,src=1:5\\乗\\系统.gho:1,dst=1:1 -fx -sure -rb"},
    // Install of the downloaded image (ghost.bat, then restart).
    {"first disk",
     Line::Install,
     {"1", "1", "2", "3"},
     "D:\\VEXLO",
     "win10x64",
     {},
     GhostDiskCase::FirstDisk,
     "ghost.exe -clone,mode=pload,src=1:3\\VEXLO\\win10x64.gho:1,dst=1:2 -fx -sure -rb"},
    {"unreadable system disk",
     Line::Install,
     {"-1", "1", "2", "3"},
     "D:\\VEXLO",
     "win10x64",
     {},
     GhostDiskCase::FirstDisk,
     "ghost.exe -clone,mode=pload,src=1:3\\VEXLO\\win10x64.gho:1,dst=-1:2 -fx -sure -rb"},
    {"same disk",
     Line::Install,
     {"2", "2", "1", "2"},
     "D:\\VEXLO",
     "win10x64",
     {},
     GhostDiskCase::SameDisk,
     "ghost.exe -clone,mode=pload,src=1:2\\VEXLO\\win10x64.gho:1,dst=1:1 -fx -sure -rb"},
    {"other disk",
     Line::Install,
     {"2", "3", "1", "2"},
     "D:\\VEXLO",
     "win10x64",
     {},
     GhostDiskCase::OtherDisk,
     "ghost.exe -clone,mode=pload,src=2:2\\VEXLO\\win10x64.gho:1,dst=1:1 -fx -sure -rb"},
    {"Chinese name",
     Line::Install,
     {"1", "1", "1", "5"},
     "F:\\VEXLO",
     "深度XP纯净版",
     {},
     GhostDiskCase::FirstDisk,
     "ghost.exe -clone,mode=pload,src=1:5\\VEXLO\\深度XP纯净版.gho:1,dst=1:1 -fx -sure -rb"},
};

Text BuildLine(const LineCase& c) {
  switch (c.line) {
    case Line::Backup:
      return BuildBackupLine(c.n, c.dataFolder, "bakzuv.gho");
    case Line::Restore:
      return BuildRestoreLine(c.n, "bakzuv.gho");
    case Line::Image:
      return BuildImageRestoreLine(c.n, c.argument, c.image);
    case Line::Install:
      return BuildInstallGhostCommand(c.n, c.dataFolder, c.argument);
  }
  return "";
}

TEST(GhostLines, EveryLineByDiskCase) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(std::string(LineName(c.line)) + " line, " + c.name);
    EXPECT_STREQ(GhostDiskCaseName(GhostDiskCaseOf(c.n)), GhostDiskCaseName(c.expectedCase));
    EXPECT_EQ(BuildLine(c), c.expected);
  }
}

TEST(GhostLines, BackupLineOnFirstDiskIs85Bytes) {
  EXPECT_EQ(BuildBackupLine({"1", "1", "1", "5"}, "F:\\VEXLO", "bakzuv.gho").size(), 85u);
}

// A name from the server or a path from the disk that would change the
// Ghost command gives no line at all.
TEST(GhostLines, RefusesNamesThatWouldChangeTheLine) {
  const char* const kBadNames[] = {
      "",    ".",  "..", "win7 x64", "a,dst=1:3", "a=b", "a&del", "a^b",  "%PATH%", "a\\b",  "a/b",
      "c:x", "a*", "a?", "a\"b",     "a<b",       "a>b", "a|b",   "a\tb", "a\r\nb", "a\x7F", "半\xB0",
  };
  for (const char* name : kBadNames) {
    EXPECT_EQ(BuildInstallGhostCommand({"1", "1", "1", "5"}, "F:\\VEXLO", name), "") << "name [" << name << "]";
  }
  const char* const kBadPaths[] = {
      "",
      "F:",
      "F:\\",
      "F:a.gho",
      "1:\\a.gho",
      "F:\\my image.gho",
      "F:\\a.gho,dst=1:3",
      "F:\\a&b.gho",
      "F:\\a\\\\b.gho",
      "F:\\dir\\",
      "F:\\..\\a.gho",
      "F:\\a.gho:1",
      "F:\\%x%.gho",
      "F:\\a\x01.gho",
      // 0x80 and 0xFF lead no character: the next byte is a "\", "|" or "^" of its own.
      "F:\\\x80\\x.gho",
      "F:\\a\x80|calc.gho",
      "F:\\\xFF^x.gho",
  };
  for (const char* path : kBadPaths) {
    EXPECT_FALSE(IsGhostSafeImagePath(path)) << "path [" << path << "]";
    EXPECT_EQ(BuildImageRestoreLine({"1", "1", "1", "5"}, path, {"1", "5"}), "") << "path [" << path << "]";
  }
}

TEST(GhostLines, KnownDiskNumbers) {
  const struct {
    const char* number;
    bool known;
  } cases[] = {{"1", true}, {"2", true},   {"12", true},  {"-1", false}, {"0", false},
               {"", false}, {"1a", false}, {" 1", false}, {"+1", false}, {"9999999999", false}};
  for (const auto& c : cases) EXPECT_EQ(IsKnownDiskNumber(c.number), c.known) << "[" << c.number << "]";
  EXPECT_TRUE(AreDiskNumbersKnown({"2", "3", "1", "2"}));
  for (const DiskNumbers& n :
       {DiskNumbers{"-1", "1", "1", "1"}, DiskNumbers{"1", "-1", "1", "1"}, DiskNumbers{"1", "1", "-1", "1"},
        DiskNumbers{"1", "1", "1", "-1"}, DiskNumbers{"", "", "", ""}}) {
    EXPECT_FALSE(AreDiskNumbersKnown(n)) << n.systemDisk << " " << n.dataDisk << " " << n.systemPartition << " "
                                         << n.dataPartition;
  }
}

// Which chosen images get no restore line, and why.
TEST(GhostLines, ImageRefusals) {
  const char* const kNames[] = {"none", "unsafe path", "unknown numbers", "third disk"};
  const struct {
    const char* name;
    DiskNumbers n;
    const char* path;
    ImageDrive image;
    ImageRefusal expected;
  } cases[] = {
      {"first disk, image on disk 3", {"1", "1", "1", "5"}, "H:\\a.gho", {"3", "1"}, ImageRefusal::kNone},
      {"same disk, image on it", {"2", "2", "1", "3"}, "E:\\a.gho", {"2", "3"}, ImageRefusal::kNone},
      {"same disk, image on disk 1", {"2", "2", "1", "3"}, "C:\\a.gho", {"1", "1"}, ImageRefusal::kThirdDisk},
      {"other disk, image on the data disk", {"2", "3", "1", "2"}, "G:\\a.gho", {"3", "2"}, ImageRefusal::kNone},
      // Windows' disk 1 would read as Ghost's disk 1, the system disk.
      {"other disk, image on disk 1", {"2", "3", "1", "2"}, "C:\\a.gho", {"1", "1"}, ImageRefusal::kThirdDisk},
      {"other disk, image on disk 4", {"2", "3", "1", "2"}, "K:\\a.gho", {"4", "1"}, ImageRefusal::kThirdDisk},
      {"unreadable system disk", {"-1", "1", "-1", "5"}, "F:\\a.gho", {"1", "5"}, ImageRefusal::kUnknownNumbers},
      {"unreadable data partition", {"1", "1", "1", "-1"}, "F:\\a.gho", {"1", "5"}, ImageRefusal::kUnknownNumbers},
      {"unreadable image drive", {"1", "1", "1", "5"}, "X:\\a.gho", {"-1", "-1"}, ImageRefusal::kUnknownNumbers},
      {"unsafe path first", {"-1", "-1", "-1", "-1"}, "F:\\a b.gho", {"-1", "-1"}, ImageRefusal::kUnsafePath},
  };
  for (const auto& c : cases) {
    const ImageRefusal got = ImageRefusalOf(c.n, c.path, c.image);
    EXPECT_STREQ(kNames[static_cast<int>(got)], kNames[static_cast<int>(c.expected)]) << c.name;
    EXPECT_EQ(BuildImageRestoreLine(c.n, c.path, c.image).empty(), c.expected != ImageRefusal::kNone) << c.name;
  }
}

TEST(GhostLines, AcceptsPathsWithDoubleByteCharacters) {
  // 乗 is 81 5C: its trail byte is a backslash and must not count as one.
  EXPECT_TRUE(IsGhostSafeImagePath("F:\\乗\\a.gho"));
  EXPECT_TRUE(IsGhostSafeImagePath("F:\\a乗.gho"));
  EXPECT_TRUE(IsGhostSafeImagePath("d:\\VEXLO\\bakzuv.gho"));
}

}  // namespace
