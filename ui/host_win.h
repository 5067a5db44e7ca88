// Inside the toolkit's Windows side: one loaded window (its owner HWND, the
// live state, the back buffer, its plain child controls) and the table of
// window slots that every thread reads to find a window.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/pixels.h"
#include "ui/window_state.h"

// Private messages of our windows.
enum : UINT {
  WM_UI_RUN = WM_APP + 1,    // lParam: RunRequest*, sent from another thread
  WM_UI_TRAY = WM_APP + 2,   // the notification icon's callback
  WM_UI_FRONT = WM_APP + 3,  // a disabled window was activated: show what disables it
};
enum : UINT_PTR { kAnimationTimer = 1, kBalloonTimer = 2, kUnitTimerBase = 1000 };

struct Instance {
  int id = 0;
  const WindowTemplate* t = nullptr;
  HWND hwnd = nullptr;
  DWORD thread = 0;
  unsigned generation = 0;
  std::unique_ptr<WindowState> state;
  // Back buffer: a top-down 32-bit DIB section of the client size.
  HDC memdc = nullptr;
  HBITMAP buffer = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  Canvas canvas;
  std::map<int, HWND> children;  // plain controls by unit id
  int hover = 0;                 // unit under the pointer
  int pressed = 0;               // unit holding the capture
  int pressedPart = 0;
  bool tracking = false;
  bool animating = false;
  bool closingByCode = false;  // DestroyUnit: no close question
  int wantedPlacement = 1;
  HICON trayIcon = nullptr;
  bool trayShown = false;
  std::wstring trayTip;
  HWND balloon = nullptr;
  int depth = 0;      // handlers running on this instance
  bool dead = false;  // destroyed while a handler ran: free later
};

enum SlotState : int { kSlotNever = 0, kSlotLoaded = 1, kSlotClosing = 2, kSlotDestroyed = 3 };

struct Slot {
  std::atomic<int> state{kSlotNever};
  std::atomic<HWND> hwnd{nullptr};
  std::atomic<DWORD> thread{0};
  std::atomic<unsigned> generation{0};
  Instance* inst = nullptr;  // window thread only
};

Slot* SlotOf(int window);  // nullptr for an unknown id
extern std::atomic<bool> gUiEnding;
// Modal windows up, innermost last. Window thread only.
extern std::vector<HWND> gModals;
// Loaded windows not yet destroyed. Main thread only.
extern int gLiveWindows;

Instance* FromHwnd(HWND h);
// Frees at once, or after the last handler running on it returns.
void FreeInstance(Instance* inst);

// A function to run on a window's thread, sent with WM_UI_RUN.
struct RunRequest {
  int window;
  unsigned generation;
  std::function<void()>* fn;
};

// Keeps an instance alive while one of its handlers runs (a handler may pump
// messages in which the window is destroyed).
struct InUse {
  Instance* i;
  explicit InUse(Instance* inst) : i(inst) { ++i->depth; }
  ~InUse() {
    if (--i->depth == 0 && i->dead) delete i;
  }
};

enum class Access { Write, Read };
// Finds the loaded window of a unit for an access; nullptr when the access
// is dropped (window closing or gone, program ending). Fatal for a window or
// unit that does not exist or was never loaded.
Slot* CheckAccess(UnitRef u, Access);
// Runs fn on the window's thread while the window is still the one loaded
// (same generation); false when it was dropped.
bool RunOnWindow(int window, Slot* s, std::function<void()> fn);

// Properties (properties_win.cpp).
// Brings h forward, or what disables it (a modal window, a box).
void BringForward(HWND h);
// Starts or stops the animation timer as shown animations ask.
void UpdateAnimationTimer(Instance* inst);

// The pointer (pointer_win.cpp).
void SetHover(Instance* inst, int unit, int x, int y);
void OnPointerMove(Instance* inst, int x, int y);
void OnButtonDown(Instance* inst, int x, int y);
void OnButtonUp(Instance* inst, int x, int y);
void OnWheel(Instance* inst, int delta, int sx, int sy);

// The window procedure of both classes (window_proc_win.cpp).
LRESULT CALLBACK WindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

// Raises an event of a unit (0: the window); the result of the handler, or
// fallback when none is bound.
int RaiseEvent(Instance* inst, int unit, EventKind e, EventArgs args, int fallback = 0);

// Runs fn with the unit's loaded window on its own thread; false when the
// access was dropped (window closing or gone, program ending).
bool WithInstance(UnitRef u, const std::function<void(Instance*)>& fn);
void RemoveTrayIcon(Instance* inst);
void RemoveTrayIconOf(HWND h);  // any thread; nothing when none is shown
// Puts a shown icon back after the notification area was re-created.
void RestoreTrayIcon(Instance* inst);

// A box asked for on a thread that holds none of the program's windows (a
// worker) is shown by the windows' thread: MB_TASKMODAL disables only the
// calling thread's windows, and a worker has none, so its box could fall
// behind ours. show runs there with the box's owner: the given window when
// loaded, else the front window, with every other window of the program
// disabled meanwhile. False when the box belongs on the calling thread as
// before; *dropped then tells that no window could take it (all closing or
// gone, or the program ending).
bool ShowOnWindowsThread(int owner, const std::function<void(HWND)>& show, bool* dropped);
// What the user must answer first while hwnd is disabled: the innermost
// modal window, or the box or pop-up it (or hwnd) owns. Window thread.
HWND FrontWindowOver(HWND hwnd);

// The message-filter calls that let the taskbar's re-creation message reach
// an elevated window, bound at first use where Windows has them: per window
// (7 and later), else per process (Vista); none on XP, which filters
// nothing. Tests replace them.
struct MessageFilterCalls {
  BOOL(WINAPI* perWindow)(HWND, UINT, DWORD, void*);
  BOOL(WINAPI* perProcess)(UINT, DWORD);
};
MessageFilterCalls& MessageFilterSeam();

// Drawing (draw_win.cpp).
void EnsureBackBuffer(Instance* inst);
void PaintSkin(Instance* inst, const RECT& dirty);
void InvalidateUnit(Instance* inst, const UnitState& u);
bool HasShownAnimation(Instance* inst);
void AdvanceAnimations(Instance* inst, int elapsedMs);
HFONT FontFor(const char* face, int size, bool bold);
void ReleaseBackBuffer(Instance* inst);

// Pictures (picture_cache_win.cpp): decoded frames, cached by content.
struct Decoded {
  std::vector<Pixels> frames;
  std::vector<int> delaysMs;
  bool Animated() const { return frames.size() > 1; }
};
std::shared_ptr<const Decoded> DecodeCached(const std::string& bytes);
// A frame scaled to w x h, cached.
const Pixels* ScaledFrame(const std::string& bytes, int frame, int w, int h);

// Plain controls (plain_win.cpp).
// The outer size of a plain dialog whose template gives its outer size at
// 96 DPI: the client area stays what it is there, whatever the caption.
SIZE PlainOuterSize(const Rect& templateRect, DWORD style, DWORD ex);
void CreatePlainControls(Instance* inst);
bool ApplyPlainSet(Instance* inst, UnitState& u, int index, const PropertyValue& v);
bool ReadPlainProperty(Instance* inst, const UnitState& u, int index, PropertyValue* out);
LRESULT PlainMessage(Instance* inst, UINT msg, WPARAM wp, LPARAM lp, bool* handled);

// Text at the window's boundary.
std::wstring Wide(const std::string& gbk);
std::string Narrow(const std::wstring& wide);
