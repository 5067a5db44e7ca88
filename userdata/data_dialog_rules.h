// What a data dialog tells the user at the end of its copies: the status
// line, the message and its icon, from what each ticked folder gave. Pure.
#pragma once
#include <vector>

#include "runtime/text.h"
#include "userdata/tree_copy_rules.h"

struct FolderCopyResult {
  enum Kind { Copied, NoBackup, NoFolder };
  int k = 1;  // 1 to 3, as in UserFolderTable
  Kind kind = Copied;
  int failed = 0;        // files not copied, for Copied
  FailureCounts causes;  // of failed, those whose cause is known; the rest are unknown
};

// What a folder's copy gave: a folder whose place Windows does not name
// copies nothing and fails nothing, but is not to read as copied.
FolderCopyResult CopiedFolderResult(int k, bool rootsUsable, int failed, const FailureCounts& causes = {});

struct DataCopyEnd {
  Text status;
  Text message;
  int flags = 0;  // message box flags: no icon on success, the warning icon else
  bool complete = true;
};

// Ours: a close request while the copy runs is refused, and says why.
inline const char* const kBackupCloseRefusedText = "正在备份资料，请稍候：备份完成后窗口会自动关闭。";
inline const char* const kRestoreCloseRefusedText = "正在恢复资料，请稍候：恢复完成后窗口会自动关闭。";

// results: one member per ticked folder, in the order copied.
DataCopyEnd EndOfDataCopy(CopyDirection direction, const std::vector<FolderCopyResult>& results);
