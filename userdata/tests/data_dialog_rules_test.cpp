/*
 * Checks the closing status, message and box flags that EndOfDataCopy derives from per-folder
 * results, without touching disk or window. Each table row supplies a direction and the results of
 * the ticked folders, and one loop compares every row against the exact Chinese text, so a change
 * of wording has to be made here too.
 */
#include <gtest/gtest.h>

#include "userdata/data_dialog_rules.h"

namespace {

using R = FolderCopyResult;
using F = CopyFailure;

// The counts may add up to less than a row's failed total; that is how a row expresses failures
// without a known cause.
FailureCounts Causes(std::initializer_list<std::pair<F, int>> counts) {
  FailureCounts c;
  for (const auto& [why, n] : counts) c.Add(why, n);
  return c;
}

TEST(EndOfDataCopy, DoneOnlyWhenEveryTickedFolderCameThroughWhole) {
  struct Case {
    const char* name;
    CopyDirection direction;
    std::vector<R> results;
    const char* status;
    const char* message;
    int flags;
  };
  // In the row with several causes, 5 files failed but only 2 + 1 + 1 are explained, so the
  // unexplained one joins Other and the text says 2. Causes appear in a fixed order, not the order
  // added, and a sole cause covering every failure is shown without a number.
  const Case cases[] = {
      {"backup, nothing ticked", CopyDirection::Backup, {}, "备份完成", "资料备份完成", 0},
      {"restore, nothing ticked", CopyDirection::Restore, {}, "恢复完成", "恢复备份完成", 0},
      {"backup, all whole",
       CopyDirection::Backup,
       {{1, R::Copied, 0, {}}, {3, R::Copied, 0, {}}},
       "备份完成",
       "资料备份完成",
       0},
      {"backup, failures in two folders",
       CopyDirection::Backup,
       {{1, R::Copied, 2, {}}, {2, R::Copied, 0, {}}, {3, R::Copied, 1, {}}},
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 2 个文件未能备份\r\n桌面文件有 1 个文件未能备份",
       0x30},
      {"backup of a folder Windows does not name",
       CopyDirection::Backup,
       {{2, R::NoFolder, 0, {}}},
       "备份未完成",
       "资料备份未完成：\r\n找不到收藏夹的位置，未备份",
       0x30},
      {"restore, one backup missing, one failure",
       CopyDirection::Restore,
       {{1, R::NoBackup, 0, {}}, {2, R::Copied, 3, {}}},
       "恢复未完成",
       "资料恢复未完成：\r\n没有找到我的文档的备份，未恢复\r\n收藏夹有 3 个文件未能恢复",
       0x30},
      {"backup onto a full disk",
       CopyDirection::Backup,
       {{1, R::Copied, 1, Causes({{F::NoSpace, 1}})}},
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 1 个文件未能备份（目标磁盘空间不足）",
       0x30},
      {"backup, several causes and some unknown",
       CopyDirection::Backup,
       {{1, R::Copied, 5, Causes({{F::InUse, 2}, {F::NoSpace, 1}, {F::Other, 1}})},
        {2, R::Copied, 2, Causes({{F::NameWithoutGbk, 2}})}},
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 5 个文件未能备份（目标磁盘空间不足 1 个，文件正被其他程序使用 2 个，"
       "其他原因 2 个）\r\n收藏夹有 2 个文件未能备份（文件名含有无法处理的字符）",
       0x30},
      {"restore, access denied and read-only",
       CopyDirection::Restore,
       {{3, R::Copied, 3, Causes({{F::AccessDenied, 1}, {F::ReadOnly, 2}})}},
       "恢复未完成",
       "资料恢复未完成：\r\n桌面文件有 3 个文件未能恢复（没有访问权限 1 个，目标文件为只读 2 个）",
       0x30},
      {"restore into a folder Windows does not name",
       CopyDirection::Restore,
       {{3, R::NoFolder, 0, {}}},
       "恢复未完成",
       "资料恢复未完成：\r\n找不到桌面文件的位置，未恢复",
       0x30},
  };
  for (const Case& c : cases) {
    DataCopyEnd end = EndOfDataCopy(c.direction, c.results);
    EXPECT_EQ(end.status, c.status) << c.name;
    EXPECT_EQ(end.message, c.message) << c.name;
    EXPECT_EQ(end.flags, c.flags) << c.name;
    // Complete and the warning flags must agree, since the pre-install page moves on by complete
    // alone.
    EXPECT_EQ(end.complete, c.flags == 0) << c.name;
  }
}

}  // namespace
