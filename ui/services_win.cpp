// Window services: message box, notification icon, balloon tip, pop-up
// menu, file dialog, the list commands and the embedded pictures.
#include "ui/host_win.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include "runtime/encoding.h"
#include "runtime/fatal.h"
#include "runtime/system_functions_win.h"
#include "ui/pictures.h"
#include "ui/ui.h"

std::wstring Wide(const std::string& gbk) { return GbkToWide(gbk); }
std::string Narrow(const std::wstring& wide) { return WideToGbk(wide); }

// Resource names are the stems without "_" (pictures.rc says why).
std::string PictureResourceName(const char* name) {
  std::string r;
  for (const char* p = name; p && *p; ++p)
    if (*p != '_') r += *p;
  return r;
}

std::string PictureBytes(const char* name) {
  std::string resource = PictureResourceName(name);
  if (resource.empty()) return std::string();
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC r = FindResourceA(self, resource.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!r) return std::string();
  HGLOBAL g = LoadResource(self, r);
  const void* data = g ? LockResource(g) : nullptr;
  DWORD size = SizeofResource(self, r);
  return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

namespace {
HWND OwnerHwnd(int window) {
  Slot* s = SlotOf(window);
  return s && s->state.load() == kSlotLoaded ? s->hwnd.load() : nullptr;
}
}  // namespace

int ShowMessageBox(const Text& message, int flags, const Text& caption, int owner) {
  const std::wstring text = Wide(message), title = Wide(caption);
  const UINT windowsFlags = static_cast<UINT>(MessageBoxFlags(flags));
  int r = 0;
  bool dropped = false;
  if (ShowOnWindowsThread(
          owner, [&](HWND o) { r = MessageBoxW(o, text.c_str(), title.c_str(), windowsFlags); }, &dropped))
    // A box whose owner went while it was up ends with 0, unanswered.
    return dropped || r <= 0 ? MessageBoxDroppedAnswer(flags) : MessageBoxResultNumber(r);
  return MessageBoxResultNumber(MessageBoxW(OwnerHwnd(owner), text.c_str(), title.c_str(), windowsFlags));
}

// ------------------------------------------------------------------ tray

namespace {

HICON IconFromBytes(const std::string& bytes) {
  // An icon file: ICONDIR (6 bytes), then 16-byte entries with size and offset.
  if (bytes.size() < 22 || SniffPictureFormat(bytes) != PictureFormat::Ico) return nullptr;
  auto u16 = [&](size_t o) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[o]) |
                                 (static_cast<unsigned char>(bytes[o + 1]) << 8));
  };
  auto u32 = [&](size_t o) { return u16(o) | (u16(o + 2) << 16); };
  unsigned count = u16(4);
  if (count == 0 || bytes.size() < 6 + 16 * count) return nullptr;
  unsigned size = u32(6 + 8), offset = u32(6 + 12);
  if (offset >= bytes.size() || size > bytes.size() - offset) return nullptr;
  auto* data = reinterpret_cast<PBYTE>(const_cast<char*>(bytes.data() + offset));
  return CreateIconFromResourceEx(data, size, TRUE, 0x00030000, 16, 16, LR_DEFAULTCOLOR);
}

}  // namespace

void RemoveTrayIconOf(HWND h) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
  nid.hWnd = h;
  nid.uID = 100;
  Shell_NotifyIconW(NIM_DELETE, &nid);
}

void RemoveTrayIcon(Instance* inst) {
  if (inst->trayShown) {
    RemoveTrayIconOf(inst->hwnd);
    inst->trayShown = false;
  }
  if (inst->trayIcon) DestroyIcon(inst->trayIcon);
  inst->trayIcon = nullptr;
}

namespace {
NOTIFYICONDATAW TrayData(Instance* inst, HICON icon) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
  nid.hWnd = inst->hwnd;
  nid.uID = 100;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = WM_UI_TRAY;
  nid.hIcon = icon;
  wcsncpy(nid.szTip, inst->trayTip.c_str(), 63);
  return nid;
}
// Run elevated, the program's windows hear no registered message from the
// shell, which runs unelevated, unless they let it through: the icon would
// not come back after the taskbar restarts.
void LetTaskbarMessageThrough(HWND h) {
  static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  const MessageFilterCalls& calls = MessageFilterSeam();
  const DWORD kAllow = 1;  // MSGFLT_ALLOW per window, MSGFLT_ADD per process
  if (calls.perWindow)
    calls.perWindow(h, taskbarCreated, kAllow, nullptr);
  else if (calls.perProcess)
    calls.perProcess(taskbarCreated, kAllow);
}

}  // namespace

MessageFilterCalls& MessageFilterSeam() {
  static MessageFilterCalls calls{late::ChangeWindowMessageFilterEx.get(), late::ChangeWindowMessageFilter.get()};
  return calls;
}

bool SetTrayIcon(int window, const Text& iconBytes, const Text& tip) {
  bool ok = false;
  WithInstance(WindowUnit(window), [&](Instance* inst) {
    if (iconBytes.empty()) {
      RemoveTrayIcon(inst);
      ok = true;
      return;
    }
    HICON icon = IconFromBytes(iconBytes);
    if (!icon) return;
    inst->trayTip = Wide(CutTrayTip(tip));
    NOTIFYICONDATAW nid = TrayData(inst, icon);
    ok = Shell_NotifyIconW(inst->trayShown ? NIM_MODIFY : NIM_ADD, &nid) != 0;
    if (!ok && inst->trayShown) ok = Shell_NotifyIconW(NIM_ADD, &nid) != 0;
    if (ok && !inst->trayShown) LetTaskbarMessageThrough(inst->hwnd);
    if (inst->trayIcon) DestroyIcon(inst->trayIcon);
    inst->trayIcon = icon;
    inst->trayShown = ok || inst->trayShown;
  });
  return ok;
}

void RestoreTrayIcon(Instance* inst) {
  if (!inst->trayShown || !inst->trayIcon) return;
  NOTIFYICONDATAW nid = TrayData(inst, inst->trayIcon);
  Shell_NotifyIconW(NIM_ADD, &nid);
}

// ------------------------------------------------------------------ balloon

bool ShowBalloonTip(UnitRef balloon, int x, int y, const Text& text, int icon) {
  bool ok = false;
  WithInstance(balloon, [&](Instance* inst) {
    if (!inst->balloon) {
      INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
      InitCommonControlsEx(&icc);
      inst->balloon = CreateWindowExW(
          WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, CW_USEDEFAULT,
          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, inst->hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
      if (!inst->balloon) return;
      TTTOOLINFOW ti{};
      ti.cbSize = TTTOOLINFOW_V2_SIZE;
      ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
      ti.hwnd = inst->hwnd;
      ti.uId = 1;
      ti.lpszText = const_cast<wchar_t*>(L"");
      SendMessageW(inst->balloon, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
      SendMessageW(inst->balloon, TTM_SETMAXTIPWIDTH, 0, 320);
    }
    std::wstring w = Wide(text);
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = inst->hwnd;
    ti.uId = 1;
    ti.lpszText = &w[0];
    SendMessageW(inst->balloon, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(inst->balloon, TTM_SETTITLEW, icon >= 1 && icon <= 3 ? icon : 0, reinterpret_cast<LPARAM>(L""));
    SendMessageW(inst->balloon, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
    SendMessageW(inst->balloon, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    SetTimer(inst->hwnd, kBalloonTimer, 8000, nullptr);
    ok = true;
  });
  return ok;
}

// ------------------------------------------------------------------ menu and dialog

void ShowPopupMenu(int window, UnitRef menu) {
  int chosen = 0;
  Instance* owner = nullptr;
  WithInstance(WindowUnit(window), [&](Instance* inst) {
    HMENU m = CreatePopupMenu();
    for (const UnitState& u : inst->state->Units()) {
      if (u.t->type != UnitType::MenuItem || u.t->parent != menu.unit || !inst->state->IsShown(u)) continue;
      AppendMenuW(m, MF_STRING | (inst->state->Int(u.t->id, kPropPlainDisabled) ? MF_GRAYED : 0),
                  static_cast<UINT_PTR>(u.t->id), Wide(inst->state->Get(u.t->id, kPropCaption).AsText()).c_str());
    }
    POINT p;
    GetCursorPos(&p);
    chosen =
        TrackPopupMenu(m, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, p.x + 3, p.y + 3, 0, inst->hwnd, nullptr);
    DestroyMenu(m);
    owner = inst;
    if (chosen) RaiseEvent(owner, chosen, EventKind::MenuChosen, {});
  });
}

bool OpenCommonDialog(UnitRef dialog) {
  Text filter = GetTextProperty(dialog, kPropFilter);
  Text folder = GetTextProperty(dialog, kPropInitialFolder);
  HWND owner = OwnerHwnd(dialog.window);
  // "text|pattern|text|pattern" becomes the double-NUL list Windows wants.
  std::wstring f = Wide(filter);
  for (wchar_t& c : f)
    if (c == L'|') c = L'\0';
  f.push_back(L'\0');
  f.push_back(L'\0');
  std::wstring dir = Wide(folder);
  wchar_t file[MAX_PATH * 2] = L"";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = f.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH * 2;
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOCHANGEDIR;
  bool ok = GetOpenFileNameW(&ofn) != 0;
  SetTextProperty(dialog, kPropFileName, ok ? Narrow(file) : Text());
  return ok;
}

// ------------------------------------------------------------------ SuperlistboxEx

namespace {
bool WithList(UnitRef list, const std::function<void(Instance*, UnitState&)>& fn) {
  bool done = false;
  WithInstance(list, [&](Instance* inst) {
    UnitState* u = inst->state->Find(list.unit);
    if (!u || !u->list) return;
    fn(inst, *u);
    done = true;
  });
  return done;
}
}  // namespace

bool ListInsertColumn(UnitRef list, const ListColumn& column) {
  bool ok = false;
  WithList(list, [&](Instance* inst, UnitState& u) {
    ok = u.list->InsertColumn(column);
    InvalidateUnit(inst, u);
  });
  return ok;
}

bool ListSetColumnAttributes(UnitRef list, const ListColumn& column) {
  bool ok = false;
  WithList(list, [&](Instance* inst, UnitState& u) {
    ok = u.list->SetColumnAttributes(column);
    InvalidateUnit(inst, u);
  });
  return ok;
}

int ListAddRow(UnitRef list) {
  int row = 0;
  WithList(list, [&](Instance* inst, UnitState& u) {
    row = u.list->AddRow();
    InvalidateUnit(inst, u);
  });
  return row;
}

void ListSetCellValue(UnitRef list, int row, int column, PictureHandle picture) {
  WithList(list, [&](Instance* inst, UnitState& u) {
    if (u.list->SetCellPicture(row, column, picture)) InvalidateUnit(inst, u);
  });
}

void ListSetCellText(UnitRef list, int row, int column, const Text& text) {
  WithList(list, [&](Instance* inst, UnitState& u) {
    if (u.list->SetCellText(row, column, text)) InvalidateUnit(inst, u);
  });
}

void ListSetCellExtraText(UnitRef list, int row, int column, const Text& text) {
  WithList(list, [&](Instance* inst, UnitState& u) {
    if (u.list->SetCellExtra(row, column, text)) InvalidateUnit(inst, u);
  });
}

void ListDeleteAll(UnitRef list) {
  WithList(list, [&](Instance* inst, UnitState& u) {
    u.list->DeleteAll();
    u.hoverPart = 0;
    InvalidateUnit(inst, u);
  });
}

void ListRefresh(UnitRef list) {
  WithList(list, [&](Instance* inst, UnitState& u) {
    u.list->SetFirstRow(u.list->FirstRow(), u.rect.height);
    InvalidateUnit(inst, u);
  });
}

int ListRowCount(UnitRef list) {
  int n = 0;
  WithList(list, [&](Instance*, UnitState& u) { n = u.list->RowCount(); });
  return n;
}

Text ListCellText(UnitRef list, int row, int column) {
  Text t;
  WithList(list, [&](Instance*, UnitState& u) {
    if (const ListCell* c = u.list->Cell(row, column)) t = c->text;
  });
  return t;
}
