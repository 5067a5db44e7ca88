#include "catalogue/system_list_files.h"

#include <atomic>

#include "catalogue/http_client.h"
#include "catalogue/network_check.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/threads.h"

namespace {
std::atomic<bool> loadRunning{false};

int64_t DownloadedLength(const Text& path) {
  const int file = OpenFileHandle(path);
  const int64_t length = GetFileLength(file);
  if (file != 0) CloseFileHandle(file);
  return length;
}

Text ListValue(const Text& path) { return ReadIniText(path, kListSection, kListKey, ""); }
}  // namespace

void DownloadSystemList(const Text& serverBaseUrl, const Text& dataFolder) {
  const Bytes body = SendHttpRequest(SystemListUrl(serverBaseUrl));
  WriteBytesToFile(DownloadedListPath(dataFolder), body);
}

SystemListResult SettleSystemList(const Text& dataFolder) {
  const Text downloaded = DownloadedListPath(dataFolder);
  const Text active = ActiveListPath(dataFolder);
  SystemListResult result;
  switch (ChooseListSource(DownloadedLength(downloaded), ListValue(downloaded), ListValue(active))) {
    case ListSource::kNone:
      result.outcome = SystemListOutcome::kNoList;
      return result;
    case ListSource::kDownload:
      RemoveFile(active);
      DuplicateFile(downloaded, active);
      result.outcome = SystemListOutcome::kFromDownload;
      break;
    case ListSource::kKeptCopy:
      result.outcome = SystemListOutcome::kFromKeptCopy;
      break;
  }
  result.sectionNames = SplitSectionNames(ListValue(active));
  return result;
}

SystemListResult RefreshSystemList(const Text& serverBaseUrl, const Text& dataFolder, const SystemListShow& show) {
  if (loadRunning.exchange(true)) {
    SystemListResult busy;
    busy.outcome = SystemListOutcome::kBusy;
    return busy;
  }
  // Cleared on every way out, an exception thrown by show included.
  struct Release {
    ~Release() { loadRunning = false; }
  } release;
  if (CheckNetwork()) DownloadSystemList(serverBaseUrl, dataFolder);
  ProcessPendingEvents();
  SystemListResult result = SettleSystemList(dataFolder);
  if (show) show(result);
  return result;
}

Text ReadSystemEntry(const Text& dataFolder, const Text& section, const Text& key) {
  return ReadIniText(ActiveListPath(dataFolder), section, key, "");
}

bool SystemListLoadRunning() { return loadRunning.load(); }
