#include "imaging/boot_handover.h"

#include "imaging/ghost_lines.h"
#include "imaging/imaging.h"
#include "imaging/imaging_seams.h"
#include "program_state/workers.h"
#include "ui/ui.h"

namespace {

bool gInside = false;  // window thread only
int gWaitMs = kStartupPreparationWaitMs;

void Tell(const char* text, int owner) { ShowMessageBox(text, kMessageBoxWarningIcon, "信息：", owner); }

}  // namespace

int SetStartupPreparationWaitForTesting(int ms) {
  const int previous = gWaitMs;
  gWaitMs = ms > 0 ? ms : kStartupPreparationWaitMs;
  return previous;
}

BootHandOver::BootHandOver(int ownerWindow) {
  if (gInside) return;
  gInside = entered_ = true;
  if (!WaitForStartupPreparation(gWaitMs)) {
    Tell(kStartupPreparationBusyMessage, ownerWindow);
    return;
  }
  if (ownerWindow && !IsWindowLoaded(ownerWindow)) return;
  // With "-1" in its line Ghost would fail after the restart, the PC left
  // in the DOS environment.
  if (!AreDiskNumbersKnown(CurrentDiskNumbers())) {
    Tell(kDiskNumbersUnknownMessage, ownerWindow);
    return;
  }
  open_ = true;
}

BootHandOver::~BootHandOver() {
  if (entered_) gInside = false;
}
