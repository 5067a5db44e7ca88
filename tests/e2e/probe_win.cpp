// What the end-to-end driver needs to know from the toolkit, asked in the
// test's Wine prefix:
//   probe layout
//     every unit of the main window's template with its rectangle in the
//     window's client area, "name<TAB>page<TAB>left top width height" (names
//     in UTF-8), and the skin's caption buttons as caption1 and caption2; the
//     driver clicks where the template puts a control.
//   probe text UNIT TEXT RRGGBB OUT.bmp
//     the unit's rectangle filled with RRGGBB and TEXT drawn on it with the
//     unit's font, colour and alignment by the toolkit's own font, as a 24-bit
//     BMP: what the window shows when the unit's caption is TEXT. UNIT and
//     TEXT are UTF-8 in hex, so the command line carries no code page.
//   probe box TEXT CAPTION FLAGS
//     the toolkit's message box without owner, as the program shows it, to
//     hold the program's box against; prints the answer.
//   probe disk LETTER
//     "disk partition" of the drive as Windows numbers them (the disk from
//     1), or "-1 -1": what the Ghost lines must name.
//   probe client TITLE
//     the screen point of the client area's corner of the visible top-level
//     window titled TITLE (UTF-8 in hex), "x y": where a dialog's controls
//     lie for a click.
#include <windows.h>
#include <winioctl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/encoding.h"
#include "ui/host_win.h"
#include "ui/templates.h"
#include "ui/ui.h"
#include "ui/window_state.h"

namespace {

std::string FromHex(const char* hex) {
  std::string out;
  for (const char* p = hex; p[0] && p[1]; p += 2)
    out += static_cast<char>(std::strtol(std::string(p, 2).c_str(), nullptr, 16));
  return out;
}

int Layout(const WindowTemplate& w) {
  std::printf("window\t0\t%d %d %d %d\n", w.rect.left, w.rect.top, w.rect.width, w.rect.height);
  for (const UnitTemplate& u : w.units) {
    Rect r = UnitRectInWindow(w, u);
    std::printf("%s\t%d\t%d %d %d %d\n", GbkToUtf8(u.name).c_str(), u.page, r.left, r.top, r.width, r.height);
    if (u.type != UnitType::WindowEx) continue;
    for (int button = 1; button <= 2; ++button) {
      Rect b = WindowState::CaptionButtonRect(r, button);
      std::printf("caption%d\t0\t%d %d %d %d\n", button, b.left, b.top, b.width, b.height);
    }
  }
  return 0;
}

bool WriteBmp(const char* path, const unsigned char* bgra, int width, int height) {
  const int row = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + row * height;
  ih.biSize = sizeof ih;
  ih.biWidth = width;
  ih.biHeight = height;  // bottom-up
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fwrite(&fh, sizeof fh, 1, f);
  std::fwrite(&ih, sizeof ih, 1, f);
  std::vector<unsigned char> line(row, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) line[x * 3 + c] = bgra[(y * width + x) * 4 + c];
    std::fwrite(line.data(), 1, row, f);
  }
  return std::fclose(f) == 0;
}

int DrawCaption(const WindowTemplate& w, const std::string& unitName, const std::string& text, unsigned background,
                const char* out) {
  const UnitTemplate* unit = nullptr;
  for (const UnitTemplate& u : w.units)
    if (unitName == u.name) unit = &u;
  if (!unit) {
    std::fprintf(stderr, "probe: no unit of that name\n");
    return 2;
  }
  const int width = unit->rect.width, height = unit->rect.height;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 3;
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  auto* px = static_cast<unsigned char*>(bits);
  for (int i = 0; i < width * height; ++i) {
    px[i * 4 + 0] = background & 0xFF;
    px[i * 4 + 1] = (background >> 8) & 0xFF;
    px[i * 4 + 2] = (background >> 16) & 0xFF;
    px[i * 4 + 3] = 0xFF;
  }
  // The toolkit's single-line caption: its font, colour and flags.
  const char* face = unit->font && *unit->font ? unit->font : w.font;
  const int size = unit->fontSize > 0 ? unit->fontSize : w.fontSize;
  // Template colours are Windows colour values, as the toolkit's properties.
  const COLORREF colour = unit->textColour >= 0 ? static_cast<COLORREF>(unit->textColour) : RGB(0x33, 0x33, 0x33);
  HGDIOBJ oldFont = SelectObject(dc, FontFor(face, size, unit->bold));
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  RECT rc{0, 0, width, height};
  UINT flags = DT_NOPREFIX | DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER |
               (unit->align == 1   ? DT_CENTER
                : unit->align == 2 ? DT_RIGHT
                                   : DT_LEFT);
  std::wstring wide = GbkToWide(Utf8ToGbk(text));
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rc, flags);
  GdiFlush();
  bool ok = WriteBmp(out, px, width, height);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ok ? 0 : 4;
}

int Disk(const char* letter) {
  const std::string volume = std::string("\\\\.\\") + letter[0] + ":";
  HANDLE h = CreateFileA(volume.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  STORAGE_DEVICE_NUMBER n{};
  DWORD got = 0;
  const bool ok = h != INVALID_HANDLE_VALUE &&
                  DeviceIoControl(h, IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &n, sizeof n, &got, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  if (ok)
    std::printf("%lu %lu\n", n.DeviceNumber + 1, n.PartitionNumber);
  else
    std::printf("-1 -1\n");
  return 0;
}

int ClientCorner(const std::string& titleUtf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, titleUtf8.c_str(), -1, nullptr, 0);
  std::wstring title(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, titleUtf8.c_str(), -1, &title[0], n);
  HWND w = FindWindowW(nullptr, title.c_str());
  if (!w || !IsWindowVisible(w)) return 1;
  POINT p{0, 0};
  ClientToScreen(w, &p);
  std::printf("%ld %ld\n", p.x, p.y);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const WindowTemplate* w = FindWindowTemplate(kMainWindow);
  if (!w) return 1;
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "layout") return Layout(*w);
  if (command == "text" && argc == 6)
    return DrawCaption(*w, Utf8ToGbk(FromHex(argv[2])), FromHex(argv[3]),
                       static_cast<unsigned>(std::strtoul(argv[4], nullptr, 16)), argv[5]);
  if (command == "box" && argc == 5) {
    int flags = static_cast<int>(std::strtol(argv[4], nullptr, 10));
    std::printf("%d\n", ShowMessageBox(Utf8ToGbk(FromHex(argv[2])), flags, Utf8ToGbk(FromHex(argv[3]))));
    return 0;
  }
  if (command == "disk" && argc == 3) return Disk(argv[2]);
  if (command == "client" && argc == 3) return ClientCorner(FromHex(argv[2]));
  std::fprintf(stderr,
               "usage: probe layout | probe text UNIT-HEX TEXT-HEX RRGGBB OUT.bmp"
               " | probe box TEXT-HEX CAPTION-HEX FLAGS | probe disk LETTER | probe client TITLE-HEX\n");
  return 2;
}
