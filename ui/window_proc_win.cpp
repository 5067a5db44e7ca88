// The window procedure of the skinned and plain windows: it decodes each
// message and hands it to the part of the toolkit whose job it is.
#include "ui/host_win.h"

#include <windowsx.h>

#include <functional>

#include "runtime/fatal.h"
#include "ui/pictures.h"
#include "ui/ui.h"

namespace {

int TrayKind(LPARAM lp) {
  switch (LOWORD(lp)) {
    case WM_LBUTTONUP:
      return 1;
    case WM_LBUTTONDBLCLK:
      return 2;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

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
