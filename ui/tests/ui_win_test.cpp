// The toolkit in-process under Wine: windows from their templates, property
// access by index (also from worker threads), events reaching handlers,
// message-box numbering, modal loading, the fatal errors, and screenshots of
// every window kept as artefacts in C:\vexlo-tests\artefacts.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <cstdio>
#include <cwctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/fatal.h"
#include "runtime/threads.h"
#include "ui/host_win.h"
#include "ui/pictures.h"
#include "ui/ui.h"
#include "tests/support/ui_test_drive_win.h"
#include "tests/support/window_watcher_win.h"

namespace {

DWORD WINAPI RunFunction(LPVOID p) {
  (*static_cast<std::function<void()>*>(p))();
  return 0;
}
// A thread running *f (which must outlive it).
HANDLE Spawn(std::function<void()>* f) { return CreateThread(nullptr, 0, RunFunction, f, 0, nullptr); }
// Waits for the thread while this thread keeps dispatching messages.
void JoinPumping(HANDLE t) {
  while (MsgWaitForMultipleObjects(1, &t, FALSE, 5000, QS_ALLINPUT) != WAIT_OBJECT_0) Pump(1);
  CloseHandle(t);
}
void OnWorker(std::function<void()> body) { JoinPumping(Spawn(&body)); }

std::atomic<int> gCreated{0};
int OnCreated(const EventArgs&) { return ++gCreated; }

// A crash, also in a worker or at exit, must fail the run: under Wine's
// debugger the process can otherwise end with code 0.
LONG WINAPI FailOnCrash(EXCEPTION_POINTERS* e) {
  fprintf(stderr, "crash: exception %08lx at %p\n", e->ExceptionRecord->ExceptionCode,
          e->ExceptionRecord->ExceptionAddress);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

class UiWin : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetUnhandledExceptionFilter(FailOnCrash);
    StartUi();
    BindEvent(MainWindow::self, EventKind::Created, OnCreated);
    BindEvent(MainWindow::self, EventKind::QueryClose, [](const EventArgs&) { return 0; });
    ASSERT_TRUE(LoadWindow(kMainWindow));
    Pump(100);
  }
  void SetUp() override { SetCurrentPage(MainWindow::选择夹EX1, 1); }
};

// ------------------------------------------------------------ screenshots

// Pixels (0xRRGGBB) of a rectangle, row by row.
struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned> px;
  unsigned At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
  bool operator==(const Shot& o) const { return w == o.w && h == o.h && px == o.px; }
};

// Runs draw into a w x h memory bitmap and reads it back.
Shot Drawn(int w, int h, const std::function<void(HDC)>& draw) {
  Shot s;
  s.w = w;
  s.h = h;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC mem = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  draw(mem);
  GdiFlush();
  auto* p = static_cast<const unsigned*>(bits);
  for (int i = 0; i < w * h; ++i) s.px.push_back(p[i] & 0xFFFFFF);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
  return s;
}

// The window as the screen shows it, kept as a PNG artefact.
bool SavePng(HWND h, const std::string& name) {
  CreateDirectoryA("C:\\vexlo-tests\\artefacts", nullptr);
  RECT r;
  GetWindowRect(h, &r);
  const int w = r.right - r.left, ht = r.bottom - r.top;
  Shot shot = Drawn(w, ht, [&](HDC mem) {
    HDC screen = GetDC(nullptr);
    BitBlt(mem, 0, 0, w, ht, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  });
  for (unsigned& p : shot.px) p |= 0xFF000000u;  // opaque, as BGRA bytes
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(ht);
  image.format = PNG_FORMAT_BGRA;
  std::string path = "C:\\vexlo-tests\\artefacts\\" + name + ".png";
  return png_image_write_to_file(&image, path.c_str(), 0, shot.px.data(), 0, nullptr) != 0;
}

// Pixels of a client rectangle that differ from its first pixel: text drawn there.
int InkIn(HWND h, RECT rc) {
  HDC dc = GetDC(h);
  COLORREF bg = GetPixel(dc, rc.left, rc.top);
  int ink = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (GetPixel(dc, x, y) != bg) ++ink;
  ReleaseDC(h, dc);
  return ink;
}

// What the window shows in a rectangle of its client area: its own DC, so
// other programs' windows lying over it do not count.
Shot OnScreen(HWND h, RECT rc) {
  return Drawn(rc.right - rc.left, rc.bottom - rc.top, [&](HDC mem) {
    HDC dc = GetDC(h);
    BitBlt(mem, 0, 0, rc.right - rc.left, rc.bottom - rc.top, dc, rc.left, rc.top, SRCCOPY);
    ReleaseDC(h, dc);
  });
}

// The same control drawn by the toolkit alone, off screen.
Shot PrintedAlone(HWND control) {
  RECT rc;
  GetClientRect(control, &rc);
  return Drawn(rc.right, rc.bottom,
               [&](HDC mem) { SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT); });
}

RECT ClientRectOf(HWND control) {
  RECT rc;
  GetClientRect(control, &rc);
  return rc;
}

int PixelsNot(const Shot& s, unsigned colour) {
  int n = 0;
  for (unsigned p : s.px) n += p != colour;
  return n;
}

// Columns at which two shots of the same place differ: leftmost and rightmost, -1 when none.
std::pair<int, int> DifferingColumns(const Shot& a, const Shot& b) {
  int left = -1, right = -1;
  for (int x = 0; x < a.w; ++x)
    for (int y = 0; y < a.h; ++y)
      if (a.At(x, y) != b.At(x, y)) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

RECT WindowRectOfUnit(UnitRef u) {
  const WindowTemplate& w = *FindWindowTemplate(u.window);
  Rect r = UnitRectInWindow(w, *FindUnitTemplate(w, u.unit));
  return RECT{r.left, r.top, r.right(), r.bottom()};
}

unsigned Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// ------------------------------------------------------------ windows

TEST_F(UiWin, MainWindowComesFromItsTemplate) {
  HWND h = Hwnd(kMainWindow);
  ASSERT_NE(h, nullptr);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 888);
  EXPECT_EQ(r.bottom - r.top, 682);
  EXPECT_EQ(GetIntProperty(MainWindow::self, kPropLeft), 50);
  EXPECT_EQ(GetIntProperty(MainWindow::self, kPropTop), 50);
  EXPECT_EQ(GetTextProperty(MainWindow::self, kPropCaption), "Tevrosk一键重装系统");
  EXPECT_EQ(gCreated.load(), 1);
  // A second load brings the window forward and creates nothing.
  EXPECT_TRUE(LoadWindow(kMainWindow));
  EXPECT_EQ(gCreated.load(), 1);
  EXPECT_EQ(Hwnd(kMainWindow), h);
}

// ------------------------------------------------------------ fatal errors

struct Fatal : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void ThrowFatal(const std::string& message) { throw Fatal(message); }

// Each case makes its own precondition, so the outcome does not hang on
// which windows earlier tests happened to load.
TEST_F(UiWin, UnitsOfWindowsNotLoadedAreFatal) {
  int never = 0;
  for (int w = kWindowCount; w >= 1 && !never; --w)
    if (SlotOf(w)->state.load() == kSlotNever) never = w;
  ASSERT_NE(never, 0) << "needs a window this process has not loaded yet";
  UnitRef neverLoaded{never, FindWindowTemplate(never)->units.front().id};
  ASSERT_TRUE(LoadWindow(kSystemRestoreDialog));
  DestroyUnit(kSystemRestoreDialog);
  for (int i = 0; i < 100 && SlotOf(kSystemRestoreDialog)->state.load() != kSlotDestroyed; ++i) Pump(10);
  ASSERT_EQ(SlotOf(kSystemRestoreDialog)->state.load(), kSlotDestroyed);

  FatalPresenter old = SetFatalPresenter(ThrowFatal);
  struct Case {
    UnitRef ref;
    const char* text;
  } cases[] = {
      {neverLoaded, kFatalNoSuchUnit},
      {{kMainWindow, 999}, kFatalNoSuchUnit},                 // no such unit
      {{42, 1}, kFatalNoSuchUnit},                            // no such window
      {SystemRestoreDialog::编辑框1, kFatalWindowNotLoaded},  // loaded before, gone now
  };
  for (const Case& c : cases) {
    try {
      SetCaption(c.ref, "x");
      ADD_FAILURE() << "no fatal error for " << c.ref.window << "/" << c.ref.unit;
    } catch (const Fatal& f) {
      EXPECT_NE(std::string(f.what()).find(c.text), std::string::npos) << c.ref.window << "/" << c.ref.unit;
    }
  }
  SetFatalPresenter(old);
}

TEST_F(UiWin, PropertiesByIndex) {
  struct Case {
    UnitRef ref;
    int index;
    long long value;
  } ints[] = {
      {MainWindow::选择夹EX1, kPropCurrentPage, 3},
      {MainWindow::图片按钮EX3_一键重装系统, kPropSelectedLook, 1},
      {MainWindow::图片按钮EX1_立即重装系统, kPropSkinDisabled, 1},
      {MainWindow::标签EX1, kPropTextColour, 0xFF},
      {MainWindow::进度条EX1, kPropPosition, 62},
      {MainWindow::选择框EX1, kPropTickState, 1},
      {MainWindow::时钟1, kPropInterval, 0},
  };
  for (const Case& c : ints) {
    SetIntProperty(c.ref, c.index, c.value);
    EXPECT_EQ(GetIntProperty(c.ref, c.index), c.value) << c.ref.unit << "/" << c.index;
  }
  SetCaption(MainWindow::标签EX35_版本号, "版本：3.1.9");
  EXPECT_EQ(GetCaption(MainWindow::标签EX35_版本号), "版本：3.1.9");
  SetDisabled(MainWindow::图片按钮EX1_立即重装系统, false);
  EXPECT_EQ(GetIntProperty(MainWindow::图片按钮EX1_立即重装系统, kPropSkinDisabled), 0);
  Text picture = GetTextProperty(MainWindow::按钮EX1, kPropFaceHoverPicture);
  EXPECT_EQ(picture.substr(1, 3), "PNG") << "pictures read back as their file bytes";
  SetPicture(MainWindow::图片框EX3, PictureBytes(kStatusPassedPicture));
  EXPECT_EQ(GetTextProperty(MainWindow::图片框EX3, kPropPicture), PictureBytes(kStatusPassedPicture));
  SetTickState(MainWindow::选择框EX1, 0);
}

TEST_F(UiWin, WindowVisibilityAndPlacement) {
  SetWindowVisible(kMainWindow, false);
  SetWindowPlacement(kMainWindow, 2);
  Pump(50);
  EXPECT_FALSE(IsWindowVisible(Hwnd(kMainWindow)));
  EXPECT_EQ(GetIntProperty(MainWindow::self, kPropPlacement), 2);
  SetWindowVisible(kMainWindow, true);
  SetWindowPlacement(kMainWindow, 1);
  Pump(100);
  EXPECT_TRUE(IsWindowVisible(Hwnd(kMainWindow)));
  EXPECT_FALSE(IsIconic(Hwnd(kMainWindow)));
  EXPECT_EQ(GetIntProperty(MainWindow::self, kPropPlacement), 1);
}

TEST_F(UiWin, WorkerWritesReachTheWindowThread) {
  Text seen;
  OnWorker([&] {
    SetCaption(MainWindow::标签EX4, "Windows 7 (64位)");
    SetProgress(MainWindow::进度条EX2, 37);
    SetCurrentPage(MainWindow::选择夹EX1, 2);
    seen = GetCaption(MainWindow::标签EX4);
  });
  EXPECT_EQ(seen, "Windows 7 (64位)");
  EXPECT_EQ(GetCaption(MainWindow::标签EX4), "Windows 7 (64位)");
  EXPECT_EQ(GetIntProperty(MainWindow::进度条EX2, kPropPosition), 37);
  EXPECT_EQ(GetCurrentPage(MainWindow::选择夹EX1), 2);
}

// ------------------------------------------------------------ events

std::atomic<int> gClicks{0}, gLastA{0}, gLastB{0};
int CountClick(const EventArgs& a) {
  ++gClicks;
  gLastA = a.a;
  gLastB = a.b;
  return 1;
}

void ClickAt(HWND h, int x, int y) {
  PostMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump(60);
}

TEST_F(UiWin, ClicksReachTheirHandlers) {
  HWND h = Hwnd(kMainWindow);
  struct Case {
    UnitRef ref;
    EventKind event;
    int page, x, y, clicks, a, b;
  } cases[] = {
      {MainWindow::图片按钮EX3_一键重装系统, EventKind::Click, 1, 300, 150, 1, 50, 25},
      {MainWindow::图片按钮EX1_立即重装系统, EventKind::Click, 1, 436, 490, 1, 10, 10},
      {MainWindow::图片按钮EX1_立即重装系统, EventKind::Click, 2, 436, 490, 0, 0, 0},  // page 2 shown
      {MainWindow::标签EX37_一键分享, EventKind::Click, 1, 740, 660, 1, 12, 5},
      {MainWindow::窗口EX1, EventKind::CaptionButton, 1, 820, 10, 1, 1, 0},
  };
  for (const Case& c : cases) {
    BindEvent(c.ref, c.event, CountClick);
    SetCurrentPage(MainWindow::选择夹EX1, c.page);
    gClicks = 0;
    gLastA = gLastB = 0;
    ClickAt(h, c.x, c.y);
    EXPECT_EQ(gClicks.load(), c.clicks) << c.ref.unit << " at " << c.x << "," << c.y;
    EXPECT_EQ(gLastA.load(), c.a) << c.ref.unit;
    EXPECT_EQ(gLastB.load(), c.b) << c.ref.unit;
    BindEvent(c.ref, c.event, nullptr);
  }
  // A disabled picture button takes no click.
  BindEvent(MainWindow::图片按钮EX1_立即重装系统, EventKind::Click, CountClick);
  SetCurrentPage(MainWindow::选择夹EX1, 1);
  SetDisabled(MainWindow::图片按钮EX1_立即重装系统, true);
  gClicks = 0;
  ClickAt(h, 436, 490);
  EXPECT_EQ(gClicks.load(), 0);
  SetDisabled(MainWindow::图片按钮EX1_立即重装系统, false);
  BindEvent(MainWindow::图片按钮EX1_立即重装系统, EventKind::Click, nullptr);
}

std::atomic<int> gEnters{0}, gLeaves{0};
int CountEnter(const EventArgs&) { return ++gEnters; }
int CountLeave(const EventArgs&) { return ++gLeaves; }

TEST_F(UiWin, PointerEnterAndLeave) {
  BindEvent(InstallerWindow::标签EX1, EventKind::PointerEnter, CountEnter);
  BindEvent(InstallerWindow::标签EX1, EventKind::PointerLeave, CountLeave);
  ASSERT_TRUE(LoadWindow(kInstallerWindow));
  HWND h = Hwnd(kInstallerWindow);
  struct Step {
    int x, y, enters, leaves;
  } steps[] = {
      {10, 300, 0, 0}, {280, 150, 1, 0}, {300, 160, 1, 0}, {200, 250, 1, 1}, {290, 145, 2, 1},
  };
  for (const Step& s : steps) {
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(s.x, s.y));
    EXPECT_EQ(gEnters.load(), s.enters) << s.x << "," << s.y;
    EXPECT_EQ(gLeaves.load(), s.leaves) << s.x << "," << s.y;
  }
  SendMessageW(h, WM_MOUSELEAVE, 0, 0);  // the pointer leaves the window
  EXPECT_EQ(gLeaves.load(), 2);
  DestroyUnit(kInstallerWindow);
  Pump(100);
  BindEvent(InstallerWindow::标签EX1, EventKind::PointerEnter, nullptr);
  BindEvent(InstallerWindow::标签EX1, EventKind::PointerLeave, nullptr);
}

bool Hovered(UnitRef u) { return SlotOf(u.window)->inst->state->Find(u.unit)->hover; }
// The pointer itself goes there too: the toolkit looks at it after a page change.
void PointerTo(HWND h, int x, int y) {
  POINT p{x, y};
  ClientToScreen(h, &p);
  SetCursorPos(p.x, p.y);
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}
// A click handler that changes the page and pumps, as the check rows do,
// while the pointer goes elsewhere.
int SwitchToPage6(const EventArgs&) {
  SetCurrentPage(MainWindow::选择夹EX1, 6);
  Pump(50);
  PointerTo(Hwnd(kMainWindow), 300, 150);
  Pump(50);
  return 1;
}

// The hover look follows the pointer across page changes: also when the
// hovered button's own click changed the page, and when a page change takes
// the hovered button away.
TEST_F(UiWin, HoverFollowsThePointerAcrossPageChanges) {
  HWND h = Hwnd(kMainWindow);
  // Other test programs' windows must not lie over the pointer's place.
  SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const UnitRef nav = MainWindow::图片按钮EX4_一键备份还原, other = MainWindow::图片按钮EX3_一键重装系统;
  BindEvent(nav, EventKind::Click, SwitchToPage6);
  PointerTo(h, 490, 150);
  Pump(100);  // the moves the pointer's jump makes have arrived
  ClickAt(h, 490, 150);
  Pump(50);
  EXPECT_EQ(GetCurrentPage(MainWindow::选择夹EX1), 6);
  EXPECT_FALSE(Hovered(nav)) << "left while its click handler, which had changed the page, ran";
  EXPECT_TRUE(Hovered(other));
  BindEvent(nav, EventKind::Click, nullptr);

  const UnitRef install = MainWindow::图片按钮EX1_立即重装系统;
  SetCurrentPage(MainWindow::选择夹EX1, 1);
  PointerTo(h, 436, 490);
  ASSERT_TRUE(Hovered(install));
  SetCurrentPage(MainWindow::选择夹EX1, 2);
  Pump(50);
  EXPECT_FALSE(Hovered(install)) << "its page went away under the pointer";
  SetCurrentPage(MainWindow::选择夹EX1, 1);
  PointerTo(h, 436, 490);
  EXPECT_TRUE(Hovered(install)) << "a move finds it again";
  PointerTo(h, 400, 667);
  EXPECT_FALSE(Hovered(install));
  SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A skin whose caption buttons nobody handles (the installer's) minimises
// with button 1 and closes with button 2.
TEST_F(UiWin, UnhandledCaptionButtonsMinimiseAndClose) {
  ASSERT_TRUE(LoadWindow(kInstallerWindow));
  HWND h = Hwnd(kInstallerWindow);
  ClickAt(h, 430, 16);
  EXPECT_TRUE(IsIconic(h));
  EXPECT_TRUE(IsWindowLoaded(kInstallerWindow));
  ShowWindow(h, SW_RESTORE);
  Pump(50);
  ClickAt(h, 470, 16);
  Pump(100);
  EXPECT_FALSE(IsWindowLoaded(kInstallerWindow));
}

TEST_F(UiWin, ChoiceboxTogglesOnClick) {
  SetCurrentPage(MainWindow::选择夹EX1, 3);
  SetTickState(MainWindow::选择框EX2, 0);
  ClickAt(Hwnd(kMainWindow), 2 + 87 + 5, 192 + 195 + 10);
  EXPECT_EQ(GetTickState(MainWindow::选择框EX2), 1);
  ClickAt(Hwnd(kMainWindow), 2 + 87 + 5, 192 + 195 + 10);
  EXPECT_EQ(GetTickState(MainWindow::选择框EX2), 0);
}

void FillSystemList(ImageGroup& group) {
  group.Create(56, 53);
  for (const char* name : kSystemFamilyPictures) group.AddPicture(PictureBytes(name));
  UnitRef list = MainWindow::超级列表框EX1;
  ListDeleteAll(list);
  if (ListRowCount(list) == 0 && GetIntProperty(list, kPropRowCount) == 0) {
    static bool columns = false;
    if (!columns) {
      columns = true;
      // The columns as the program inserts them (arguments 2 to 12, 19 to 22).
      auto column = [](int pos, int width, const char* title, int kind, int a7, int a8, int a9, int a10, int a11,
                       int a12) {
        ListColumn c;
        c.position = pos;
        c.width = width;
        c.title = title;
        c.cellKind = kind;
        c.widthOrMargin = a7;
        c.heightOrGap = a8;
        c.horizontalAlign = a9;
        c.verticalAlign = a10;
        c.cornerRadius = a11;
        c.textSizeStep = a12;
        return c;
      };
      ListColumn c1 = column(1, 79, "列2", 1, 56, 53, 1, 1, 0, 0);
      for (bool& g : c1.gridLines) g = true;
      ListColumn c2 = column(2, 450, "列3", 7, 8, 8, 1, 1, 2, 2);
      c2.picture1 = GetTextProperty(MainWindow::按钮EX1, 10);
      c2.colour1 = 0xE4A43E;
      c2.picture2 = GetTextProperty(MainWindow::标签EX2, 12);
      c2.colour2 = 0x606060;
      ListColumn c3 = column(3, 200, "列5", 7, 8, 8, 1, 1, 2, 2);
      c3.picture1 = c3.picture2 = GetTextProperty(MainWindow::标签EX2, 12);
      c3.colour1 = c3.colour2 = 0x606060;
      ListColumn c4 = column(4, 120, "列6", 2, 10, 0, 2, 3, 5, 5);
      c4.picture1 = GetTextProperty(MainWindow::按钮EX1, 10);
      c4.colour1 = 0xFFFFFF;
      c4.picture2 = GetTextProperty(MainWindow::按钮EX2, 9);
      for (const ListColumn& c : {c1, c2, c3, c4}) ASSERT_TRUE(ListInsertColumn(list, c));
    }
  }
  struct Row {
    int picture;
    const char* name;
    const char* ref;
    const char* date;
    const char* size;
  } rows[] = {
      {4, "Windows 10 专业版 64位", "纯净安装，集成最新补丁与常用运行库", "2024-05-18", "4.6GB"},
      {3, "Windows 8.1 专业版 64位", "流畅稳定，适合触屏与新硬件", "2023-11-02", "3.9GB"},
      {2, "Windows 7 旗舰版 64位", "经典稳定，兼容绝大多数软件", "2023-09-21", "3.2GB"},
      {1, "Windows XP 专业版 SP3", "老机器的好选择，资源占用极低", "2022-06-30", "0.7GB"},
      {2, "Windows 7 旗舰版 32位", "适合4GB以下内存的电脑", "2023-09-21", "2.8GB"},
  };
  for (const Row& r : rows) {
    int n = ListAddRow(list);
    ListSetCellValue(list, n, 1, group.BitmapHandle(r.picture));
    ListSetCellText(list, n, 2, r.name);
    ListSetCellExtraText(list, n, 2, r.ref);
    ListSetCellText(list, n, 3, r.date);
    ListSetCellExtraText(list, n, 3, r.size);
    ListSetCellText(list, n, 4, "安装此系统");
    // Column 4's attributes again, title left out, as every loaded row does.
    ListColumn attrs;
    attrs.position = 4;
    attrs.width = 120;
    attrs.cellKind = 2;
    attrs.widthOrMargin = 10;
    attrs.heightOrGap = 10;
    attrs.horizontalAlign = 2;
    attrs.verticalAlign = 3;
    attrs.cornerRadius = 5;
    attrs.textSizeStep = 5;
    attrs.picture1 = GetTextProperty(MainWindow::按钮EX1, 10);
    attrs.colour1 = 0xFFFFFF;
    attrs.picture2 = GetTextProperty(MainWindow::按钮EX2, 9);
    EXPECT_TRUE(ListSetColumnAttributes(list, attrs));
  }
  ListRefresh(list);
}

TEST_F(UiWin, ListCellClickGivesRowAndColumn) {
  static ImageGroup group;
  FillSystemList(group);
  EXPECT_EQ(ListRowCount(MainWindow::超级列表框EX1), 5);
  EXPECT_EQ(ListCellText(MainWindow::超级列表框EX1, 3, 3), "2023-09-21");
  SetCurrentPage(MainWindow::选择夹EX1, 4);
  BindEvent(MainWindow::超级列表框EX1, EventKind::CellClick, CountClick);
  HWND h = Hwnd(kMainWindow);
  const int left = 2 + 18, top = 192 + 99;
  struct Case {
    int x, y, row, column;
  } cases[] = {
      {left + 790, top + 100, 2, 4},
      {left + 10, top + 10, 1, 1},
      {left + 600, top + 300, 5, 3},
  };
  for (const Case& c : cases) {
    gClicks = 0;
    ClickAt(h, c.x, c.y);
    EXPECT_EQ(gClicks.load(), 1) << c.x << "," << c.y;
    EXPECT_EQ(gLastA.load(), c.row) << c.x << "," << c.y;
    EXPECT_EQ(gLastB.load(), c.column) << c.x << "," << c.y;
  }
  // One wheel notch down moves the rows by one.
  POINT p{left + 100, top + 10};
  ClientToScreen(h, &p);
  SendMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(p.x, p.y));
  EXPECT_EQ(GetIntProperty(MainWindow::超级列表框EX1, kPropFirstRow), 2);
  gClicks = 0;
  ClickAt(h, left + 10, top + 10);
  EXPECT_EQ(gLastA.load(), 2);
  SendMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(p.x, p.y));
  // A smooth wheel's quarter notches move one row only when four have come.
  for (int i = 1; i <= 4; ++i) {
    SendMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-30)), MAKELPARAM(p.x, p.y));
    EXPECT_EQ(GetIntProperty(MainWindow::超级列表框EX1, kPropFirstRow), i < 4 ? 1 : 2) << i << " quarter notches";
  }
  SendMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(p.x, p.y));
  BindEvent(MainWindow::超级列表框EX1, EventKind::CellClick, nullptr);
}

// Whether the notification area still holds the window's icon.
bool TrayIconShown(HWND h) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
  nid.hWnd = h;
  nid.uID = 100;
  nid.uFlags = NIF_TIP;
  return Shell_NotifyIconW(NIM_MODIFY, &nid) != 0;
}

TEST_F(UiWin, TrayKindsAndTimerTicks) {
  BindEvent(MainWindow::self, EventKind::TrayIcon, CountClick);
  HWND h = Hwnd(kMainWindow);
  struct Case {
    UINT mouse;
    int kind;
  } cases[] = {
      {WM_LBUTTONUP, 1},   {WM_LBUTTONDBLCLK, 2}, {WM_RBUTTONUP, 3},
      {WM_CONTEXTMENU, 3}, {WM_MOUSEMOVE, 0},     {WM_LBUTTONDOWN, 0},
  };
  for (const Case& c : cases) {
    gClicks = 0;
    gLastA = 0;
    SendMessageW(h, WM_UI_TRAY, 100, c.mouse);
    EXPECT_EQ(gLastA.load(), c.kind) << c.mouse;
    EXPECT_EQ(gClicks.load(), c.kind ? 1 : 0) << c.mouse;
  }
  BindEvent(MainWindow::self, EventKind::TrayIcon, nullptr);
  EXPECT_TRUE(SetTrayIcon(kMainWindow, PictureBytes(kTrayIconPicture), "Tevrosk重装系统"));
  EXPECT_TRUE(SetTrayIcon(kMainWindow, PictureBytes(kTrayIconPicture), "Tevrosk重装系统"));  // modified
  // The taskbar restarts: its icons are gone and the window puts its own back.
  RemoveTrayIconOf(h);
  EXPECT_FALSE(TrayIconShown(h));
  SendMessageW(h, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(TrayIconShown(h));
  EXPECT_TRUE(SetTrayIcon(kMainWindow));  // removed
  EXPECT_FALSE(TrayIconShown(h));
  SendMessageW(h, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_FALSE(TrayIconShown(h)) << "a removed icon stays away";

  BindEvent(MainWindow::时钟1, EventKind::Tick, CountClick);
  gClicks = 0;
  SetTimerInterval(MainWindow::时钟1, 50);
  // Ticks come as the machine's load lets them: wait for three, generously.
  for (DWORD start = GetTickCount(); gClicks.load() < 3 && GetTickCount() - start < 10000;) Pump(20);
  SetTimerInterval(MainWindow::时钟1, 0);
  int ticks = gClicks.load();
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(GetTimerInterval(MainWindow::时钟1), 0);
  Pump(300);
  EXPECT_LE(gClicks.load(), ticks + 1) << "interval 0 stops the timer (one tick may be under way)";
  BindEvent(MainWindow::时钟1, EventKind::Tick, nullptr);
}

struct FilterCall {
  int calls = 0;
  HWND h = nullptr;
  UINT msg = 0;
  DWORD action = 0;
} gPerWindow, gPerProcess;
BOOL WINAPI RecordPerWindow(HWND h, UINT msg, DWORD action, void*) {
  gPerWindow = {gPerWindow.calls + 1, h, msg, action};
  return TRUE;
}
BOOL WINAPI RecordPerProcess(UINT msg, DWORD action) {
  gPerProcess = {gPerProcess.calls + 1, nullptr, msg, action};
  return TRUE;
}

// Run elevated, the window must let the taskbar's re-creation through the
// message filter when its icon goes in (a message sent from inside the
// process is never filtered, so the call itself is what is looked at).
TEST_F(UiWin, TrayIconLetsTheTaskbarMessageThrough) {
  MessageFilterCalls& seam = MessageFilterSeam();
  const MessageFilterCalls bound = seam;
  EXPECT_NE(bound.perWindow, nullptr) << "bound by name where the system has it";
  const HWND h = Hwnd(kMainWindow);
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  struct Case {
    const char* name;
    MessageFilterCalls calls;
    int perWindow, perProcess;
  } cases[] = {
      {"7 and later", {RecordPerWindow, RecordPerProcess}, 1, 0},
      {"Vista", {nullptr, RecordPerProcess}, 0, 1},
      {"XP", {nullptr, nullptr}, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetTrayIcon(kMainWindow));
    gPerWindow = gPerProcess = FilterCall();
    seam = c.calls;
    EXPECT_TRUE(SetTrayIcon(kMainWindow, PictureBytes(kTrayIconPicture), "Tevrosk重装系统")) << c.name;
    EXPECT_TRUE(SetTrayIcon(kMainWindow, PictureBytes(kTrayIconPicture), "Tevrosk重装系统")) << c.name;
    seam = bound;
    EXPECT_EQ(gPerWindow.calls, c.perWindow) << c.name;
    EXPECT_EQ(gPerProcess.calls, c.perProcess) << c.name;
    if (c.perWindow) {
      EXPECT_EQ(gPerWindow.h, h) << c.name;
      EXPECT_EQ(gPerWindow.msg, taskbarCreated) << c.name;
      EXPECT_EQ(gPerWindow.action, 1u) << c.name << ": MSGFLT_ALLOW";
    }
    if (c.perProcess) {
      EXPECT_EQ(gPerProcess.msg, taskbarCreated) << c.name;
      EXPECT_EQ(gPerProcess.action, 1u) << c.name << ": MSGFLT_ADD";
    }
  }
  EXPECT_TRUE(SetTrayIcon(kMainWindow));
}

// ------------------------------------------------------------ message box

// Finds the box by its caption and presses the button with the given id.
void PressWhenShown(const wchar_t* caption, int button) {
  for (int i = 0; i < 3000; ++i) {  // up to 30 s on a loaded machine
    HWND box = FindWindowW(L"#32770", caption);
    if (box && IsWindowVisible(box)) {
      HWND b = GetDlgItem(box, button);
      if (b) {
        SendMessageW(b, BM_CLICK, 0, 0);
        return;
      }
    }
    Sleep(10);
  }
}

TEST_F(UiWin, MessageBoxCountsButtonsFromZero) {
  struct Case {
    int flags, button, want;
  } cases[] = {
      {1, IDOK, 0}, {1, IDCANCEL, 1}, {4, IDYES, 5}, {4, IDNO, 6}, {2, IDRETRY, 3}, {0x30, IDOK, 0},
  };
  for (const Case& c : cases) {
    std::function<void()> press = [&] { PressWhenShown(L"测试提示", c.button); };
    HANDLE t = Spawn(&press);
    EXPECT_EQ(ShowMessageBox("是否关闭Tevrosk一键重装系统！", c.flags, "测试提示"), c.want)
        << c.flags << "/" << c.button;
    JoinPumping(t);
  }
}

// ------------------------------------------------------------ modal dialogs

// A window whose creation Windows refuses after WM_NCCREATE (as without a
// display): the load fails cleanly, the slot stays as it was, and a later
// load works.
WNDPROC gToolkitProc = nullptr;
LRESULT CALLBACK RefuseCreation(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = CallWindowProcW(gToolkitProc, h, msg, wp, lp);
  return msg == WM_NCCREATE ? FALSE : r;
}
LRESULT CALLBACK SubclassAtCreation(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND)
    gToolkitProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(reinterpret_cast<HWND>(wp), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RefuseCreation)));
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(UiWin, RefusedCreationFailsTheLoadCleanly) {
  const int before = SlotOf(kRestartCountdownDialog)->state.load();
  HHOOK hook = SetWindowsHookExW(WH_CBT, SubclassAtCreation, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  EXPECT_FALSE(LoadWindow(kRestartCountdownDialog));
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(SlotOf(kRestartCountdownDialog)->state.load(), before);
  EXPECT_TRUE(IsWindowLoaded(kMainWindow));
  ASSERT_TRUE(LoadWindow(kRestartCountdownDialog));
  DestroyUnit(kRestartCountdownDialog);
  Pump(100);
  EXPECT_FALSE(IsWindowLoaded(kRestartCountdownDialog));
  EXPECT_TRUE(IsWindowLoaded(kMainWindow)) << "the count of live windows stayed right";
}

// Whether a lies over b in the Z order.
bool Above(HWND a, HWND b) {
  for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == b) return true;
  return false;
}
bool gOuterAboveMainAfterInner = false, gMainForegroundAfterInner = false;

TEST_F(UiWin, ModalLoadReturnsOnlyAfterClose) {
  std::atomic<int> mainEnabledDuring{-1};
  std::function<void()> closer = [&] {
    for (int i = 0; i < 1000 && !IsWindowLoaded(kSystemBackupConfirmDialog); ++i) Sleep(10);
    Sleep(200);
    for (int i = 0; i < 1000 && IsWindowEnabled(Hwnd(kMainWindow)); ++i) Sleep(10);
    mainEnabledDuring = IsWindowEnabled(Hwnd(kMainWindow)) ? 1 : 0;
    SetCaption(SystemBackupConfirmDialog::标签1, "即将把C盘（1:1）系统备份到F:\\VEXLO\\bakzuv.gho");
    DestroyUnit(kSystemBackupConfirmDialog);
  };
  HANDLE t = Spawn(&closer);
  DWORD start = GetTickCount();
  EXPECT_TRUE(LoadWindow(kSystemBackupConfirmDialog, 0, true));
  EXPECT_GE(GetTickCount() - start, 150u);
  EXPECT_FALSE(IsWindowLoaded(kSystemBackupConfirmDialog));
  EXPECT_EQ(mainEnabledDuring.load(), 0) << "the main window is disabled while the dialog is up";
  EXPECT_TRUE(IsWindowEnabled(Hwnd(kMainWindow)));
  JoinPumping(t);
}

// A modal window over a modal window: closing the inner one leaves the
// outer one's disabling in place.
TEST_F(UiWin, NestedModalsRestoreOnlyTheirOwn) {
  std::atomic<int> mainDuringInner{-1}, mainAfterInner{-1}, outerDuringInner{-1};
  std::function<void()> driver = [&] {
    for (int i = 0; i < 1000 && !IsWindowLoaded(kRestartCountdownDialog); ++i) Sleep(10);
    Sleep(100);
    // The outer dialog's thread opens the inner one through a timer tick.
    SetTimerInterval(RestartCountdownDialog::时钟1, 30);
    for (int i = 0; i < 1000 && !IsWindowLoaded(kSystemBackupConfirmDialog); ++i) Sleep(10);
    // Once the inner dialog has disabled the outer one, look at the main one.
    for (int i = 0; i < 1000 && IsWindowEnabled(Hwnd(kRestartCountdownDialog)); ++i) Sleep(10);
    mainDuringInner = IsWindowEnabled(Hwnd(kMainWindow)) ? 1 : 0;
    outerDuringInner = IsWindowEnabled(Hwnd(kRestartCountdownDialog)) ? 1 : 0;
    DestroyUnit(kSystemBackupConfirmDialog);
    // Once the inner dialog has given the outer one back, look again.
    for (int i = 0; i < 1000 && !IsWindowEnabled(Hwnd(kRestartCountdownDialog)); ++i) Sleep(10);
    mainAfterInner = IsWindowEnabled(Hwnd(kMainWindow)) ? 1 : 0;
    DestroyUnit(kRestartCountdownDialog);
  };
  BindEvent(RestartCountdownDialog::时钟1, EventKind::Tick, [](const EventArgs&) {
    SetTimerInterval(RestartCountdownDialog::时钟1, 0);
    LoadWindow(kSystemBackupConfirmDialog, 0, true);
    // Before any message is served: where the inner one's end left them.
    gOuterAboveMainAfterInner = Above(Hwnd(kRestartCountdownDialog), Hwnd(kMainWindow));
    gMainForegroundAfterInner = GetForegroundWindow() == Hwnd(kMainWindow);
    return 1;
  });
  gOuterAboveMainAfterInner = gMainForegroundAfterInner = false;
  HANDLE t = Spawn(&driver);
  EXPECT_TRUE(LoadWindow(kRestartCountdownDialog, 0, true));
  JoinPumping(t);
  EXPECT_EQ(mainDuringInner.load(), 0);
  EXPECT_EQ(outerDuringInner.load(), 0);
  EXPECT_EQ(mainAfterInner.load(), 0) << "the outer dialog is still modal";
  EXPECT_TRUE(gOuterAboveMainAfterInner) << "the disabled main window came over the outer dialog";
  EXPECT_FALSE(gMainForegroundAfterInner);
  EXPECT_TRUE(IsWindowEnabled(Hwnd(kMainWindow)));
  BindEvent(RestartCountdownDialog::时钟1, EventKind::Tick, nullptr);
}

// Until the test runs out of time, acts and waits briefly for the state:
// another program may take the foreground between an action and a look.
bool ActUntil(const std::function<void()>& act, const std::function<bool()>& state) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    act();
    for (int i = 0; i < 100; ++i) {
      if (state()) return true;
      Sleep(10);
    }
  }
  return false;
}

int ShowMainWindowAsTheTrayDoes(const EventArgs&) {
  SetWindowVisible(kMainWindow, true);
  SetWindowPlacement(kMainWindow, 1);
  return 1;
}

// While a modal window is up, whatever brings the program forward (the tray
// icon's show, the taskbar or Alt+Tab activating the main window, a second
// load of it) brings the modal window to the front, not the main window it
// disables.
TEST_F(UiWin, ActivatingTheProgramBringsTheModalWindowForward) {
  BindEvent(MainWindow::self, EventKind::TrayIcon, ShowMainWindowAsTheTrayDoes);
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const HWND main = Hwnd(kMainWindow);
  const std::vector<Case> cases = {
      {"tray left click", [&] { SendMessageW(main, WM_UI_TRAY, 100, WM_LBUTTONUP); }},
      {"taskbar or Alt+Tab", [&] { SetForegroundWindow(main); }},
      {"the main window loaded again", [] { LoadWindow(kMainWindow); }},
  };
  std::vector<int> inFront(cases.size(), -1);
  std::function<void()> driver = [&] {
    for (int i = 0; i < 1000 && !(IsWindowLoaded(kSystemBackupConfirmDialog) && !IsWindowEnabled(main)); ++i) Sleep(10);
    const HWND dialog = Hwnd(kSystemBackupConfirmDialog);
    for (size_t k = 0; k < cases.size(); ++k)
      inFront[k] = ActUntil(cases[k].act, [&] { return GetForegroundWindow() == dialog && Above(dialog, main); });
    DestroyUnit(kSystemBackupConfirmDialog);
  };
  HANDLE t = Spawn(&driver);
  EXPECT_TRUE(LoadWindow(kSystemBackupConfirmDialog, 0, true));
  JoinPumping(t);
  for (size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(inFront[k], 1) << cases[k].name;
  BindEvent(MainWindow::self, EventKind::TrayIcon, nullptr);
}

// A worker's box is shown by the windows' thread, owned by the window that
// waits for it (the modal dialog, else the main window), over it and with
// the program's windows disabled; the worker gets the answer.
TEST_F(UiWin, WorkerBoxIsShownOverTheProgramsWindowByItsThread) {
  const HWND main = Hwnd(kMainWindow);
  const DWORD windowsThread = GetCurrentThreadId();
  struct Seen {
    DWORD thread = 0;
    HWND owner = nullptr;
    bool lastPopupOfOwner = false, ownerEnabled = true, mainEnabled = true, backInFront = false;
  };
  // Looks at the box as a user sees it, tries to click its owner over it,
  // then presses button.
  auto answer = [](Seen& seen, int button) {
    return [&seen, button] {
      HWND box = FindVisibleWindowOfClass(L"#32770");
      if (!box) return false;
      seen.thread = GetWindowThreadProcessId(box, nullptr);
      seen.owner = GetWindow(box, GW_OWNER);
      // The box may show a moment before it is activated.
      for (int i = 0; i < 500 && GetLastActivePopup(seen.owner) != box; ++i) Sleep(10);
      seen.lastPopupOfOwner = GetLastActivePopup(seen.owner) == box;
      seen.ownerEnabled = IsWindowEnabled(seen.owner);
      seen.mainEnabled = IsWindowEnabled(Hwnd(kMainWindow));
      HWND owner = seen.owner;
      seen.backInFront = ActUntil([owner] { SetForegroundWindow(owner); },
                                  [&] { return GetForegroundWindow() == box && Above(box, owner); });
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
      return true;
    };
  };
  struct Case {
    const char* name;
    int flags, button, want;
    bool dialogUp;
  } cases[] = {
      {"OK over the dialog", 0, IDOK, 0, true},
      {"Cancel over the dialog", 1, IDCANCEL, 1, true},
      {"owner named, gone: over the main window", 1, IDOK, 0, false},
  };
  for (const Case& c : cases) {
    Seen seen;
    int got = -2;
    HWND wantOwner = main;
    std::function<void()> worker = [&] {
      if (c.dialogUp) {
        for (int i = 0; i < 1000 && !(IsWindowLoaded(kDataBackupDialog) && !IsWindowEnabled(main)); ++i) Sleep(10);
        wantOwner = Hwnd(kDataBackupDialog);
      }
      WindowWatcher user(answer(seen, c.button));
      got = ShowMessageBox("资料备份完成", c.flags, "信息：", c.dialogUp ? 0 : kDataBackupDialog);
      EXPECT_TRUE(user.Finish()) << c.name;
      if (c.dialogUp) DestroyUnit(kDataBackupDialog);
    };
    HANDLE t = Spawn(&worker);
    if (c.dialogUp) {
      EXPECT_TRUE(LoadWindow(kDataBackupDialog, 0, true)) << c.name;
    }
    JoinPumping(t);
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(seen.thread, windowsThread) << c.name;
    EXPECT_EQ(seen.owner, wantOwner) << c.name;
    EXPECT_TRUE(seen.lastPopupOfOwner) << c.name;
    EXPECT_FALSE(seen.ownerEnabled) << c.name;
    EXPECT_FALSE(seen.mainEnabled) << c.name;
    EXPECT_TRUE(seen.backInFront) << c.name << ": a click on its owner leaves the box in front";
  }
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(UiWin, PlainDialogControlsByIndex) {
  ASSERT_TRUE(LoadWindow(kSystemRestoreDialog));
  SetTextColour(SystemRestoreDialog::编辑框1, 255);
  SetBoolProperty(SystemRestoreDialog::按钮2, kPropPlainDisabled, true);
  SetCaption(SystemRestoreDialog::编辑框1, "未发现备份系统，请备份系统后使用！");
  EXPECT_EQ(GetCaption(SystemRestoreDialog::编辑框1), "未发现备份系统，请备份系统后使用！");
  EXPECT_TRUE(GetBoolProperty(SystemRestoreDialog::按钮2, kPropPlainDisabled));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Hwnd(kSystemRestoreDialog), 1000 + SystemRestoreDialog::按钮2.unit)));
  EXPECT_EQ(GetTextProperty(SystemRestoreDialog::通用对话框1, kPropFilter), "(GHO文件)*.gho|*.gho");
  Pump(100);
  EXPECT_TRUE(SavePng(Hwnd(kSystemRestoreDialog), "ui_system_restore_dialog"));
  DestroyUnit(kSystemRestoreDialog);
  Pump(100);
  EXPECT_FALSE(IsWindowLoaded(kSystemRestoreDialog));

  // Each control reads back by its own index, also where indices coincide
  // (a bar's position and a caption are both 8).
  ASSERT_TRUE(LoadWindow(kDataBackupDialog));
  HWND d = Hwnd(kDataBackupDialog);
  SendMessageW(GetDlgItem(d, 1000 + DataBackupDialog::选择框2.unit), BM_SETCHECK, BST_CHECKED, 0);  // the user ticks
  OnWorker([] {
    SetProgress(DataBackupDialog::进度条1, 40);
    SetCaption(DataBackupDialog::透明标签1, "40%");
    SetCaption(DataBackupDialog::透明标签2, "当前我的文档备份48/120");
  });
  struct Case {
    UnitRef ref;
    int index;
    Text value;
  } cases[] = {
      {DataBackupDialog::进度条1, kPropPosition, "40"},
      {DataBackupDialog::透明标签1, kPropCaption, "40%"},
      {DataBackupDialog::透明标签2, kPropCaption, "当前我的文档备份48/120"},
      {DataBackupDialog::选择框1, kPropTickState, "0"},
      {DataBackupDialog::选择框2, kPropTickState, "1"},
      {DataBackupDialog::选择框3, kPropCaption, "备份 桌面文件"},
      {DataBackupDialog::按钮1, kPropCaption, "开始备份"},
  };
  for (const Case& c : cases) {
    Text fromWorker;
    OnWorker([&] { fromWorker = GetTextProperty(c.ref, c.index); });
    EXPECT_EQ(GetTextProperty(c.ref, c.index), c.value) << c.ref.unit << "/" << c.index;
    EXPECT_EQ(fromWorker, c.value) << c.ref.unit << "/" << c.index;
  }
  EXPECT_EQ(SendMessageW(GetDlgItem(d, 1000 + DataBackupDialog::进度条1.unit), PBM_GETPOS, 0, 0), 40);
  DestroyUnit(kDataBackupDialog);
  Pump(100);
}

// Tab moves the focus in a plain dialog also when the run time's pump, not
// the toolkit's loop, takes the key (a handler waiting with the pump).
// The control that last got the focus on this thread, whatever took the
// foreground away afterwards (other test programs share the desktop).
HWND gGotFocus = nullptr;
LRESULT CALLBACK RecordFocus(int code, WPARAM wp, LPARAM lp) {
  auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && m->message == WM_SETFOCUS) gGotFocus = m->hwnd;
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(UiWin, DialogKeysWorkInTheRunTimesPump) {
  ASSERT_TRUE(LoadWindow(kSystemRestoreDialog));
  HWND d = Hwnd(kSystemRestoreDialog);
  HWND edit = GetDlgItem(d, 1000 + SystemRestoreDialog::编辑框1.unit);
  HWND browse = GetDlgItem(d, 1000 + SystemRestoreDialog::按钮1.unit);
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordFocus, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  // Another program may take the foreground between the steps: try again.
  bool moved = false;
  for (int attempt = 0; attempt < 20 && !moved; ++attempt) {
    SetForegroundWindow(d);
    SetFocus(edit);
    ProcessPendingEvents();
    if (GetFocus() != edit) {
      Pump(50);
      continue;
    }
    gGotFocus = nullptr;
    PostMessageW(edit, WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(edit, WM_KEYUP, VK_TAB, 0);
    ProcessPendingEvents();
    moved = gGotFocus == browse;
  }
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(moved) << "Tab in the run time's pump moves to the next control";
  DestroyUnit(kSystemRestoreDialog);
  Pump(100);
}

// The file dialog: a helper thread types a path into it and presses OK.
TEST_F(UiWin, CommonDialogGivesTheChosenFile) {
  CreateDirectoryA("C:\\vexlo-tests\\images", nullptr);
  HANDLE f = CreateFileA("C:\\vexlo-tests\\images\\win7.gho", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
  ASSERT_TRUE(LoadWindow(kSystemRestoreDialog));
  SetTextProperty(SystemRestoreDialog::通用对话框1, kPropInitialFolder, "C:\\vexlo-tests\\images");
  struct Case {
    bool choose;
    bool want;
    Text file;
  } cases[] = {
      {true, true, "C:\\vexlo-tests\\images\\win7.gho"},
      {false, false, ""},
  };
  for (const Case& c : cases) {
    const HWND owner = Hwnd(kSystemRestoreDialog);
    WindowWatcher chooser([&] { return AnswerFileDialog(owner, c.choose ? L"win7.gho" : nullptr); });
    EXPECT_EQ(OpenCommonDialog(SystemRestoreDialog::通用对话框1), c.want) << c.choose;
    EXPECT_TRUE(chooser.Finish()) << "the dialog showed";
    EXPECT_EQ(GetTextProperty(SystemRestoreDialog::通用对话框1, kPropFileName), c.file) << c.choose;
  }
  DestroyUnit(kSystemRestoreDialog);
  Pump(100);
}

TEST_F(UiWin, AnimationTimerRunsOnlyWhileAGifIsShown) {
  Instance* inst = SlotOf(kMainWindow)->inst;
  SetPicture(MainWindow::图片框EX4, PictureBytes(kStatusCheckingPicture));
  SetCurrentPage(MainWindow::选择夹EX1, 2);
  Pump(50);
  EXPECT_TRUE(inst->animating);
  SetCurrentPage(MainWindow::选择夹EX1, 1);
  EXPECT_FALSE(inst->animating) << "nothing animated on page 1";
  SetCurrentPage(MainWindow::选择夹EX1, 2);
  SetPicture(MainWindow::图片框EX4, PictureBytes(kStatusPassedPicture));
  EXPECT_FALSE(inst->animating) << "a still picture needs no timer";
  EXPECT_TRUE(
      ShowBalloonTip(MainWindow::气球提示框4, 885, 75, "   Tevrosk重装系统\r\n\r\n接下来的过程无需您的干预", -1));
  Pump(100);
  EXPECT_TRUE(IsWindowVisible(inst->balloon));
}

// A worker that keeps writing while its dialog closes: the writes are dropped.
TEST_F(UiWin, WritesIntoAClosedWindowAreDropped) {
  ASSERT_TRUE(LoadWindow(kDataBackupDialog));
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::function<void()> writer = [&] {
    for (int i = 0; !stop.load(); ++i) {
      SetCaption(DataBackupDialog::透明标签2, "当前我的文档备份" + std::to_string(i) + "/120");
      SetProgress(DataBackupDialog::进度条1, i % 100);
      GetTickState(DataBackupDialog::选择框1);
      ++written;
      Sleep(1);
    }
  };
  HANDLE t = Spawn(&writer);
  Pump(150);
  DestroyUnit(kDataBackupDialog);
  Pump(150);
  int after = written.load();
  for (DWORD start = GetTickCount(); written.load() <= after && GetTickCount() - start < 10000;) Pump(20);
  stop = true;
  JoinPumping(t);
  EXPECT_GT(written.load(), after) << "the worker went on without harm";
  EXPECT_FALSE(IsWindowLoaded(kDataBackupDialog));
}

// ------------------------------------------------------------ painting, checked by pixels

// A dialog painted afresh, as when another window had covered it.
void RepaintWhole(HWND h) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(30);
}

// The data dialogs' labels as their workers write them: every caption shows
// whole on the screen, as the toolkit draws it alone, with nothing left of
// the caption before it, and again after the dialog was painted afresh.
TEST_F(UiWin, DataDialogLabelsShowWhatTheyHold) {
  struct Dialog {
    int window;
    UnitRef bar, percent, status;
    const char* shot;
    const char* copying1;
    const char* copying2;
    const char* done;
  } dialogs[] = {
      {kDataBackupDialog, DataBackupDialog::进度条1, DataBackupDialog::透明标签1, DataBackupDialog::透明标签2,
       "ui_data_backup_dialog", "当前我的文档备份48/120", "当前收藏夹备份3/7", "备份完成"},
      {kDataRestoreDialog, DataRestoreDialog::进度条1, DataRestoreDialog::透明标签1, DataRestoreDialog::透明标签2,
       "ui_data_restore_dialog", "当前我的文档恢复48/120", "当前我的收藏夹恢复3/7", "恢复完成"},
  };
  const unsigned face = Rgb(GetSysColor(COLOR_BTNFACE));
  for (const Dialog& d : dialogs) {
    ASSERT_TRUE(LoadWindow(d.window)) << d.shot;
    HWND h = Hwnd(d.window);
    HWND percent = Control(d.percent), status = Control(d.status);
    Pump(50);
    struct Step {
      const char* state;
      int position;
      Text percent, status;
    } steps[] = {
        {"idle", 0, "0%", GetCaption(d.status)},
        {"copying", 30, "30.00%", d.copying1},
        {"copying_on", 20, "20.00%", d.copying2},  // shorter and lower: the old digits must go
        {"done", 100, "100.00%", d.done},
    };
    for (const Step& st : steps) {
      OnWorker([&] {
        SetProgress(d.bar, st.position);
        SetCaption(d.percent, st.percent);
        SetCaption(d.status, st.status);
      });
      Pump(50);
      for (int fresh = 0; fresh < 2; ++fresh) {
        if (fresh) RepaintWhole(h);
        const char* when = fresh ? " after a fresh paint" : "";
        for (HWND label : {percent, status}) {
          RECT r = ClientRectOf(label);
          MapWindowPoints(label, h, reinterpret_cast<POINT*>(&r), 2);
          EXPECT_TRUE(OnScreen(h, r) == PrintedAlone(label)) << d.shot << " " << st.state << when;
        }
        EXPECT_GT(PixelsNot(OnScreen(status, ClientRectOf(status)), face), 30) << d.shot << " " << st.state << when;
      }
      EXPECT_TRUE(SavePng(h, std::string(d.shot) + "_" + st.state)) << st.state;
    }
    // The bar beneath the percentage goes and comes back: the label follows.
    for (int shown : {0, 1}) {
      SetIntProperty(d.bar, kPropVisible, shown);
      Pump(30);
      RECT r = ClientRectOf(percent);
      MapWindowPoints(percent, h, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_TRUE(OnScreen(h, r) == PrintedAlone(percent)) << d.shot << (shown ? " bar shown again" : " bar hidden");
    }
    // The longest percentage fits: its ink stops short of the label's edge.
    SetCaption(d.percent, "");
    Shot blank = OnScreen(percent, ClientRectOf(percent));
    SetCaption(d.percent, "100.00%");
    Shot full = OnScreen(percent, ClientRectOf(percent));
    std::pair<int, int> ink = DifferingColumns(blank, full);
    EXPECT_GE(ink.first, 0) << d.shot;
    EXPECT_LT(ink.second, full.w - 2) << d.shot << ": \"100.00%\" is cut at the label's edge";
    DestroyUnit(d.window);
    Pump(100);
  }
}

// A hovered row of the system list shows each family picture on the row's
// hover tint, with nothing of a box around it.
TEST_F(UiWin, HoveredRowsShowTheFamilyPictureOnTheirTint) {
  static ImageGroup group;
  FillSystemList(group);
  SetCurrentPage(MainWindow::选择夹EX1, 4);
  HWND h = Hwnd(kMainWindow);
  SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const int left = 2 + 18, top = 192 + 99, rh = ListModel::kRowHeight;
  const unsigned tint = 0xEEF6FD, white = 0xFFFFFF;
  for (int row = 1; row <= 4; ++row) {  // families 10, 8, 7 and xp
    PointerTo(h, left + 300, top + (row - 1) * rh + 30);
    RedrawNow(MainWindow::self);
    Pump(30);
    ASSERT_TRUE(Hovered(MainWindow::超级列表框EX1)) << row;
    // The 56 x 53 picture sits in the middle of the 79 px cell.
    const int px = left + (79 - 56) / 2, py = top + (row - 1) * rh + (rh - 53) / 2;
    Shot cell = OnScreen(h, RECT{px, py, px + 56, py + 53});
    for (POINT c : {POINT{1, 1}, POINT{54, 1}, POINT{1, 51}, POINT{54, 51}})
      EXPECT_EQ(cell.At(c.x, c.y), tint) << "row " << row << " at " << c.x << "," << c.y;
    EXPECT_NE(cell.At(19, 21), tint) << "row " << row << ": the picture shows";
    const int other = row == 1 ? 2 : 1;
    Shot still = OnScreen(
        h, RECT{px, top + (other - 1) * rh + (rh - 53) / 2, px + 56, top + (other - 1) * rh + (rh - 53) / 2 + 53});
    EXPECT_EQ(still.At(1, 1), white) << "row " << other << " is not hovered";
    EXPECT_TRUE(SavePng(h, "ui_main_page4_hover_row" + std::to_string(row))) << row;
  }
  SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PointerTo(h, 400, 667);
}

// The checking picture goes on turning when the window comes back from the
// tray and from the taskbar, having stopped while it was away.
TEST_F(UiWin, CheckingAnimationGoesOnAfterTheWindowComesBack) {
  HWND h = Hwnd(kMainWindow);
  Instance* inst = SlotOf(kMainWindow)->inst;
  SetPicture(MainWindow::图片框EX4, PictureBytes(kStatusCheckingPicture));
  SetCurrentPage(MainWindow::选择夹EX1, 2);
  const RECT picture = WindowRectOfUnit(MainWindow::图片框EX4);
  struct Case {
    const char* how;
    std::function<void()> away, back;
  } cases[] = {
      {"tray",
       [] {
         SetWindowVisible(kMainWindow, false);
         SetWindowPlacement(kMainWindow, 2);
       },
       [] {
         SetWindowVisible(kMainWindow, true);
         SetWindowPlacement(kMainWindow, 1);
       }},
      {"taskbar", [h] { ShowWindow(h, SW_MINIMIZE); }, [h] { ShowWindow(h, SW_RESTORE); }},
  };
  for (const Case& c : cases) {
    c.away();
    for (DWORD start = GetTickCount(); inst->animating && GetTickCount() - start < 10000;) Pump(20);
    EXPECT_FALSE(inst->animating) << c.how << ": no frames while away";
    c.back();
    Pump(50);
    Shot first = OnScreen(h, picture);
    bool turned = false;
    for (DWORD start = GetTickCount(); !turned && GetTickCount() - start < 10000;) {
      Pump(20);
      turned = !(OnScreen(h, picture) == first);
    }
    EXPECT_TRUE(turned) << c.how << ": the picture moves again";
    EXPECT_TRUE(SavePng(h, std::string("ui_main_page2_back_from_") + c.how)) << c.how;
  }
  SetPicture(MainWindow::图片框EX4, PictureBytes(kStatusPendingPicture));
}

// The plain dialogs keep the client area their templates give at 96 DPI,
// whatever the DPI of the run (ui_win_dpi120_test, ui_win_dpi144_test), and
// every control lies inside it. At 96 DPI Wine frames these dialogs with
// borders of 3 and a caption of 19.
TEST_F(UiWin, PlainDialogsKeepTheirClientArea) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  for (const WindowTemplate& w : AllWindowTemplates()) {
    if (w.skinned) continue;
    ASSERT_TRUE(LoadWindow(w.id)) << w.name;
    HWND h = Hwnd(w.id);
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, w.rect.width - 6) << w.name << " at " << dpi << " DPI";
    EXPECT_EQ(client.bottom, w.rect.height - 25) << w.name << " at " << dpi << " DPI";
    for (const UnitTemplate& u : w.units) {
      HWND c = GetDlgItem(h, 1000 + u.id);
      if (!c) continue;
      RECT r;
      GetWindowRect(c, &r);
      MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_LE(r.right, client.right) << w.name << " " << u.name << " at " << dpi << " DPI";
      EXPECT_LE(r.bottom, client.bottom) << w.name << " " << u.name << " at " << dpi << " DPI";
    }
    Pump(100);
    EXPECT_TRUE(SavePng(h, std::string("ui_") + w.name + "_" + std::to_string(dpi) + "dpi")) << w.name;
    DestroyUnit(w.id);
    Pump(100);
  }
}

// ------------------------------------------------------------ pictures and screenshots

// The names of this program's RCDATA resources, in the order they stand.
std::vector<std::wstring> RcdataNames() {
  auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE];
  auto* root = reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY*>(base + dir.VirtualAddress);
  auto entries = [](const IMAGE_RESOURCE_DIRECTORY* d) {
    return reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY_ENTRY*>(d + 1);
  };
  std::vector<std::wstring> names;
  const IMAGE_RESOURCE_DIRECTORY_ENTRY* e = entries(root);
  for (int i = 0; i < root->NumberOfNamedEntries + root->NumberOfIdEntries; ++i) {
    if (e[i].NameIsString || e[i].Id != 10 || !e[i].DataIsDirectory) continue;
    auto* rc =
        reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY*>(reinterpret_cast<const BYTE*>(root) + e[i].OffsetToDirectory);
    const IMAGE_RESOURCE_DIRECTORY_ENTRY* n = entries(rc);
    for (int k = 0; k < rc->NumberOfNamedEntries; ++k) {
      auto* s =
          reinterpret_cast<const IMAGE_RESOURCE_DIR_STRING_U*>(reinterpret_cast<const BYTE*>(root) + n[k].NameOffset);
      names.emplace_back(s->NameString, s->Length);
    }
  }
  return names;
}

// The loader finds a named resource by a binary search over the names,
// upper-cased and compared code by code; any other order loses pictures
// (which ones depends on how many the program holds). And every picture a
// template or the program names is there.
TEST_F(UiWin, EveryPictureIsFoundByName) {
  std::vector<std::wstring> names = RcdataNames();
  ASSERT_GE(names.size(), 60u);
  auto upper = [](std::wstring w) {
    for (wchar_t& c : w) c = static_cast<wchar_t>(towupper(c));
    return w;
  };
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_LT(upper(names[i - 1]), upper(names[i])) << Narrow(names[i - 1]) << " before " << Narrow(names[i]);

  std::vector<const char*> used = {kStatusPendingPicture, kStatusCheckingPicture, kStatusFailedPicture,
                                   kStatusPassedPicture, kTrayIconPicture};
  for (const char* name : kSystemFamilyPictures) used.push_back(name);
  for (const WindowTemplate& w : AllWindowTemplates()) {
    used.push_back(w.background);
    for (PictureName p : w.pageBackgrounds) used.push_back(p);
    for (const UnitTemplate& u : w.units)
      for (PictureName p : u.pictures) used.push_back(p);
  }
  for (const char* name : used) {
    if (!name || !*name) continue;
    EXPECT_FALSE(PictureBytes(name).empty()) << name;
  }
}

TEST_F(UiWin, CheckingPictureIsAnAnimatedGif) {
  Text gif = PictureBytes(kStatusCheckingPicture);
  ASSERT_EQ(gif.substr(0, 6), "GIF89a");
  auto d = DecodeCached(gif);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->frames.size(), 18u);
  EXPECT_EQ(d->frames[0].width, 24);
  for (const char* name : kSystemFamilyPictures) {
    auto f = DecodeCached(PictureBytes(name));
    ASSERT_TRUE(f && !f->frames.empty()) << name;
    EXPECT_EQ(f->frames[0].width, 100) << name;
  }
}

TEST_F(UiWin, ScreenshotsOfEveryPage) {
  static ImageGroup group;
  FillSystemList(group);
  HWND h = Hwnd(kMainWindow);
  SetCaption(MainWindow::标签EX35_版本号, "版本：3.1.9");
  SetSelectedLook(MainWindow::图片按钮EX3_一键重装系统, 1);
  SetSelectedLook(MainWindow::图片按钮EX4_一键备份还原, 0);
  // Page 2 mid-check: row 1 passed, row 2 checking, row 3 pending.
  SetPicture(MainWindow::图片框EX3, PictureBytes(kStatusPassedPicture));
  SetCaption(MainWindow::标签EX1, "硬件检测已通过.");
  SetProgress(MainWindow::进度条EX1, 100);
  SetPicture(MainWindow::图片框EX4, PictureBytes(kStatusCheckingPicture));
  SetCaption(MainWindow::标签EX2, "云加速组件download_engine.dll");
  SetProgress(MainWindow::进度条EX2, 37);
  SetPicture(MainWindow::图片框EX5, PictureBytes(kStatusPendingPicture));
  SetCaption(MainWindow::标签EX4, "Windows 7 (64位)");
  SetCaption(MainWindow::标签EX6, "中文（简体，中国）");
  SetCaption(MainWindow::标签EX5, "C:\\");
  SetCaption(MainWindow::标签EX7, "NTFS");
  SetCaption(MainWindow::标签EX8, "D:\\VEXLO");
  SetDisabled(MainWindow::图片按钮EX6, true);
  SetCaption(MainWindow::标签EX12, "D:\\VEXLO\\备份资料");
  SetTickState(MainWindow::选择框EX1, 1);
  SetCaption(MainWindow::标签EX17, "Windows 10 专业版 64位");
  SetCaption(MainWindow::标签EX19, "D:\\VEXLO\\win10x64.gho");
  SetCaption(MainWindow::标签EX21, "4.6GB");
  SetCaption(MainWindow::标签EX22, "2.35MB/S");
  SetCaption(MainWindow::标签EX24, "1.7GB");
  SetCaption(MainWindow::标签EX26, "00：21：08");
  SetProgress(MainWindow::进度条EX5, 37);
  SetCaption(MainWindow::标签EX27_下载百分数, "37.25%");
  SetPicture(MainWindow::图片框EX10, PictureBytes(kStatusFailedPicture));
  SetTextColour(MainWindow::标签EX29, 0xFF);
  SetCaption(MainWindow::标签EX29, "当前用户管理权限太低，请以管理员方式运行！");
  SetProgress(MainWindow::进度条EX6, 87);
  SetCaption(MainWindow::标签EX30, "Windows 7 (64位)");
  SetCaption(MainWindow::标签EX31, "中文（简体，中国）");
  SetCaption(MainWindow::标签EX32, "C:\\");
  SetCaption(MainWindow::标签EX33, "NTFS");
  SetCaption(MainWindow::标签EX34, "D:\\VEXLO");
  for (int page = 1; page <= 7; ++page) {
    SetCurrentPage(MainWindow::选择夹EX1, page);
    RedrawNow(MainWindow::self);
    Pump(120);
    EXPECT_TRUE(SavePng(h, "ui_main_page" + std::to_string(page))) << page;
  }
  // The status line's message covers the hint that shares its line.
  SetCurrentPage(MainWindow::选择夹EX1, 4);
  const RECT hintStars{2 + 240 + 14, 192 + 432, 2 + 240 + 44, 192 + 448};
  RedrawNow(MainWindow::self);
  EXPECT_GT(InkIn(h, hintStars), 10) << "the hint shows";
  SetCaption(MainWindow::标签EX15, "获取系统列表失败！刷新或者重启软件重试！");
  RedrawNow(MainWindow::self);
  Pump(50);
  EXPECT_EQ(InkIn(h, hintStars), 0) << "the message hides the hint";
  EXPECT_TRUE(SavePng(h, "ui_main_page4_failed"));
  SetCaption(MainWindow::标签EX15, "");
  RedrawNow(MainWindow::self);
  EXPECT_GT(InkIn(h, hintStars), 10) << "the hint is back";
  SetCurrentPage(MainWindow::选择夹EX1, 1);
  RedrawNow(MainWindow::self);
  Pump(100);
  EXPECT_TRUE(SavePng(h, "ui_main_window"));
  // The version label shows its Chinese text: ink in its rectangle.
  EXPECT_GT(InkIn(h, RECT{30, 655, 128, 679}), 40);
}

TEST_F(UiWin, ScreenshotsOfTheOtherWindows) {
  struct Case {
    int window;
    const char* name;
  } cases[] = {
      {kSystemBackupConfirmDialog, "ui_system_backup_confirm_dialog"},
      {kRestartCountdownDialog, "ui_restart_countdown_dialog"},
      {kDataBackupDialog, "ui_data_backup_dialog"},
      {kDataRestoreDialog, "ui_data_restore_dialog"},
      {kInstallerWindow, "ui_installer_window"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadWindow(c.window)) << c.name;
    if (c.window == kInstallerWindow) {
      SetCaption(InstallerWindow::标签EX2, "安装路径：D:\\Program Files");
      SetProgress(InstallerWindow::进度条EX1, 42);
    }
    if (c.window == kDataBackupDialog) {
      SetTickState(DataBackupDialog::选择框1, 1);
      SetProgress(DataBackupDialog::进度条1, 40);
      SetCaption(DataBackupDialog::透明标签1, "40%");
      SetCaption(DataBackupDialog::透明标签2, "当前我的文档备份48/120");
    }
    if (c.window == kSystemBackupConfirmDialog)
      SetCaption(SystemBackupConfirmDialog::标签1, "即将把C盘（1:1）系统备份到F:\\VEXLO\\bakzuv.gho");
    if (c.window == kRestartCountdownDialog) SetCaption(RestartCountdownDialog::按钮1, "18秒后自动重装");
    Pump(150);
    EXPECT_TRUE(SavePng(Hwnd(c.window), c.name)) << c.name;
    DestroyUnit(c.window);
    Pump(100);
    EXPECT_FALSE(IsWindowLoaded(c.window)) << c.name;
  }
}

// From the start of the end routine on, writes from a worker are dropped at
// once and reads give the empty value. The end cannot be undone, so the case
// runs in a process of its own (ui_win_program_end).
Text gReadAtEnd = "unset";
int gBoxAtEnd = -2;
void EndRoutine() {
  std::function<void()> late = [] {
    SetCaption(MainWindow::标签EX35_版本号, "late");
    gReadAtEnd = GetCaption(MainWindow::标签EX35_版本号);
    gBoxAtEnd = ShowMessageBox("是否继续？", 1);
  };
  JoinPumping(Spawn(&late));
}

TEST_F(UiWin, WritesAtProgramEndAreDropped) {
  ASSERT_TRUE(SetTrayIcon(kMainWindow, PictureBytes(kTrayIconPicture), "Tevrosk重装系统"));
  ASSERT_TRUE(TrayIconShown(Hwnd(kMainWindow)));
  HWND main = Hwnd(kMainWindow);
  RegisterEndRoutine(EndRoutine);
  RunEndRoutine();
  EXPECT_FALSE(TrayIconShown(main)) << "the end of the program takes the icon away";
  EXPECT_EQ(gReadAtEnd, "");
  EXPECT_EQ(gBoxAtEnd, 1) << "a worker's box at the end is not shown: Cancel, at once";
  RunEndRoutine();  // once only
  EXPECT_EQ(gReadAtEnd, "");
}

}  // namespace
