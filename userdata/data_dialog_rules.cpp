#include "userdata/data_dialog_rules.h"

#include <string>

namespace {

const char* const kFolderNames[3] = {"我的文档", "收藏夹", "桌面文件"};

Text ProblemOf(CopyDirection direction, const FolderCopyResult& r) {
  const Text name = kFolderNames[r.k >= 1 && r.k <= 3 ? r.k - 1 : 0];
  switch (r.kind) {
    case FolderCopyResult::NoBackup:
      return "没有找到" + name + "的备份，未恢复";
    case FolderCopyResult::NoFolder:
      return "找不到" + name + "的位置，未" + (direction == CopyDirection::Backup ? "备份" : "恢复");
    case FolderCopyResult::Copied:
      break;
  }
  if (r.failed == 0) return "";
  return name + "有 " + std::to_string(r.failed) + " 个文件未能" +
         (direction == CopyDirection::Backup ? "备份" : "恢复");
}

}  // namespace

FolderCopyResult CopiedFolderResult(int k, bool rootsUsable, int failed) {
  FolderCopyResult r;
  r.k = k;
  if (!rootsUsable && failed == 0) r.kind = FolderCopyResult::NoFolder;
  r.failed = failed;
  return r;
}

DataCopyEnd EndOfDataCopy(CopyDirection direction, const std::vector<FolderCopyResult>& results) {
  const bool backup = direction == CopyDirection::Backup;
  Text problems;
  for (const FolderCopyResult& r : results) {
    Text p = ProblemOf(direction, r);
    if (!p.empty()) problems += "\r\n" + p;
  }
  DataCopyEnd end;
  if (problems.empty()) {
    end.status = backup ? "备份完成" : "恢复完成";
    end.message = backup ? "资料备份完成" : "恢复备份完成";
    return end;
  }
  end.complete = false;
  end.status = backup ? "备份未完成" : "恢复未完成";
  end.message = (backup ? "资料备份未完成：" : "资料恢复未完成：") + problems;
  end.flags = 0x30;  // MB_ICONWARNING
  return end;
}
