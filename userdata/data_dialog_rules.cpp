#include "userdata/data_dialog_rules.h"

#include <string>

namespace {

const char* const kFolderNames[3] = {"我的文档", "收藏夹", "桌面文件"};

// In the order of CopyFailure; Other names no cause.
const char* const kCauseTexts[kCopyFailureKinds] = {"其他原因",     "目标磁盘空间不足", "文件正被其他程序使用",
                                                    "没有访问权限", "目标文件为只读",   "文件名含有无法处理的字符"};

// "（目标磁盘空间不足）" when one known cause covers every failed file;
// else each cause with its count; "" when no cause is known.
Text CausesOf(const FolderCopyResult& r) {
  int known = 0, kinds = 0;
  for (int kind = 1; kind < kCopyFailureKinds; ++kind) {
    known += r.causes.by[kind];
    kinds += r.causes.by[kind] > 0;
  }
  if (known == 0) return "";
  Text parts;
  for (int kind = 1; kind < kCopyFailureKinds; ++kind) {
    const int n = r.causes.by[kind];
    if (n == 0) continue;
    if (!parts.empty()) parts += "，";
    parts += kCauseTexts[kind];
    if (kinds > 1 || known < r.failed) parts += " " + std::to_string(n) + " 个";
  }
  if (known < r.failed) parts += Text("，") + kCauseTexts[0] + " " + std::to_string(r.failed - known) + " 个";
  return "（" + parts + "）";
}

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
         (direction == CopyDirection::Backup ? "备份" : "恢复") + CausesOf(r);
}

}  // namespace

FolderCopyResult CopiedFolderResult(int k, bool rootsUsable, int failed, const FailureCounts& causes) {
  FolderCopyResult r;
  r.k = k;
  if (!rootsUsable && failed == 0) r.kind = FolderCopyResult::NoFolder;
  r.failed = failed;
  r.causes = causes;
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
