// The hand-over of reads and writes from other threads to the window's own
// thread, and the checks every access passes first.
#include "ui/host_win.h"

#include <windowsx.h>

#include <functional>

#include "runtime/fatal.h"
#include "ui/pictures.h"
#include "ui/ui.h"

// Finds the loaded window of a unit for an access, or tells why not. Fatal
// for a window or unit that does not exist or was never loaded; a window
// closing or gone, or the program ending, is reported as "drop".
Slot* CheckAccess(UnitRef u, Access) {
  Slot* s = SlotOf(u.window);
  const WindowTemplate* t = FindWindowTemplate(u.window);
  if (!s || !t || (u.unit != 0 && !FindUnitTemplate(*t, u.unit))) FatalError(kFatalNoSuchUnit);
  if (gUiEnding.load()) return nullptr;
  int st = s->state.load();
  if (st == kSlotNever) FatalError(kFatalNoSuchUnit);
  if (st == kSlotDestroyed && s->thread.load() == GetCurrentThreadId()) FatalError(kFatalWindowNotLoaded);
  return st == kSlotLoaded ? s : nullptr;
}

// Runs fn on the window's thread while the window is still the one loaded
// (same generation); false when it was dropped.
bool RunOnWindow(int window, Slot* s, std::function<void()> fn) {
  unsigned gen = s->generation.load();
  if (s->thread.load() == GetCurrentThreadId()) {
    if (s->state.load() != kSlotLoaded || !s->inst) return false;
    InUse guard(s->inst);
    fn();
    return true;
  }
  HWND h = s->hwnd.load();
  if (!h) return false;
  bool ran = false;
  std::function<void()> wrapped = [&] {
    fn();
    ran = true;
  };
  RunRequest req{window, gen, &wrapped};
  // A plain send: it returns only when the window thread has run fn (or
  // at once when the window is gone), so fn's references stay valid. A
  // timed send could leave the request queued after this frame is gone.
  SendMessageW(h, WM_UI_RUN, 0, reinterpret_cast<LPARAM>(&req));
  return ran;
}
