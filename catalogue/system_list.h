// The server's list of offered systems (an INI text in code page 936): the
// names of its local copies, which copy counts, and what an entry holds.
// Pure code; system_list_files.h reads and writes the copies.
#pragma once
#include <cstdint>

#include "runtime/text.h"

// Section "list", key "list": the section names joined by "|", in row order.
constexpr const char* kListSection = "list";
constexpr const char* kListKey = "list";
// The keys of one entry's section.
constexpr const char* kEntryFamily = "xt";
constexpr const char* kEntryName = "name";
constexpr const char* kEntryReference = "Reference";
constexpr const char* kEntryDate = "Date";
constexpr const char* kEntryVolume = "Volume";
constexpr const char* kEntryImageUrl = "http";

constexpr const char* kSystemListFailureText = "获取系统列表失败！刷新或者重启软件重试！";
constexpr const char* kInstallCellText = "安装此系统";

// The list file below the server base address.
Text SystemListUrl(const Text& serverBaseUrl);
// The active copy and the copy of the last download, in the data folder.
Text ActiveListPath(const Text& dataFolder);
Text DownloadedListPath(const Text& dataFolder);

enum class ListSource {
  kDownload,  // the download has a list: it replaces the active copy
  kKeptCopy,  // the download is empty or list-less: the active copy stays
  kNone,      // neither has a list
};
// downloadLength is the length of the last download's file (-1 unreadable).
ListSource ChooseListSource(int64_t downloadLength, const Text& downloadList, const Text& activeList);

// Row i is member i; an empty part between two "|" is a row, a final "|"
// adds none.
TextArray SplitSectionNames(const Text& listValue);

// The picture of a family ("10", "8", "7", "xp", exact case) as its image
// number in the list's image group (4, 3, 2, 1); 0 for none.
int SystemFamilyImage(const Text& family);
