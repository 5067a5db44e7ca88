// The local copies of the server's list in the data folder: configbak.ini
// holds the last download whatever it was, config.ini the last good list.
// serverBaseUrl and dataFolder are the program-wide values, handed in by the
// caller (the start-up module owns them).
#pragma once
#include <functional>

#include "catalogue/system_list.h"
#include "runtime/text.h"

enum class SystemListOutcome {
  kFromDownload,  // a good download replaced config.ini
  kFromKeptCopy,  // the download was bad or missing; config.ini stayed
  kNoList,        // neither copy has a list: show kSystemListFailureText
  kBusy,          // another load is running; nothing was touched
};

struct SystemListResult {
  SystemListOutcome outcome = SystemListOutcome::kNoList;
  // The rows to show (SystemSectionNames); empty unless a list was found.
  TextArray sectionNames;
};

// What the page does with a load's result: on kFromDownload and
// kFromKeptCopy it rebuilds SystemSectionNames and the rows (each cell's value
// read by ReadSystemEntry when that cell is filled); on kNoList it shows
// kSystemListFailureText and keeps the rows and names it had.
using SystemListShow = std::function<void(const SystemListResult&)>;

// The whole load without the list control: network check, download into
// configbak.ini, the choice of copy, the split into section names; then show,
// when given, with the result. A second call while one runs, show included
// (the refresh button during the backup worker's load, or during the row
// pauses that pump messages), gives kBusy at once and does not call show.
SystemListResult RefreshSystemList(const Text& serverBaseUrl, const Text& dataFolder,
                                   const SystemListShow& show = nullptr);
// Whether a load runs now (any thread may ask).
bool SystemListLoadRunning();

// Its steps, apart for the tests: the fetch that rewrites configbak.ini
// (empty when no body came), and the choice between the two copies.
void DownloadSystemList(const Text& serverBaseUrl, const Text& dataFolder);
SystemListResult SettleSystemList(const Text& dataFolder);

// One key of an entry's section in config.ini; "" when missing. The page
// reads each value when it fills that cell.
Text ReadSystemEntry(const Text& dataFolder, const Text& section, const Text& key);
