// The pointer over a skinned window: hover, press and capture, the caption
// buttons and drag, the wheel.
#include "ui/host_win.h"

#include <windowsx.h>

#include <functional>

#include "runtime/fatal.h"
#include "ui/pictures.h"
#include "ui/ui.h"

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
