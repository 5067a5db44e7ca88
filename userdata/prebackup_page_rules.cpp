/*
 * Turns the shared backup verdict into the page's next step: a complete copy keeps the defaults,
 * which move on, anything else asks.
 */
#include "userdata/prebackup_page_rules.h"

Text BackupAreaCaption(const Text& dataFolder) { return dataFolder + "\\备份资料"; }

PrebackupEnd PrebackupEndOf(const std::vector<FolderCopyResult>& results) {
  DataCopyEnd end = EndOfDataCopy(CopyDirection::Backup, results);
  PrebackupEnd page;
  if (end.complete) return page;
  page.moveOn = false;
  page.status = end.status;
  page.message = end.message + "\r\n\r\n是否不备份这些文件，继续下一步？\r\n选“否”则留在本页，处理后可重新备份。";
  // An incomplete copy's 0x30 becomes 0x34, keeping the warning icon.
  page.flags = end.flags | 0x04;  // MB_YESNO
  return page;
}

// ShowMessageBox counts the buttons from 0: IDYES (6) is 5.
bool GoesOnWithout(int answer) { return answer == 5; }
