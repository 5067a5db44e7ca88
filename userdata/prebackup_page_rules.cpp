#include "userdata/prebackup_page_rules.h"

Text BackupAreaCaption(const Text& dataFolder) { return dataFolder + "\\备份资料"; }

PrebackupEnd PrebackupEndOf(const std::vector<FolderCopyResult>& results) {
  DataCopyEnd end = EndOfDataCopy(CopyDirection::Backup, results);
  PrebackupEnd page;
  if (end.complete) return page;
  page.moveOn = false;
  page.status = end.status;
  page.message = end.message;
  page.flags = end.flags;
  return page;
}
