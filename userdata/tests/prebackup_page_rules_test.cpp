#include <gtest/gtest.h>

#include "userdata/prebackup_page_rules.h"

namespace {

using R = FolderCopyResult;

FailureCounts InUseOnce() {
  FailureCounts c;
  c.Add(CopyFailure::InUse);
  return c;
}

TEST(PrebackupPage, BackupAreaCaptionIsUnderTheDataFolder) {
  EXPECT_EQ(BackupAreaCaption("F:\\VEXLO"), "F:\\VEXLO\\备份资料");
}

const char* const kQuestion = "\r\n\r\n是否不备份这些文件，继续下一步？\r\n选“否”则留在本页，处理后可重新备份。";

// The page moves on at once only when nothing was lost; an unnamed folder
// or a refused file asks first, with the dialogs' wording and the cause.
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
      {"all whole", {{1, R::Copied, 0, {}}, {2, R::Copied, 0, {}}}, true, "", ""},
      {"a refused file",
       {{1, R::Copied, 0, {}}, {3, R::Copied, 1, {}}},
       false,
       "备份未完成",
       "资料备份未完成：\r\n桌面文件有 1 个文件未能备份"},
      {"a file in use",
       {CopiedFolderResult(1, true, 1, InUseOnce())},
       false,
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 1 个文件未能备份（文件正被其他程序使用）"},
      {"an unnamed folder",
       {CopiedFolderResult(2, false, 0)},
       false,
       "备份未完成",
       "资料备份未完成：\r\n找不到收藏夹的位置，未备份"},
      {"unusable roots with files counted",
       {CopiedFolderResult(1, false, 4)},
       false,
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 4 个文件未能备份"},
  };
  for (const Case& c : cases) {
    PrebackupEnd end = PrebackupEndOf(c.results);
    EXPECT_EQ(end.moveOn, c.moveOn) << c.name;
    EXPECT_EQ(end.status, c.status) << c.name;
    EXPECT_EQ(end.message, c.moveOn ? std::string() : c.message + std::string(kQuestion)) << c.name;
    EXPECT_EQ(end.flags, c.moveOn ? 0 : 0x34) << c.name;  // warning icon, Yes and No
  }
}

TEST(PrebackupPage, OnlyYesGoesOnWithoutTheFiles) {
  // ShowMessageBox's numbers: OK 0, Cancel 1, Yes 5, No 6; -1 no answer.
  const struct {
    int answer;
    bool goesOn;
  } kCases[] = {{5, true}, {6, false}, {0, false}, {1, false}, {-1, false}};
  for (const auto& c : kCases) EXPECT_EQ(GoesOnWithout(c.answer), c.goesOn) << c.answer;
}

}  // namespace
