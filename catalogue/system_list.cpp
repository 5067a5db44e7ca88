#include "catalogue/system_list.h"

Text SystemListUrl(const Text& serverBaseUrl) { return serverBaseUrl + "/config.txt"; }
Text ActiveListPath(const Text& dataFolder) { return dataFolder + "\\config.ini"; }
Text DownloadedListPath(const Text& dataFolder) { return dataFolder + "\\configbak.ini"; }

ListSource ChooseListSource(int64_t downloadLength, const Text& downloadList, const Text& activeList) {
  // A failed open gives -1 and then reads no list either.
  const bool goodDownload = downloadLength != 0 && !downloadList.empty();
  if (goodDownload) return ListSource::kDownload;
  return activeList.empty() ? ListSource::kNone : ListSource::kKeptCopy;
}

TextArray SplitSectionNames(const Text& listValue) { return SplitText(listValue, "|"); }

int SystemFamilyImage(const Text& family) {
  if (family == "10") return 4;
  if (family == "8") return 3;
  if (family == "7") return 2;
  if (family == "xp") return 1;
  return 0;
}
