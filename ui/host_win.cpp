// The owner window of every loaded template: creation and destruction, the
// window procedure (pointer, capture, caption drag, timers, tray callback),
// events by name, and the hand-over of property reads and writes from other
// threads to the window's own thread.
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
int gLiveWindows = 0;  // main thread only
std::vector<HWND> gModals;  // window thread only: modal windows up, innermost last

using Handler = std::function<int(const EventArgs&)>;
std::map<std::string, Handler>& Handlers() {
  static std::map<std::string, Handler> h;
  return h;
}
struct BindKey {
  int window, unit, event;
  bool operator<(const BindKey& o) const {
    return window != o.window ? window < o.window : unit != o.unit ? unit < o.unit : event < o.event;
  }
};
std::map<BindKey, RawHandler>& Overrides() {
  static std::map<BindKey, RawHandler> o;
  return o;
}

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

}  // namespace

Slot* SlotOf(int window) { return window >= 1 && window <= kWindowCount ? &gSlots[window] : nullptr; }

// ------------------------------------------------------------------ events

void RegisterHandler(const char* name, void (*h)()) {
  Handlers()[name] = [h](const EventArgs&) { h(); return 1; };
}
void RegisterHandler(const char* name, void (*h)(int)) {
  Handlers()[name] = [h](const EventArgs& a) { h(a.a); return 1; };
}
void RegisterHandler(const char* name, void (*h)(int, int)) {
  Handlers()[name] = [h](const EventArgs& a) { h(a.a, a.b); return 1; };
}
void RegisterHandler(const char* name, bool (*h)()) {
  Handlers()[name] = [h](const EventArgs&) { return h() ? 1 : 0; };
}

void BindEvent(UnitRef unit, EventKind event, RawHandler handler) {
  BindKey k{unit.window, unit.unit, static_cast<int>(event)};
  if (handler)
    Overrides()[k] = handler;
  else
    Overrides()[k] = [](const EventArgs&) { return 1; };  // bound to nothing
}

int RaiseEvent(Instance* inst, int unit, EventKind e, EventArgs args, int fallback) {
  InUse guard(inst);
  auto o = Overrides().find(BindKey{inst->id, unit, static_cast<int>(e)});
  if (o != Overrides().end()) return o->second(args);
  const std::vector<EventBinding>* bindings = &inst->t->events;
  if (unit != 0) {
    const UnitTemplate* u = FindUnitTemplate(*inst->t, unit);
    if (!u) return fallback;
    bindings = &u->events;
  }
  for (const EventBinding& b : *bindings) {
    if (b.event != e) continue;
    auto h = Handlers().find(b.handler);
    if (h == Handlers().end()) return fallback;
    Handler copy = h->second;  // the table may change inside the handler
    return copy(args);
  }
  return fallback;
}

// ------------------------------------------------------------------ threads

namespace {

enum class Access { Write, Read };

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
  std::function<void()> wrapped = [&] { fn(); ran = true; };
  RunRequest req{window, gen, &wrapped};
  // A plain send: it returns only when the window thread has run fn (or
  // at once when the window is gone), so fn's references stay valid. A
  // timed send could leave the request queued after this frame is gone.
  SendMessageW(h, WM_UI_RUN, 0, reinterpret_cast<LPARAM>(&req));
  return ran;
}

}  // namespace

// ------------------------------------------------------------------ properties

namespace {

// A window that a modal window or a box disables must not come over it:
// the user would see only a window that ignores clicks.
void BringForward(HWND h) { SetForegroundWindow(IsWindowEnabled(h) ? h : FrontWindowOver(h)); }

int PlacementOf(Instance* inst) {
  if (!IsWindowVisible(inst->hwnd)) return inst->wantedPlacement;
  return IsIconic(inst->hwnd) ? 2 : 1;
}

void ApplyWindowSet(Instance* inst, int index, const PropertyValue& v) {
  HWND h = inst->hwnd;
  RECT r;
  GetWindowRect(h, &r);
  switch (index) {
    case kPropLeft:
      SetWindowPos(h, nullptr, static_cast<int>(v.AsInt()), r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case kPropTop:
      SetWindowPos(h, nullptr, r.left, static_cast<int>(v.AsInt()), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case kPropWidth:
      SetWindowPos(h, nullptr, 0, 0, static_cast<int>(v.AsInt()), r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case kPropHeight:
      SetWindowPos(h, nullptr, 0, 0, r.right - r.left, static_cast<int>(v.AsInt()), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case kPropVisible:
      if (v.AsInt()) {
        ShowWindow(h, inst->wantedPlacement == 2 ? SW_SHOWMINNOACTIVE : SW_SHOW);
      } else {
        ShowWindow(h, SW_HIDE);
      }
      break;
    case kPropCaption:
      SetWindowTextW(h, Wide(v.AsText()).c_str());
      break;
    case kPropPlacement: {
      int want = static_cast<int>(v.AsInt()) == 2 ? 2 : 1;
      inst->wantedPlacement = want;
      if (!IsWindowVisible(h)) break;  // a hidden window stays hidden; shown later as wanted
      if (want == 2) {
        ShowWindow(h, SW_MINIMIZE);
      } else {
        ShowWindow(h, IsIconic(h) ? SW_RESTORE : SW_SHOWNORMAL);
        BringForward(h);
      }
      break;
    }
    default:
      break;
  }
}

PropertyValue ReadWindowProperty(Instance* inst, int index) {
  RECT r;
  GetWindowRect(inst->hwnd, &r);
  switch (index) {
    case kPropLeft: return PropertyValue::Int(r.left);
    case kPropTop: return PropertyValue::Int(r.top);
    case kPropWidth: return PropertyValue::Int(r.right - r.left);
    case kPropHeight: return PropertyValue::Int(r.bottom - r.top);
    case kPropVisible: return PropertyValue::Int(IsWindowVisible(inst->hwnd) ? 1 : 0);
    case kPropPlacement: return PropertyValue::Int(PlacementOf(inst));
    case kPropCaption: {
      wchar_t buf[512];
      GetWindowTextW(inst->hwnd, buf, 512);
      return PropertyValue::Str(Narrow(buf));
    }
    default: return PropertyValue();
  }
}

void UpdateAnimationTimer(Instance* inst) {
  bool want = HasShownAnimation(inst);
  if (want && !inst->animating) SetTimer(inst->hwnd, kAnimationTimer, 40, nullptr);
  if (!want && inst->animating) KillTimer(inst->hwnd, kAnimationTimer);
  inst->animating = want;
}

// A write may take the hovered unit away (its page goes, it is hidden): it
// drops its look, and the next move finds what is under the pointer. A
// hovered unit still shown keeps its look until the pointer leaves it.
void DropHoverIfGone(Instance* inst) {
  UnitState* o = inst->state->Find(inst->hover);
  if (o && inst->state->IsShown(*o)) return;
  if (o) {
    o->hover = false;
    o->hoverPart = 0;
    InvalidateUnit(inst, *o);
  }
  inst->hover = 0;
}

void ApplyUnitSet(Instance* inst, int unit, int index, const PropertyValue& v) {
  if (unit == 0) return ApplyWindowSet(inst, index, v);
  UnitState* u = inst->state->Find(unit);
  if (!u) return;
  Rect before = u->rect;
  bool wasShown = inst->state->IsShown(*u);
  inst->state->Set(unit, index, v);
  UnitType type = u->t->type;
  if (IsPlainControl(type)) {
    ApplyPlainSet(inst, *u, index, v);
    return;
  }
  if (type == UnitType::Timer && index == kPropInterval) {
    int ms = static_cast<int>(v.AsInt());
    if (ms > 0)
      SetTimer(inst->hwnd, kUnitTimerBase + unit, static_cast<UINT>(ms), nullptr);
    else
      KillTimer(inst->hwnd, kUnitTimerBase + unit);
    return;
  }
  if (!IsSkinType(type)) return;
  if (type == UnitType::SelectthefolderEx && index == kPropCurrentPage) {
    InvalidateRect(inst->hwnd, nullptr, FALSE);
    UpdateAnimationTimer(inst);
    DropHoverIfGone(inst);
    return;
  }
  if (index == DisabledIndexOf(type) && v.AsInt() && inst->pressed == unit) {
    inst->pressed = 0;
    ReleaseCapture();
  }
  if (before.left != u->rect.left || before.top != u->rect.top || before.width != u->rect.width ||
      before.height != u->rect.height) {
    RECT r{before.left, before.top, before.right(), before.bottom()};
    InvalidateRect(inst->hwnd, &r, FALSE);
  }
  if (wasShown || inst->state->IsShown(*u)) InvalidateUnit(inst, *u);
  if (IsPictureProperty(type, index) || index == kPropVisible) UpdateAnimationTimer(inst);
  if (wasShown && !inst->state->IsShown(*u)) DropHoverIfGone(inst);
}

PropertyValue ReadUnit(Instance* inst, int unit, int index) {
  if (unit == 0) return ReadWindowProperty(inst, index);
  const UnitState* u = inst->state->Find(unit);
  if (!u) return PropertyValue();
  PropertyValue live;
  if (IsPlainControl(u->t->type) && ReadPlainProperty(inst, *u, index, &live)) return live;
  return inst->state->Get(unit, index);
}

void SetProperty(UnitRef u, int index, PropertyValue v) {
  Slot* s = CheckAccess(u, Access::Write);
  if (!s) return;
  RunOnWindow(u.window, s, [&] { ApplyUnitSet(s->inst, u.unit, index, v); });
}

PropertyValue GetProperty(UnitRef u, int index) {
  Slot* s = CheckAccess(u, Access::Read);
  PropertyValue out;
  if (!s) return out;
  RunOnWindow(u.window, s, [&] { out = ReadUnit(s->inst, u.unit, index); });
  return out;
}

}  // namespace

void SetIntProperty(UnitRef unit, int index, long long value) { SetProperty(unit, index, PropertyValue::Int(value)); }
void SetTextProperty(UnitRef unit, int index, const Text& value) { SetProperty(unit, index, PropertyValue::Str(value)); }
long long GetIntProperty(UnitRef unit, int index) { return GetProperty(unit, index).AsInt(); }
Text GetTextProperty(UnitRef unit, int index) { return GetProperty(unit, index).AsText(); }

namespace {
UnitType TypeOf(UnitRef u) {
  const WindowTemplate* t = FindWindowTemplate(u.window);
  const UnitTemplate* ut = t ? FindUnitTemplate(*t, u.unit) : nullptr;
  if (!ut) FatalError(kFatalNoSuchUnit);
  return ut->type;
}
}  // namespace

void SetDisabled(UnitRef u, bool disabled) { SetIntProperty(u, DisabledIndexOf(TypeOf(u)), disabled ? 1 : 0); }

void SetPicture(UnitRef u, const Text& bytes) {
  int index = PictureIndexOf(TypeOf(u));
  if (index >= 0) SetTextProperty(u, index, bytes);
}

// Runs fn with the window's instance on its thread; false when dropped.
bool WithInstance(UnitRef u, const std::function<void(Instance*)>& fn) {
  Slot* s = CheckAccess(u, Access::Write);
  if (!s) return false;
  return RunOnWindow(u.window, s, [&] { fn(s->inst); });
}

// ------------------------------------------------------------------ the window procedure

namespace {

void SetHover(Instance* inst, int unit, int x, int y) {
  if (unit == inst->hover) return;
  int old = inst->hover;
  inst->hover = unit;
  if (UnitState* o = inst->state->Find(old)) {
    o->hover = false;
    o->hoverPart = 0;
    InvalidateUnit(inst, *o);
    RaiseEvent(inst, old, EventKind::PointerLeave, {x - o->rect.left, y - o->rect.top});
  }
  if (inst->dead) return;
  if (UnitState* n = inst->state->Find(unit)) {
    n->hover = true;
    InvalidateUnit(inst, *n);
    RaiseEvent(inst, unit, EventKind::PointerEnter, {x - n->rect.left, y - n->rect.top});
  }
}

// The part under the pointer inside a unit: caption button, or list row
// and column (for the hover look).
void UpdateHoverPart(Instance* inst, UnitState& u, int x, int y) {
  int part = 0, column = 0;
  if (u.t->type == UnitType::WindowEx) part = inst->state->CaptionButtonAt(x, y);
  if (u.t->type == UnitType::SuperlistboxEx && u.list) {
    ListHit hit = u.list->HitTest(x - u.rect.left, y - u.rect.top, u.rect.height);
    part = hit.row;
    column = hit.column;
  }
  if (part != u.hoverPart || column != u.hoverColumn) {
    u.hoverPart = part;
    u.hoverColumn = column;
    InvalidateUnit(inst, u);
  }
}

void OnPointerMove(Instance* inst, int x, int y) {
  if (!inst->tracking) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, inst->hwnd, 0};
    inst->tracking = TrackMouseEvent(&tme) != 0;
  }
  int hit = inst->state->HitTest(x, y);
  if (inst->pressed && hit != inst->pressed) hit = 0;
  SetHover(inst, hit, x, y);
  if (inst->dead) return;
  if (UnitState* u = inst->state->Find(hit)) UpdateHoverPart(inst, *u, x, y);
}

void OnButtonDown(Instance* inst, int x, int y) {
  int hit = inst->state->HitTest(x, y);
  UnitState* u = inst->state->Find(hit);
  if (!u || inst->state->IsDisabled(*u)) return;
  inst->pressed = hit;
  inst->pressedPart = u->t->type == UnitType::WindowEx ? inst->state->CaptionButtonAt(x, y) : 0;
  u->pressed = true;
  SetCapture(inst->hwnd);
  InvalidateUnit(inst, *u);
}

void OnButtonUp(Instance* inst, int x, int y) {
  int unit = inst->pressed;
  int part = inst->pressedPart;
  inst->pressed = 0;
  if (GetCapture() == inst->hwnd) ReleaseCapture();
  UnitState* u = inst->state->Find(unit);
  if (!u) return;
  u->pressed = false;
  InvalidateUnit(inst, *u);
  if (!u->rect.Contains(x, y) || !inst->state->IsShown(*u) || inst->state->IsDisabled(*u)) return;
  const int lx = x - u->rect.left, ly = y - u->rect.top;
  switch (u->t->type) {
    case UnitType::WindowEx:
      if (part && part == inst->state->CaptionButtonAt(x, y)) {
        // Unhandled, button 1 minimises (the installer's skin); the main
        // window's handler hides it to the tray instead.
        const int kUnhandled = -1;
        int r = RaiseEvent(inst, unit, EventKind::CaptionButton, {part, 0}, kUnhandled);
        if (part == 1 && r == kUnhandled && !inst->dead) ShowWindow(inst->hwnd, SW_MINIMIZE);
        if (part == 2 && !inst->dead) PostMessageW(inst->hwnd, WM_CLOSE, 0, 0);
      }
      break;
    case UnitType::ChoiceboxEx:
      inst->state->Set(unit, kPropTickState, PropertyValue::Int(inst->state->Int(unit, kPropTickState) ? 0 : 1));
      InvalidateUnit(inst, *u);
      RaiseEvent(inst, unit, EventKind::Click, {lx, ly});
      break;
    case UnitType::SuperlistboxEx: {
      ListHit hit = u->list->HitTest(lx, ly, u->rect.height);
      if (hit.row) RaiseEvent(inst, unit, EventKind::CellClick, {hit.row, hit.column});
      break;
    }
    default:
      RaiseEvent(inst, unit, EventKind::Click, {lx, ly});
      break;
  }
}

void OnWheel(Instance* inst, int delta, int sx, int sy) {
  POINT p{sx, sy};
  ScreenToClient(inst->hwnd, &p);
  for (UnitState& u : inst->state->Units()) {
    if (u.t->type != UnitType::SuperlistboxEx || !inst->state->IsShown(u) || !u.rect.Contains(p.x, p.y)) continue;
    u.list->Wheel(delta, u.rect.height);
    UpdateHoverPart(inst, u, p.x, p.y);
    InvalidateUnit(inst, u);
  }
}

int TrayKind(LPARAM lp) {
  switch (LOWORD(lp)) {
    case WM_LBUTTONUP: return 1;
    case WM_LBUTTONDBLCLK: return 2;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU: return 3;
    default: return 0;
  }
}

LRESULT CALLBACK WindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    auto* inst = static_cast<Instance*>(cs->lpCreateParams);
    inst->hwnd = h;
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(inst));
  }
  Instance* inst = FromHwnd(h);
  if (!inst) return DefWindowProcW(h, msg, wp, lp);
  InUse guard(inst);
  Slot* slot = SlotOf(inst->id);
  const bool skinned = inst->t->skinned;
  if (!skinned) {
    bool handled = false;
    LRESULT r = PlainMessage(inst, msg, wp, lp, &handled);
    if (handled) return r;
  }
  // The taskbar came back (its process restarted): a window hidden to the
  // tray must not lose its only way back.
  static const UINT kTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  if (msg == kTaskbarCreated && kTaskbarCreated) {
    RestoreTrayIcon(inst);
    return 0;
  }
  switch (msg) {
    case WM_UI_RUN: {
      auto* req = reinterpret_cast<RunRequest*>(lp);
      // Re-check on this side: the window a worker meant may have gone.
      if (req && req->window == inst->id && slot->generation.load() == req->generation &&
          slot->state.load() == kSlotLoaded && !gUiEnding.load())
        (*req->fn)();
      return 0;
    }
    case WM_ACTIVATE:
      // Taskbar, Alt+Tab or the tray activate a window that a modal window
      // disables; once the activation is done, hand it on.
      if (LOWORD(wp) != WA_INACTIVE && !IsWindowEnabled(h)) PostMessageW(h, WM_UI_FRONT, 0, 0);
      break;
    case WM_UI_FRONT:
      if (!IsWindowEnabled(h) && GetForegroundWindow() == h) {
        HWND front = FrontWindowOver(h);
        if (front != h) SetForegroundWindow(front);
      }
      return 0;
    case WM_ERASEBKGND:
      return skinned ? 1 : DefWindowProcW(h, msg, wp, lp);
    case WM_PAINT:
      if (skinned) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        PaintSkin(inst, ps.rcPaint);
        BitBlt(ps.hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, inst->memdc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        EndPaint(h, &ps);
        return 0;
      }
      break;
    case WM_NCHITTEST:
      if (skinned) {
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ScreenToClient(h, &p);
        if (inst->state->InDragBand(p.x, p.y)) return HTCAPTION;
        return HTCLIENT;
      }
      break;
    case WM_MOUSEMOVE:
      OnPointerMove(inst, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_MOUSELEAVE:
      inst->tracking = false;
      if (!inst->pressed) SetHover(inst, 0, -1, -1);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(inst, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(inst, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_CAPTURECHANGED:
      if (UnitState* u = inst->state->Find(inst->pressed)) {
        if (reinterpret_cast<HWND>(lp) != h) {
          u->pressed = false;
          inst->pressed = 0;
          InvalidateUnit(inst, *u);
        }
      }
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Back from the tray or the taskbar: an animation stopped while the
      // window was hidden or minimised goes on.
      UpdateAnimationTimer(inst);
      break;
    case WM_MOUSEWHEEL:
      OnWheel(inst, GET_WHEEL_DELTA_WPARAM(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_TIMER:
      if (wp == kAnimationTimer) {
        AdvanceAnimations(inst, 40);
        UpdateAnimationTimer(inst);
      } else if (wp == kBalloonTimer) {
        KillTimer(h, kBalloonTimer);
        if (inst->balloon) ShowWindow(inst->balloon, SW_HIDE);
      } else if (wp >= kUnitTimerBase) {
        RaiseEvent(inst, static_cast<int>(wp - kUnitTimerBase), EventKind::Tick, {});
      }
      return 0;
    case WM_UI_TRAY: {
      int kind = TrayKind(lp);
      if (kind) RaiseEvent(inst, 0, EventKind::TrayIcon, {kind, 0});
      return 0;
    }
    case WM_CLOSE:
      if (!inst->closingByCode) {
        if (!RaiseEvent(inst, 0, EventKind::QueryClose, {}, 1)) return 0;
        if (inst->dead || slot->state.load() != kSlotLoaded) return 0;
      }
      slot->state = kSlotClosing;
      DestroyWindow(h);
      return 0;
    case WM_DESTROY:
      if (slot->inst != inst) return 0;  // a creation that failed
      slot->state = kSlotClosing;
      RaiseEvent(inst, 0, EventKind::Destroyed, {});
      RemoveTrayIcon(inst);
      return 0;
    case WM_NCDESTROY: {
      // Only a window whose load finished holds its slot and counts.
      const bool registered = slot->inst == inst;
      if (registered) {
        slot->state = kSlotDestroyed;
        slot->hwnd = nullptr;
        slot->inst = nullptr;
      }
      SetWindowLongPtrW(h, GWLP_USERDATA, 0);
      FreeInstance(inst);
      if (registered && --gLiveWindows <= 0) PostQuitMessage(0);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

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
