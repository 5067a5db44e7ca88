#include "catalogue/system_list_page.h"

#include "catalogue/list_columns.h"
#include "catalogue/system_list.h"
#include "catalogue/system_list_files.h"
#include "program_state/program_values.h"
#include "runtime/threads.h"
#include "ui/ui.h"

namespace {

using namespace MainWindow;

constexpr int kRowStepPauseMs = 5;

void Pause() { WaitPumpingMessages(kRowStepPauseMs); }

// Each value is read from config.ini when its cell is filled.
void FillRow(int row, const Text& section) {
  auto entry = [&](const char* key) { return ReadSystemEntry(DataFolder, section, key); };
  ListAddRow(超级列表框EX1);
  Pause();
  int image = SystemFamilyImage(entry(kEntryFamily));
  // A load before the initialisation thread has filled the group shows the
  // row without its picture rather than read the group while it grows.
  PictureHandle picture = image && FamilyPicturesReady && ListImageGroup ? ListImageGroup->BitmapHandle(image) : 0;
  if (picture) ListSetCellValue(超级列表框EX1, row, 1, picture);
  Pause();
  ListSetCellExtraText(超级列表框EX1, row, 2, entry(kEntryReference));
  Pause();
  ListSetCellText(超级列表框EX1, row, 2, entry(kEntryName));
  Pause();
  ListSetCellText(超级列表框EX1, row, 3, entry(kEntryDate));
  Pause();
  ListSetCellExtraText(超级列表框EX1, row, 3, entry(kEntryVolume));
  Pause();
  ListSetCellText(超级列表框EX1, row, 4, kInstallCellText);
  ProcessPendingEvents();
  Pause();
  SystemListColumn install = InstallCellAttributes();
  ReadColumnPictures(install, &install.layout);
  ListSetColumnAttributes(超级列表框EX1, install.layout);
  ListRefresh(超级列表框EX1);
  RedrawNow(超级列表框EX1);
  ProcessPendingEvents();
}

void Show(const SystemListResult& result) {
  if (result.outcome == SystemListOutcome::kNoList) {
    SetCaption(标签EX15, kSystemListFailureText);
    return;
  }
  // A list is shown again: an earlier failure text no longer applies.
  SetCaption(标签EX15, "");
  // The old rows go before the names change, so no row that can still be
  // clicked stands for another system than the one it shows.
  ListDeleteAll(超级列表框EX1);
  SystemSectionNames = result.sectionNames;
  const int n = result.sectionNames.Count();
  for (int i = 1; i <= n; ++i) FillRow(i, result.sectionNames[i]);
}

}  // namespace

void LoadSystemList() { RefreshSystemList(ServerBaseUrl, DataFolder, Show); }
