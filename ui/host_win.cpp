// The loaded windows: the table of slots, creation and destruction, modal
// windows and the boxes shown over them, the message loop and the end of the
// toolkit. The window procedure, events, properties, the pointer and the
// hand-over between threads each have a file of their own.
#include "ui/host_win.h"

#include <ole2.h>
#include <windowsx.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "runtime/fatal.h"
#include "runtime/lifecycle.h"
#include "runtime/threads.h"
#include "ui/pictures.h"
#include "ui/ui.h"

std::atomic<bool> gUiEnding{false};

namespace {

const wchar_t kSkinClass[] = L"VexloSkinWindow";
const wchar_t kPlainClass[] = L"VexloPlainWindow";

Slot gSlots[kWindowCount + 1];

}  // namespace

int gLiveWindows = 0;
std::vector<HWND> gModals;

Instance* FromHwnd(HWND h) { return reinterpret_cast<Instance*>(GetWindowLongPtrW(h, GWLP_USERDATA)); }

void FreeInstance(Instance* inst) {
  ReleaseBackBuffer(inst);
  if (inst->trayIcon) DestroyIcon(inst->trayIcon);
  inst->trayIcon = nullptr;
  if (inst->depth == 0)
    delete inst;
  else
    inst->dead = true;
}

Slot* SlotOf(int window) { return window >= 1 && window <= kWindowCount ? &gSlots[window] : nullptr; }

namespace {

ATOM gPlainAtom = 0;

// Tab, Enter and Esc in the plain dialogs, as in any Windows dialog.
bool DialogKeys(MSG& m) {
  if (m.message < WM_KEYFIRST || m.message > WM_KEYLAST || !m.hwnd) return false;
  HWND top = GetAncestor(m.hwnd, GA_ROOT);
  if (!top || static_cast<ATOM>(GetClassLongPtrW(top, GCW_ATOM)) != gPlainAtom) return false;
  return IsDialogMessageW(top, &m) != 0;
}

void Dispatch(MSG& m) {
  if (DialogKeys(m)) return;
  TranslateMessage(&m);
  DispatchMessageW(&m);
}

void RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(GetModuleHandleW(nullptr), MAKEINTRESOURCE(1));
  if (!wc.hIcon) wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kSkinClass;
  RegisterClassExW(&wc);
  wc.style = 0;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kPlainClass;
  gPlainAtom = RegisterClassExW(&wc);
}

std::string LoadTemplatePicture(const char* name) { return PictureBytes(name); }

// Disables the other enabled windows of this thread and gives them back, so
// that a modal window over a modal window re-enables only what it disabled.
std::vector<HWND> DisableOthers(HWND except) {
  std::vector<HWND> disabled;
  for (int w = 1; w <= kWindowCount; ++w) {
    if (gSlots[w].state.load() != kSlotLoaded) continue;
    if (gSlots[w].thread.load() != GetCurrentThreadId()) continue;
    HWND h = gSlots[w].hwnd.load();
    if (h != except && IsWindowEnabled(h)) {
      EnableWindow(h, FALSE);
      disabled.push_back(h);
    }
  }
  return disabled;
}

void EnableAgain(const std::vector<HWND>& windows) {
  for (HWND h : windows)
    if (IsWindow(h)) EnableWindow(h, TRUE);
}

// The loaded window of ours that h is, or 0.
int LoadedWindowOf(HWND h) {
  for (int w = 1; h && w <= kWindowCount; ++w)
    if (gSlots[w].state.load() == kSlotLoaded && gSlots[w].hwnd.load() == h) return w;
  return 0;
}

// The owner of a worker's box that names none or a window no longer
// loaded: the innermost modal window (the box is what it waits for), else
// the active window, else the main window. Window thread.
HWND WorkerBoxOwner(int owner, int via) {
  if (Slot* s = SlotOf(owner); s && s->state.load() == kSlotLoaded) return s->hwnd.load();
  for (auto m = gModals.rbegin(); m != gModals.rend(); ++m)
    if (LoadedWindowOf(*m)) return *m;
  if (HWND active = GetActiveWindow(); LoadedWindowOf(active)) return active;
  if (IsWindowLoaded(kMainWindow)) return gSlots[kMainWindow].hwnd.load();
  return gSlots[via].hwnd.load();
}

}  // namespace

// ------------------------------------------------------------------ boxes and the front

HWND FrontWindowOver(HWND hwnd) {
  HWND base = hwnd;
  for (auto m = gModals.rbegin(); m != gModals.rend(); ++m)
    if (IsWindow(*m)) {
      base = *m;
      break;
    }
  HWND popup = GetLastActivePopup(base);
  return popup && IsWindowVisible(popup) && IsWindowEnabled(popup) ? popup : base;
}

bool ShowOnWindowsThread(int owner, const std::function<void(HWND)>& show, bool* dropped) {
  *dropped = false;
  const DWORD self = GetCurrentThreadId();
  int via = 0;
  bool elsewhere = false;
  for (int w = 1; w <= kWindowCount; ++w) {
    const int st = gSlots[w].state.load();
    if (st == kSlotNever) continue;
    if (gSlots[w].thread.load() == self) {
      if (st == kSlotLoaded) return false;  // the windows' own thread
      continue;
    }
    elsewhere = true;
    if (st == kSlotLoaded && (!via || w == owner || (w == kMainWindow && via != owner))) via = w;
  }
  if (!elsewhere) return false;  // no window yet: nothing a box could fall behind
  *dropped = true;
  if (!via || gUiEnding.load()) return true;
  // The worker waits in the send, as it waited in its own box before; the
  // windows' thread serves it from whatever loop it runs.
  *dropped = !RunOnWindow(via, &gSlots[via], [&] {
    HWND boxOwner = WorkerBoxOwner(owner, via);
    std::vector<HWND> disabled = DisableOthers(boxOwner);
    show(boxOwner);
    EnableAgain(disabled);
  });
  return true;
}

// ------------------------------------------------------------------ windows

bool IsWindowLoaded(int window) {
  Slot* s = SlotOf(window);
  return s && s->state.load() == kSlotLoaded;
}

std::uintptr_t NativeWindowHandle(int window) {
  Slot* s = SlotOf(window);
  return s && s->state.load() == kSlotLoaded ? reinterpret_cast<std::uintptr_t>(s->hwnd.load()) : 0;
}

bool LoadWindow(int window, int owner, bool modal) {
  Slot* s = SlotOf(window);
  const WindowTemplate* t = FindWindowTemplate(window);
  if (!s || !t) return false;
  StartUi();
  if (s->state.load() == kSlotLoaded) {
    // On the window's thread, which knows the modal windows up.
    RunOnWindow(window, s, [s] {
      HWND h = s->hwnd.load();
      if (IsIconic(h))
        ShowWindow(h, SW_RESTORE);
      else if (IsWindowEnabled(h))
        SetActiveWindow(h);
      BringForward(h);
    });
    return true;
  }
  if (s->state.load() == kSlotClosing) return false;

  auto* inst = new Instance;
  inst->id = window;
  inst->t = t;
  inst->thread = GetCurrentThreadId();
  inst->state = std::make_unique<WindowState>(*t, &LoadTemplatePicture);
  HWND ownerHwnd = nullptr;
  if (Slot* o = SlotOf(owner)) ownerHwnd = o->state.load() == kSlotLoaded ? o->hwnd.load() : nullptr;

  Rect r = t->rect;
  DWORD style, ex = 0;
  if (t->skinned) {
    style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    ex = WS_EX_APPWINDOW;
  } else {
    style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    ex = WS_EX_DLGMODALFRAME;
    SIZE outer = PlainOuterSize(t->rect, style, ex);
    r.width = outer.cx;
    r.height = outer.cy;
    // Plain dialogs open centred over the main window (or the screen).
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (gSlots[kMainWindow].state.load() == kSlotLoaded) GetWindowRect(gSlots[kMainWindow].hwnd.load(), &area);
    r.left = area.left + (area.right - area.left - r.width) / 2;
    r.top = area.top + (area.bottom - area.top - r.height) / 2;
  }
  HWND h;
  {
    // A creation that fails after WM_NCCREATE sends WM_NCDESTROY, which
    // frees the instance; the guard makes that free wait, and frees it once.
    InUse creating(inst);
    h = CreateWindowExW(ex, t->skinned ? kSkinClass : kPlainClass, Wide(t->title).c_str(), style, r.left, r.top,
                        r.width, r.height, ownerHwnd, nullptr, GetModuleHandleW(nullptr), inst);
    if (!h) inst->dead = true;
  }
  if (!h) return false;
  ++gLiveWindows;
  unsigned gen = s->generation.load() + 1;
  inst->generation = gen;
  s->inst = inst;
  s->thread = inst->thread;
  s->generation = gen;
  s->hwnd = h;
  s->state = kSlotLoaded;
  if (!t->skinned) CreatePlainControls(inst);
  {
    InUse guard(inst);
    // Timers of the template that start running.
    for (UnitState& u : inst->state->Units())
      if (u.t->type == UnitType::Timer && u.t->number > 0)
        SetTimer(h, kUnitTimerBase + u.t->id, static_cast<UINT>(u.t->number), nullptr);
    UpdateAnimationTimer(inst);
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
    SetForegroundWindow(h);
    RaiseEvent(inst, 0, EventKind::Created, {});
  }
  if (!modal) return true;

  std::vector<HWND> disabled = DisableOthers(h);
  gModals.push_back(h);
  MSG m;
  bool quit = false;
  while (s->generation.load() == gen && s->state.load() != kSlotDestroyed) {
    BOOL got = GetMessageW(&m, nullptr, 0, 0);
    if (got <= 0) {
      quit = true;
      break;
    }
    Dispatch(m);
  }
  gModals.erase(std::find(gModals.begin(), gModals.end(), h));
  EnableAgain(disabled);
  // The main window, or over it the modal window still up.
  if (Slot* main = SlotOf(kMainWindow); main && main->state.load() == kSlotLoaded) BringForward(main->hwnd.load());
  if (quit) PostQuitMessage(static_cast<int>(m.wParam));
  return true;
}

void DestroyUnit(int window) {
  Slot* s = SlotOf(window);
  if (!s || s->state.load() != kSlotLoaded) return;
  UnitRef self = WindowUnit(window);
  WithInstance(self, [](Instance* inst) {
    inst->closingByCode = true;
    SlotOf(inst->id)->state = kSlotClosing;
    PostMessageW(inst->hwnd, WM_CLOSE, 0, 0);
  });
}

void RedrawNow(UnitRef unit) {
  WithInstance(unit, [&](Instance* inst) {
    if (unit.unit) {
      if (UnitState* u = inst->state->Find(unit.unit)) InvalidateUnit(inst, *u);
      auto c = inst->children.find(unit.unit);
      if (c != inst->children.end()) UpdateWindow(c->second);
    }
    UpdateWindow(inst->hwnd);
  });
}

void ActivateWindow(UnitRef unit) {
  WithInstance(unit, [&](Instance* inst) {
    auto c = inst->children.find(unit.unit);
    SetActiveWindow(c != inst->children.end() ? c->second : inst->hwnd);
  });
}

// ------------------------------------------------------------------ lifecycle

void StartUi() {
  static bool started = false;
  if (started) return;
  started = true;
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (n > 0 && n < MAX_PATH) {
    for (DWORD i = n; i > 0; --i)
      if (path[i - 1] == L'\\') {
        path[i - 1] = 0;
        SetCurrentDirectoryW(path);
        break;
      }
  }
  OleInitialize(nullptr);
  RegisterClasses();
  // The run time's pumps (ProcessPendingEvents, WaitPumpingMessages) give
  // the plain dialogs their keys too.
  SetMessagePreFilter([](void* m) { return DialogKeys(*static_cast<MSG*>(m)); });
}

namespace {
void (*gProgramEndRoutine)() = nullptr;
// Runs first at program end, however it ends: from here on writes into
// windows are dropped, so a worker never paints into a window going away.
void UiEndRoutine() {
  gUiEnding = true;
  // Ending the program without destroying the windows (the tray menu's exit,
  // a fatal error) must not leave a dead icon in the notification area.
  for (int w = 1; w <= kWindowCount; ++w)
    if (HWND h = gSlots[w].hwnd.load()) RemoveTrayIconOf(h);
  if (gProgramEndRoutine) gProgramEndRoutine();
}
}  // namespace

// The run time keeps the one routine and runs it from EndProgram or after
// the message loop; the toolkit's wrapper goes first.
void RegisterEndRoutine(void (*routine)()) {
  gProgramEndRoutine = routine;
  SetEndOfProgramRoutine(&UiEndRoutine);
}

void RunEndRoutine() { RunEndOfProgramRoutine(); }

void LoadStartWindow(int window) {
  StartUi();
  if (!LoadWindow(window)) FatalError("载入启动窗口失败");
}

void RunMessageLoop() {
  MSG m;
  while (gLiveWindows > 0 && GetMessageW(&m, nullptr, 0, 0) > 0) Dispatch(m);
  RunEndRoutine();
}
