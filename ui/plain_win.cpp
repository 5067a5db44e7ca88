// The unskinned dialogs: real Windows controls (static, button, edit, check
// box, progress bar), a picture control and a transparent label of ours.
#include "ui/host_win.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int kIdBase = 1000;  // control id = kIdBase + unit id
const wchar_t kPictureClass[] = L"VexloPicture";
const wchar_t kTransparentClass[] = L"VexloTransparentLabel";

HWND Child(Instance* inst, int unit) {
  auto it = inst->children.find(unit);
  return it == inst->children.end() ? nullptr : it->second;
}

struct PaintTarget {
  Instance* inst;
  int unit;
};

// A transparent label has no face of its own: it lays the dialog's face and
// the controls beneath it (the progress bar) into a buffer, writes its text
// there and puts the whole rectangle on screen, so an earlier caption never
// stays behind and the dialog's own painting never wipes it.
void PaintTransparentLabel(Instance* inst, HWND h, const UnitState& u, HDC dc) {
  RECT rc;
  GetClientRect(h, &rc);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, std::max<LONG>(1, rc.right), std::max<LONG>(1, rc.bottom));
  HGDIOBJ oldBmp = SelectObject(mem, bmp);
  auto face = reinterpret_cast<HBRUSH>(GetClassLongPtrW(inst->hwnd, GCLP_HBRBACKGROUND));
  FillRect(mem, &rc, face ? face : GetSysColorBrush(COLOR_BTNFACE));
  RECT mine;
  GetWindowRect(h, &mine);
  for (const UnitState& o : inst->state->Units()) {
    if (o.t->type == UnitType::TransparentLabel) continue;
    HWND c = Child(inst, o.t->id);
    RECT theirs, both;
    if (!c || !IsWindowVisible(c) || !GetWindowRect(c, &theirs) || !IntersectRect(&both, &mine, &theirs)) continue;
    POINT org;
    SetViewportOrgEx(mem, theirs.left - mine.left, theirs.top - mine.top, &org);
    SendMessageW(c, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    SetViewportOrgEx(mem, org.x, org.y, nullptr);
  }
  auto it = u.props.find(kPropCaption);
  std::wstring w = Wide(it == u.props.end() ? std::string() : it->second.text);
  auto c = u.props.find(kPropTextColour);
  SetTextColor(mem, c == u.props.end() ? RGB(0, 0, 0) : static_cast<COLORREF>(c->second.AsInt()));
  SetBkMode(mem, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(mem, FontFor(inst->t->font, inst->t->fontSize, false));
  DrawTextW(mem, w.c_str(), static_cast<int>(w.size()), &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(mem, oldFont);
  BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
  SelectObject(mem, oldBmp);
  DeleteObject(bmp);
  DeleteDC(mem);
}

void PaintPicture(const UnitState& u, HDC dc, const RECT& rc) {
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  auto it = u.props.find(kPropPicture);
  const Pixels* p = it == u.props.end() ? nullptr : ScaledFrame(it->second.text, 0, rc.right, rc.bottom);
  if (!p) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = p->width;
  bi.bmiHeader.biHeight = -p->height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) return;
  memcpy(bits, p->data.data(), p->data.size() * 4);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, 0, 0, p->width, p->height, mem, 0, 0, p->width, p->height, bf);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
}

LRESULT CALLBACK OwnPaintProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  if (msg == WM_ERASEBKGND) return 1;
  if (msg != WM_PAINT && msg != WM_PRINTCLIENT) return DefWindowProcW(h, msg, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = msg == WM_PAINT ? BeginPaint(h, &ps) : reinterpret_cast<HDC>(wp);
  auto* inst = reinterpret_cast<Instance*>(GetWindowLongPtrW(GetParent(h), GWLP_USERDATA));
  const UnitState* u = inst ? inst->state->Find(GetDlgCtrlID(h) - kIdBase) : nullptr;
  RECT rc;
  GetClientRect(h, &rc);
  if (u && u->t->type == UnitType::Picture)
    PaintPicture(*u, dc, rc);
  else if (u)
    PaintTransparentLabel(inst, h, *u, dc);
  if (msg == WM_PAINT) EndPaint(h, &ps);
  return 0;
}

void RegisterOwnClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = OwnPaintProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kPictureClass;
  RegisterClassExW(&wc);
  wc.lpszClassName = kTransparentClass;
  RegisterClassExW(&wc);
}

void RepaintLabel(HWND h) { RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// A transparent label over a progress bar shows the bar through its text:
// it is composed again after the bar moved.
void RepaintLabelsOver(Instance* inst, const UnitState& under) {
  for (const UnitState& u : inst->state->Units()) {
    if (u.t->type != UnitType::TransparentLabel) continue;
    RECT a{u.rect.left, u.rect.top, u.rect.right(), u.rect.bottom()},
        b{under.rect.left, under.rect.top, under.rect.right(), under.rect.bottom()}, c;
    if (!IntersectRect(&c, &a, &b)) continue;
    if (HWND h = Child(inst, u.t->id)) RepaintLabel(h);
  }
}

}  // namespace

SIZE PlainOuterSize(const Rect& r, DWORD style, DWORD ex) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, ex);
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  // Only the caption grows with the DPI; the borders keep their width.
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const int grown = dpi > 0 ? caption - MulDiv(caption, 96, dpi) : 0;
  RECT outer{0, 0, r.width - (frame.right - frame.left), r.height - (frame.bottom - frame.top - grown)};
  AdjustWindowRectEx(&outer, style, FALSE, ex);
  return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

void CreatePlainControls(Instance* inst) {
  RegisterOwnClasses();
  HFONT font = FontFor(inst->t->font, inst->t->fontSize, false);
  for (UnitState& u : inst->state->Units()) {
    const UnitTemplate& t = *u.t;
    const wchar_t* cls = nullptr;
    // Siblings clip each other, so the bar never paints over the label above it.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (t.visible ? WS_VISIBLE : 0);
    DWORD ex = 0;
    switch (t.type) {
      case UnitType::Label:
        cls = L"STATIC";
        style |= SS_LEFT | SS_NOPREFIX;
        break;
      case UnitType::TransparentLabel:
        cls = kTransparentClass;
        break;
      case UnitType::Button:
        cls = L"BUTTON";
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
      case UnitType::EditBox:
        cls = L"EDIT";
        style |= ES_AUTOHSCROLL | WS_TABSTOP;
        ex = WS_EX_CLIENTEDGE;
        break;
      case UnitType::CheckBox:
        cls = L"BUTTON";
        style |= BS_AUTOCHECKBOX | WS_TABSTOP;
        break;
      case UnitType::Picture:
        cls = kPictureClass;
        break;
      case UnitType::ProgressBar:
        cls = PROGRESS_CLASSW;
        break;
      default:
        continue;
    }
    HWND h = CreateWindowExW(ex, cls, Wide(t.caption).c_str(), style, t.rect.left, t.rect.top, t.rect.width,
                             t.rect.height, inst->hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdBase + t.id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (!h) continue;
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (t.type == UnitType::ProgressBar) SendMessageW(h, PBM_SETRANGE32, 0, t.number > 0 ? t.number : 100);
    if (t.type == UnitType::CheckBox && t.number) SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
    inst->children[t.id] = h;
  }
  for (const UnitState& u : inst->state->Units())
    if (u.t->type == UnitType::TransparentLabel)
      if (HWND h = Child(inst, u.t->id))
        SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool ApplyPlainSet(Instance* inst, UnitState& u, int index, const PropertyValue& v) {
  HWND h = Child(inst, u.t->id);
  if (!h) return false;
  switch (index) {
    case kPropLeft:
    case kPropTop:
    case kPropWidth:
    case kPropHeight:
      MoveWindow(h, u.rect.left, u.rect.top, u.rect.width, u.rect.height, TRUE);
      return true;
    case kPropVisible:
      ShowWindow(h, v.AsInt() ? SW_SHOW : SW_HIDE);
      if (u.t->type != UnitType::TransparentLabel) RepaintLabelsOver(inst, u);
      return true;
    case kPropPlainDisabled:
      EnableWindow(h, v.AsInt() ? FALSE : TRUE);
      return true;
    default:
      break;
  }
  switch (u.t->type) {
    case UnitType::ProgressBar:
      if (index == kPropPosition) {
        SendMessageW(h, PBM_SETPOS, static_cast<WPARAM>(v.AsInt()), 0);
        UpdateWindow(h);
        RepaintLabelsOver(inst, u);
      }
      return true;
    case UnitType::CheckBox:
      if (index == kPropTickState) {
        SendMessageW(h, BM_SETCHECK, v.AsInt() ? BST_CHECKED : BST_UNCHECKED, 0);
        return true;
      }
      break;
    case UnitType::Picture:
      if (index == kPropPicture) InvalidateRect(h, nullptr, TRUE);
      return true;
    default:
      break;
  }
  if (index == kPropCaption) {
    if (u.t->type == UnitType::TransparentLabel) {
      RepaintLabel(h);
    } else {
      SetWindowTextW(h, Wide(v.AsText()).c_str());
    }
    return true;
  }
  if (index == kPropTextColour) {
    InvalidateRect(h, nullptr, TRUE);
    return true;
  }
  return false;
}

bool ReadPlainProperty(Instance* inst, const UnitState& u, int index, PropertyValue* out) {
  HWND h = Child(inst, u.t->id);
  if (!h) return false;
  if (index == kPropPlainDisabled) {
    *out = PropertyValue::Int(IsWindowEnabled(h) ? 0 : 1);
    return true;
  }
  if (index == kPropVisible) {
    *out = PropertyValue::Int(IsWindowVisible(h) ? 1 : 0);
    return true;
  }
  if (u.t->type == UnitType::CheckBox && index == kPropTickState) {
    *out = PropertyValue::Int(SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    return true;
  }
  if (u.t->type == UnitType::ProgressBar) {
    if (index != kPropPosition) return false;  // its position shares the caption's index
    *out = PropertyValue::Int(SendMessageW(h, PBM_GETPOS, 0, 0));
    return true;
  }
  if (index == kPropCaption && u.t->type != UnitType::TransparentLabel && u.t->type != UnitType::Picture) {
    int n = GetWindowTextLengthW(h);
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(h, &w[0], n + 1);
    w.resize(static_cast<size_t>(n));
    *out = PropertyValue::Str(Narrow(w));
    return true;
  }
  return false;
}

LRESULT PlainMessage(Instance* inst, UINT msg, WPARAM wp, LPARAM lp, bool* handled) {
  *handled = false;
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED && LOWORD(wp) >= kIdBase) {
        int unit = LOWORD(wp) - kIdBase;
        const UnitState* u = inst->state->Find(unit);
        if (u && u->t->type == UnitType::CheckBox)
          inst->state->Set(
              unit, kPropTickState,
              PropertyValue::Int(SendMessageW(reinterpret_cast<HWND>(lp), BM_GETCHECK, 0, 0) == BST_CHECKED));
        if (u) RaiseEvent(inst, unit, EventKind::Click, {});
        *handled = true;
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      HDC dc = reinterpret_cast<HDC>(wp);
      int unit = GetDlgCtrlID(reinterpret_cast<HWND>(lp)) - kIdBase;
      const UnitState* u = inst->state->Find(unit);
      if (!u) break;
      auto c = u->props.find(kPropTextColour);
      if (c != u->props.end()) SetTextColor(dc, static_cast<COLORREF>(c->second.AsInt()));
      SetBkColor(dc, GetSysColor(msg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE));
      *handled = true;
      return reinterpret_cast<LRESULT>(GetSysColorBrush(msg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    default:
      break;
  }
  return 0;
}
