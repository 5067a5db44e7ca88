#include "shell/env_check_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(EnvCheckBars, ValuesByStep) {
  struct Case {
    const char* row;
    int (*bar)(int);
    std::vector<int> want;
  } cases[] = {
      {"hardware", HardwareBar, {12, 25, 37, 50, 62, 75, 87, 100}},
      {"network", NetworkBar, {16, 33, 50, 66, 83, 100}},
      {"backup software", SoftwareBar, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"component pause", ComponentBar, {12, 25, 37, 50, 62, 75, 87, 100}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(c.bar(static_cast<int>(i + 1)), c.want[i]) << c.row << " step " << i + 1;
    }
  }
}

TEST(EnvCheckTexts, EngineFilesAndMessages) {
  EXPECT_EQ(EngineFilePath(1), "C:\\zuv\\xldl.dll");
  EXPECT_EQ(EngineFilePath(5), "C:\\zuv\\download\\id.dat");
  EXPECT_EQ(EngineFilePath(12), "C:\\zuv\\download\\zlib1.dll");
  EXPECT_EQ(MissingComponentMessage("id.dat"), "缺少组件id.dat,请重启软件！");
  EXPECT_EQ(FoundComponentCaption("xldl.dll"), "云加速组件xldl.dll");
  EXPECT_EQ(SoftwareStepCaption(10), "正在检测软件组件10");
  EXPECT_STREQ(kEngineInitFailedMessage, "初始化云加速组件失败！重启软件重试!");
}

TEST(EnvCheckRules, DriveCount) {
  struct Case {
    int drives;
    bool fails;
  } cases[] = {{0, false}, {1, true}, {2, false}, {5, false}};
  for (const Case& c : cases) EXPECT_EQ(DriveCountFails(c.drives), c.fails) << c.drives << " fixed drives";
}

TEST(EnvCheckRules, Labels) {
  EXPECT_EQ(OsLabelText("Windows 7", 64), "Windows 7 (64位)");
  EXPECT_EQ(OsLabelText("", 32), " (32位)");
  EXPECT_EQ(FileSystemNameFromBuffer(Text("NTFS\0   ", 8)), "NTFS");
  EXPECT_EQ(FileSystemNameFromBuffer(Text(255, ' ')), Text(255, ' '));  // a failed query shows the spaces
}

}  // namespace
