#include <gtest/gtest.h>

#include "userdata/prebackup_page_rules.h"

namespace {

using R = FolderCopyResult;

TEST(PrebackupPage, BackupAreaCaptionIsUnderTheDataFolder) {
  EXPECT_EQ(BackupAreaCaption("F:\\VEXLO"), "F:\\VEXLO\\备份资料");
}

// The page moves on only when nothing was lost; an unnamed folder or a
// refused file keeps it, with the dialogs' wording.
TEST(PrebackupPage, MovesOnOnlyWhenEveryTickedFolderCameThroughWhole) {
  struct Case {
    const char* name;
    std::vector<R> results;
    bool moveOn;
    const char* status;
    const char* message;
  };
  const Case cases[] = {
      {"nothing ticked", {}, true, "", ""},
      {"all whole", {{1, R::Copied, 0}, {2, R::Copied, 0}}, true, "", ""},
      {"a refused file", {{1, R::Copied, 0}, {3, R::Copied, 1}}, false, "备份未完成",
       "资料备份未完成：\r\n桌面文件有 1 个文件未能备份"},
      {"an unnamed folder", {CopiedFolderResult(2, false, 0)}, false, "备份未完成",
       "资料备份未完成：\r\n找不到收藏夹的位置，未备份"},
      {"unusable roots with files counted", {CopiedFolderResult(1, false, 4)}, false, "备份未完成",
       "资料备份未完成：\r\n我的文档有 4 个文件未能备份"},
  };
  for (const Case& c : cases) {
    PrebackupEnd end = PrebackupEndOf(c.results);
    EXPECT_EQ(end.moveOn, c.moveOn) << c.name;
    EXPECT_EQ(end.status, c.status) << c.name;
    EXPECT_EQ(end.message, c.message) << c.name;
    EXPECT_EQ(end.flags, c.moveOn ? 0 : 0x30) << c.name;
  }
}

}  // namespace
