// Property reads and writes of windows and units, applied on the window's
// thread.
#include "ui/host_win.h"

#include <windowsx.h>

#include <functional>

#include "runtime/fatal.h"
#include "ui/pictures.h"
#include "ui/ui.h"

// A window that a modal window or a box disables must not come over it:
// the user would see only a window that ignores clicks.
void BringForward(HWND h) { SetForegroundWindow(IsWindowEnabled(h) ? h : FrontWindowOver(h)); }

namespace {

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
      SetWindowPos(h, nullptr, 0, 0, static_cast<int>(v.AsInt()), r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case kPropHeight:
      SetWindowPos(h, nullptr, 0, 0, r.right - r.left, static_cast<int>(v.AsInt()),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    case kPropLeft:
      return PropertyValue::Int(r.left);
    case kPropTop:
      return PropertyValue::Int(r.top);
    case kPropWidth:
      return PropertyValue::Int(r.right - r.left);
    case kPropHeight:
      return PropertyValue::Int(r.bottom - r.top);
    case kPropVisible:
      return PropertyValue::Int(IsWindowVisible(inst->hwnd) ? 1 : 0);
    case kPropPlacement:
      return PropertyValue::Int(PlacementOf(inst));
    case kPropCaption: {
      wchar_t buf[512];
      GetWindowTextW(inst->hwnd, buf, 512);
      return PropertyValue::Str(Narrow(buf));
    }
    default:
      return PropertyValue();
  }
}

}  // namespace

void UpdateAnimationTimer(Instance* inst) {
  bool want = HasShownAnimation(inst);
  if (want && !inst->animating) SetTimer(inst->hwnd, kAnimationTimer, 40, nullptr);
  if (!want && inst->animating) KillTimer(inst->hwnd, kAnimationTimer);
  inst->animating = want;
}

namespace {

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
void SetTextProperty(UnitRef unit, int index, const Text& value) {
  SetProperty(unit, index, PropertyValue::Str(value));
}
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
