// What the pre-install backup page shows and does at the end of its
// copies. Pure.
#pragma once
#include <vector>

#include "runtime/text.h"
#include "userdata/data_dialog_rules.h"

// The backup folder line: DataFolder + "\备份资料".
Text BackupAreaCaption(const Text& dataFolder);

struct PrebackupEnd {
  // Every ticked folder came through whole: on to the system list, the
  // page's captions left as the copy left them.
  bool moveOn = true;
  // Otherwise the status line and a question (Yes/No, warning icon): go on
  // without the files named, or stay on the page, where the user may close
  // what holds them or untick the folder and try again.
  Text status;
  Text message;
  int flags = 0;
};

// results: one member per ticked folder, in the order copied.
PrebackupEnd PrebackupEndOf(const std::vector<FolderCopyResult>& results);
// The answer to the question, as ShowMessageBox gives it: Yes goes on.
bool GoesOnWithout(int answer);
