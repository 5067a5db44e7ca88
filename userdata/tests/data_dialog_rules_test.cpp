#include <gtest/gtest.h>

#include "userdata/data_dialog_rules.h"

namespace {

using R = FolderCopyResult;

TEST(EndOfDataCopy, DoneOnlyWhenEveryTickedFolderCameThroughWhole) {
  struct Case {
    const char* name;
    CopyDirection direction;
    std::vector<R> results;
    const char* status;
    const char* message;
    int flags;
  };
  const Case cases[] = {
      {"backup, nothing ticked", CopyDirection::Backup, {}, "备份完成", "资料备份完成", 0},
      {"restore, nothing ticked", CopyDirection::Restore, {}, "恢复完成", "恢复备份完成", 0},
      {"backup, all whole", CopyDirection::Backup, {{1, R::Copied, 0}, {3, R::Copied, 0}}, "备份完成", "资料备份完成", 0},
      {"backup, failures in two folders",
       CopyDirection::Backup,
       {{1, R::Copied, 2}, {2, R::Copied, 0}, {3, R::Copied, 1}},
       "备份未完成",
       "资料备份未完成：\r\n我的文档有 2 个文件未能备份\r\n桌面文件有 1 个文件未能备份",
       0x30},
      {"backup of a folder Windows does not name",
       CopyDirection::Backup,
       {{2, R::NoFolder, 0}},
       "备份未完成",
       "资料备份未完成：\r\n找不到收藏夹的位置，未备份",
       0x30},
      {"restore, one backup missing, one failure",
       CopyDirection::Restore,
       {{1, R::NoBackup, 0}, {2, R::Copied, 3}},
       "恢复未完成",
       "资料恢复未完成：\r\n没有找到我的文档的备份，未恢复\r\n收藏夹有 3 个文件未能恢复",
       0x30},
      {"restore into a folder Windows does not name",
       CopyDirection::Restore,
       {{3, R::NoFolder, 0}},
       "恢复未完成",
       "资料恢复未完成：\r\n找不到桌面文件的位置，未恢复",
       0x30},
  };
  for (const Case& c : cases) {
    DataCopyEnd end = EndOfDataCopy(c.direction, c.results);
    EXPECT_EQ(end.status, c.status) << c.name;
    EXPECT_EQ(end.message, c.message) << c.name;
    EXPECT_EQ(end.flags, c.flags) << c.name;
    EXPECT_EQ(end.complete, c.flags == 0) << c.name;
  }
}

}  // namespace
