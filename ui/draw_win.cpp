// Painting of the skinned windows: every shown skin unit is drawn, in
// template order, into the window's back buffer; pictures and shapes go
// through the pure raster code, text through GDI's wide API.
#include <algorithm>
#include <map>
#include <tuple>

#include "ui/host_win.h"
#include "ui/pictures.h"

namespace {

// These are 0xRRGGBB, the order the raster calls take. A Windows COLORREF has red in the low byte
// instead, so a colour must pass through Rgb on its way in from a template or property and through
// Ref on its way out to GDI.
constexpr std::uint32_t kAccent = 0x1E8AD0;  // RGB, the skin's blue
constexpr std::uint32_t kAccentLight = 0x4FB0F0;
constexpr std::uint32_t kTrack = 0xE3EAF2;

// A negative value means no colour was set and gives the fallback, which is already RGB and is not
// converted.
std::uint32_t Rgb(int colorref, std::uint32_t fallback) {
  return colorref < 0 ? fallback : RgbFromColorref(static_cast<std::uint32_t>(colorref));
}
// 0x1E8AD0 becomes the COLORREF 0xD08A1E.
COLORREF Ref(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Draws units through two views of the same pixels: canvas for the raster calls and dc for GDI
// text. GDI may hold its calls back in a batch, so the methods call GdiFlush before they touch
// pixels directly; otherwise text issued earlier could land on top of a later shape. canvas is a
// reference, so a clip changed by one method stays changed for the next unless it is put back.
struct Painter {
  Instance* inst;
  HDC dc;
  Canvas& canvas;
  WindowState& state;

  // A missing property, or one that is not a string, reads as empty. The reference points into the
  // unit's own properties, so it holds only while that property is left unchanged.
  const std::string& Bytes(const UnitState& u, int index) {
    static const std::string empty;
    auto it = u.props.find(index);
    return it == u.props.end() || it->second.kind != PropertyValue::Kind::Str ? empty : it->second.text;
  }
  // The result is RGB, not a COLORREF, although it travels as an int; callers cast it back for
  // TextIn. Both a missing property and a negative one give the fallback.
  int Colour(const UnitState& u, std::uint32_t fallback) {
    auto it = u.props.find(kPropTextColour);
    return static_cast<int>(it == u.props.end() ? fallback : Rgb(static_cast<int>(it->second.AsInt()), fallback));
  }

  void Picture(const std::string& bytes, const Rect& r, int frame = 0, int opacity = 255) {
    if (bytes.empty()) return;
    if (const Pixels* p = ScaledFrame(bytes, frame, r.width, r.height)) {
      GdiFlush();
      BlendPixels(canvas, *p, r.left, r.top, r.width, r.height, opacity);
    }
  }
  void NineSlice(const std::string& bytes, const Rect& r, int margin, int opacity = 255) {
    auto d = DecodeCached(bytes);
    if (!d || d->frames.empty()) return;
    GdiFlush();
    BlendNineSlice(canvas, d->frames[0], r.left, r.top, r.width, r.height, margin, opacity);
  }
  void Round(const Rect& r, int radius, std::uint32_t rgb, int alpha = 255) {
    GdiFlush();
    FillRoundRect(canvas, r.left, r.top, r.width, r.height, radius, rgb, alpha);
  }

  // align is 0 for left, 1 for centre and 2 for right. The font is taken from FontFor's cache, so
  // it is only deselected at the end and must not be deleted.
  void TextIn(const std::string& gbk, const Rect& r, std::uint32_t rgb, const char* face, int size, bool bold,
              int align, bool vcentre = true) {
    if (gbk.empty()) return;
    std::wstring w = Wide(gbk);
    HGDIOBJ old = SelectObject(dc, FontFor(face, size, bold));
    SetTextColor(dc, Ref(rgb));
    SetBkMode(dc, TRANSPARENT);
    RECT rc{r.left, r.top, r.right(), r.bottom()};
    UINT flags = DT_NOPREFIX | (align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : DT_LEFT);
    // Text wraps when it holds a line break or when the box is at least three font sizes high: at
    // size 13 a 39-pixel box wraps, and a 38-pixel one stays on one line with an ellipsis.
    // DT_VCENTER works only with DT_SINGLELINE, so vcentre has no effect on wrapped text.
    bool multi = w.find(L'\n') != std::wstring::npos || r.height >= size * 3;
    if (multi) {
      flags |= DT_WORDBREAK;
    } else {
      flags |= DT_SINGLELINE | DT_END_ELLIPSIS | (vcentre ? DT_VCENTER : 0);
    }
    DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &rc, flags);
    SelectObject(dc, old);
  }
  const char* Face(const UnitState& u) { return u.t->font && *u.t->font ? u.t->font : inst->t->font; }
  int Size(const UnitState& u) { return u.t->fontSize > 0 ? u.t->fontSize : inst->t->fontSize; }

  void WindowEx(const UnitState& u) {
    const Rect& r = u.rect;
    std::string title = Bytes(u, kPropCaption);
    TextIn(title, {r.left + 16, r.top + 6, r.width - 120, 22}, static_cast<std::uint32_t>(Colour(u, 0xFFFFFF)),
           inst->t->font, 13, false, 0);
    // Part 1 is drawn as a bar and part 2 as an X. The hover plate goes down first so that the
    // white mark stays visible on it: nearly solid red for part 2, a faint white veil for part 1.
    // Without hover there is no plate, and the title bar's picture shows through.
    for (int b = 1; b <= 2; ++b) {
      Rect br = WindowState::CaptionButtonRect(r, b);
      bool hot = u.hover && u.hoverPart == b;
      if (hot) Round(br, 0, b == 2 ? 0xE81123 : 0xFFFFFF, b == 2 ? 230 : 48);
      GdiFlush();
      const int cx = br.left + br.width / 2, cy = br.top + br.height / 2;
      if (b == 1) {
        FillRoundRect(canvas, cx - 6, cy, 12, 2, 0, 0xFFFFFF, 255);
      } else {
        for (int i = -5; i <= 5; ++i) {  // an X of two anti-aliased strokes
          FillRoundRect(canvas, cx + i - 1, cy + i - 1, 2, 2, 0, 0xFFFFFF, 255);
          FillRoundRect(canvas, cx - i - 1, cy + i - 1, 2, 2, 0, 0xFFFFFF, 255);
        }
      }
    }
  }

  void LabelEx(const UnitState& u) {
    // The fill depends on the caption: a label whose caption is empty leaves what lies beneath it
    // visible, even when the template gives it a fill colour.
    if (u.t->fill >= 0 && !Bytes(u, kPropCaption).empty()) Round(u.rect, 0, Rgb(u.t->fill, 0xFFFFFF));
    Picture(Bytes(u, kPropBackgroundPicture), u.rect);
    std::uint32_t colour = static_cast<std::uint32_t>(Colour(u, 0x333333));
    if (state.IsDisabled(u)) colour = 0xAAAAAA;
    Rect tr = u.rect;
    // A label counts as a link when its template binds an event to it; there is no separate flag.
    bool link = !u.t->events.empty();
    TextIn(Bytes(u, kPropCaption), tr, colour, Face(u), Size(u), u.t->bold, u.t->align);
    if (link && u.hover) {
      // Links underline under the pointer.
      GdiFlush();
      SIZE sz{};
      std::wstring w = Wide(Bytes(u, kPropCaption));
      // TextIn has already put the old font back, so the caption's font must be selected again
      // here, or the width would be measured in another font.
      HGDIOBJ old = SelectObject(dc, FontFor(Face(u), Size(u), u.t->bold));
      GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &sz);
      SelectObject(dc, old);
      int x = tr.left + (u.t->align == 1 ? (tr.width - sz.cx) / 2 : 0);
      // The line sits just below a vertically centred caption: with a label 20 high and text 16
      // high it is drawn 18 pixels down. Its length is capped at the label's width because a
      // longer caption is cut there.
      FillRoundRect(canvas, x, tr.top + (tr.height + sz.cy) / 2, std::min<int>(sz.cx, tr.width), 1, 0, colour, 255);
    }
  }

  void PictureEx(const UnitState& u) { Picture(Bytes(u, kPropPicture), u.rect, u.frame); }

  // The face starts as the normal picture, and pick replaces it only with a picture that is not
  // empty, so a button with few pictures falls back to the best one it has. The order of the tests
  // is the priority: disabled, held down under the pointer, selected, then hover.
  void Imagebutton(const UnitState& u) {
    const std::string* pic = &Bytes(u, kPropNormalPicture);
    auto pick = [&](int index) {
      if (!Bytes(u, index).empty()) pic = &Bytes(u, index);
    };
    bool disabled = state.IsDisabled(u);
    int opacity = 255;
    if (disabled) {
      // Without a picture of its own, the disabled state is shown by the normal picture at reduced
      // opacity, 110 of 255.
      if (Bytes(u, kPropDisabledPicture).empty())
        opacity = 110;
      else
        pick(kPropDisabledPicture);
    } else if (u.pressed && u.hover) {
      // Hover is picked before pressed, so a button without a pressed picture keeps its hover look
      // while held down. A press dragged off the button does not come here, as hover must be set
      // too.
      pick(kPropHoverPicture);
      pick(kPropPressedPicture);
    } else if (state.Int(u.t->id, kPropSelectedLook)) {
      pick(kPropPressedPicture);
    } else if (u.hover) {
      pick(kPropHoverPicture);
    }
    Picture(*pic, u.rect, 0, opacity);
    TextIn(Bytes(u, kPropButtonCaption), u.rect, static_cast<std::uint32_t>(Colour(u, 0xFFFFFF)), Face(u), Size(u),
           true, 1);
  }

  void ButtonEx(const UnitState& u) {
    // Unlike Imagebutton, a held button stays hot after the pointer has left it. A disabled one is
    // never hot.
    bool hot = (u.hover || u.pressed) && !state.IsDisabled(u);
    const std::string& face = Bytes(u, hot ? kPropFaceHoverPicture : kPropFacePicture);
    if (!face.empty())
      NineSlice(face, u.rect, std::min(8, u.rect.height / 2));
    else
      Round(u.rect, 4, hot ? kAccentLight : kAccent);
    // Under the pointer the face turns solid, so the caption turns white.
    std::uint32_t ink = hot && !face.empty() ? 0xFFFFFF : static_cast<std::uint32_t>(Colour(u, 0x333333));
    TextIn(Bytes(u, kPropCaption), u.rect, ink, Face(u), Size(u), false, 1);
  }

  void Choicebox(const UnitState& u) {
    int tick = state.Int(u.t->id, kPropTickState) ? 1 : 0;
    // Four pictures lie in a row from kPropTickPictures: unticked, ticked, then the same two for
    // hover. Ticked under the pointer is 1 + 2, the fourth; if that one is empty, the next line
    // falls back to the second, so the tick state is still shown correctly.
    int slot = kPropTickPictures + tick + (u.hover ? 2 : 0);
    const std::string& glyph = Bytes(u, Bytes(u, slot).empty() ? kPropTickPictures + tick : slot);
    Rect g{u.rect.left, u.rect.top + (u.rect.height - 20) / 2, 18, 20};
    if (!glyph.empty()) {
      Picture(glyph, g);
    } else {
      // Without a picture the box is drawn: solid blue when ticked, otherwise a grey square with a
      // white one inset by a pixel, which leaves a thin grey border.
      Round({g.left, g.top + 2, 16, 16}, 3, tick ? kAccent : 0xBBBBBB);
      if (!tick) Round({g.left + 1, g.top + 3, 14, 14}, 2, 0xFFFFFF);
    }
    Rect tr{u.rect.left + 22, u.rect.top, u.rect.width - 22, u.rect.height};
    TextIn(Bytes(u, kPropCaption), tr, static_cast<std::uint32_t>(Colour(u, 0x333333)), Face(u), Size(u), false, 0);
  }

  void Progressbar(const UnitState& u) {
    const Rect& r = u.rect;
    // A maximum of at least 1 keeps the division below from dividing by zero, and the clamp keeps
    // the fill inside the track. long long lets width times position exceed the int range.
    long long max = std::max<long long>(1, state.Int(u.t->id, kPropMaximum));
    long long pos = std::clamp<long long>(state.Int(u.t->id, kPropPosition), 0, max);
    int radius = r.height / 2;
    Round(r, radius, kTrack);
    // Rounds down: a 200-pixel bar at 25 of 100 fills 50 pixels, while 4 of 1000 gives 0 and draws
    // no fill.
    int w = static_cast<int>(r.width * pos / max);
    if (w > 0) {
      // The fill is at least as wide as the bar is high, so its round ends keep their shape: in a
      // 200 by 16 bar, 1 of 100 gives w = 2 but draws 16 pixels.
      Rect f{r.left, r.top, std::max(w, std::min(r.width, r.height)), r.height};
      Round(f, radius, kAccent);
      // A lighter upper half gives the bar its gloss.
      Round({f.left, f.top, f.width, std::max(1, f.height / 2)}, std::min(radius, f.height / 4), kAccentLight, 70);
    }
    if (state.Int(u.t->id, kPropBusyLook)) {
      GdiFlush();
      for (int x = r.left - r.height; x < r.left + w; x += 12)
        for (int y = 0; y < r.height; ++y) {
          int px0 = x + y / 2;
          for (int k = 0; k < 5; ++k) {
            int px = px0 + k;
            if (px < r.left || px >= r.left + w || px >= canvas.width) continue;
            canvas.At(px, r.top + y) = BlendOver(canvas.At(px, r.top + y), Premultiply(0xFFFFFF, 40));
          }
        }
    }
  }

  void Folder(const UnitState& u) {
    // Pages count from 1, while the template's array counts from 0. A page out of range, or one
    // with no background name, leaves bytes empty and is painted plain white.
    int page = static_cast<int>(state.Int(u.t->id, kPropCurrentPage));
    const auto& pages = inst->t->pageBackgrounds;
    std::string bytes;
    if (page >= 1 && page <= static_cast<int>(pages.size()) && pages[page - 1] && *pages[page - 1])
      bytes = BackgroundBytes(pages[page - 1]);
    if (bytes.empty())
      Round(u.rect, 0, 0xFFFFFF);
    else
      Picture(bytes, u.rect);
  }

  static std::string BackgroundBytes(const char* name);

  // Needs u.list to be set. Rows and columns count from 1. Cells are clipped to the list's
  // rectangle, so a last row that fits only in part is cut off at the edge.
  void List(const UnitState& u) {
    const Rect& r = u.rect;
    const ListModel& m = *u.list;
    Round(r, 0, 0xFFFFFF);
    // The clip has to be narrowed twice, in the DC for text and in the canvas for shapes and
    // pictures, as neither knows of the other. Both are put back at the end; a clip left behind
    // would cut off the units painted after this list.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right(), r.bottom());
    const Canvas outer = canvas;
    canvas.clipLeft = std::max(canvas.clipLeft, r.left);
    canvas.clipTop = std::max(canvas.clipTop, r.top);
    canvas.clipRight = std::min(canvas.Right(), r.right());
    canvas.clipBottom = std::min(canvas.Bottom(), r.bottom());
    const int rh = ListModel::kRowHeight;
    for (int row = m.FirstRow(), y = r.top; row <= m.RowCount() && y < r.bottom(); ++row, y += rh) {
      bool hotRow = u.hover && u.hoverPart == row;
      if (hotRow) Round({r.left, y, r.width, rh}, 0, 0xEEF6FD);
      for (int c = 1, x = r.left; c <= m.ColumnCount(); ++c) {
        const ListColumn& col = m.Column(c);
        const ListCell* cell = m.Cell(row, c);
        Rect cr{x, y, col.width, rh};
        // x moves on before the missing cell is skipped, so the columns to its right keep their
        // places.
        x += col.width;
        if (!cell) continue;
        if (col.cellKind == kCellPicture) {
          HandlePicture hp;
          // Handle 0 means no picture, and a handle that is not found leaves the cell blank. In a
          // picture column widthOrMargin and heightOrGap are the size to draw, with the picture's
          // own size for values of 0 or less; in the other kinds widthOrMargin is the side margin.
          if (cell->picture && LookUpPictureHandle(cell->picture, &hp)) {
            int w = col.widthOrMargin > 0 ? col.widthOrMargin : hp.width,
                h = col.heightOrGap > 0 ? col.heightOrGap : hp.height;
            Picture(hp.bytes, {cr.left + (cr.width - w) / 2, cr.top + (cr.height - h) / 2, w, h});
          }
        } else if (col.cellKind == kCellButton) {
          bool hotCell = hotRow && u.hoverColumn == c;
          int margin = col.widthOrMargin > 0 ? col.widthOrMargin : 10;
          Rect face{cr.left + margin, cr.top + (rh - 34) / 2, cr.width - 2 * margin, 34};
          // In a button column picture1 is the face and picture2 its hover face, with picture1
          // used when there is no hover face. In a text column picture2 is the cell's background
          // instead.
          const std::string& pic = hotCell && !col.picture2.empty() ? col.picture2 : col.picture1;
          if (!pic.empty())
            NineSlice(pic, face, 8);
          else
            Round(face, 6, hotCell ? 0xF39C12 : kAccent);
          TextIn(cell->text, face, Rgb(col.colour1, 0xFFFFFF), inst->t->font, 13, false, 1);
        } else {
          if (!col.picture2.empty()) Picture(col.picture2, cr);
          int margin = col.widthOrMargin > 0 ? col.widthOrMargin : 8;
          Rect tr{cr.left + margin, cr.top + 10, cr.width - 2 * margin, 24};
          Rect er{cr.left + margin, cr.top + 36, cr.width - 2 * margin, 20};
          // With no second line the text gets the whole row height. The 24-pixel box used
          // otherwise is below the 45 at which TextIn starts to wrap size 15, so there the first
          // line stays single and ends in an ellipsis.
          if (cell->extra.empty()) tr = {cr.left + margin, cr.top, cr.width - 2 * margin, rh};
          TextIn(cell->text, tr, Rgb(col.colour1, 0x333333), inst->t->font, 15, col.textSizeStep >= 2, 0);
          TextIn(cell->extra, er, Rgb(col.colour2, 0x888888), inst->t->font, 12, false, 0);
        }
      }
      Round({r.left, y + rh - 1, r.width, 1}, 0, 0xE6EBF0);
    }
    // A thin scroll mark when rows lie outside the view.
    int visible = std::max(1, r.height / rh);
    if (m.RowCount() > visible) {
      int track = r.height - 4;
      int thumb = std::max(24, track * visible / m.RowCount());
      // The thumb moves over the track's free part in step with the first row. With a track of 296
      // and 5 of 20 rows visible, the thumb is 74 and has 222 pixels to travel: row 1 puts it at
      // the top, row 16 at 222 * 15 / 15, the very bottom.
      int top = r.top + 2 + (track - thumb) * (m.FirstRow() - 1) / std::max(1, m.RowCount() - visible);
      Round({r.right() - 6, top, 4, thumb}, 2, 0xB8C4D0);
    }
    canvas = outer;
    RestoreDC(dc, saved);
  }
};

std::map<std::string, std::string>& BackgroundCache() {
  static std::map<std::string, std::string> cache;
  return cache;
}

// Whatever PictureBytes returns is kept under the name, an empty result too, so a name is asked
// for only once and a later change to its picture would not show.
std::string Painter::BackgroundBytes(const char* name) {
  auto& cache = BackgroundCache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  return cache[name] = PictureBytes(name);
}

}  // namespace

// Each face, size and weight is created once and kept; callers share the handle and must not
// delete it. A null face is stored as the empty name. The map has no lock, so calls must not
// overlap between threads.
HFONT FontFor(const char* face, int size, bool bold) {
  static std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
  auto key = std::make_tuple(std::string(face ? face : ""), size, bold);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  // A negative height asks GDI for the character height in pixels, without the internal leading
  // that a positive one would include.
  HFONT f =
      CreateFontW(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, Wide(std::get<0>(key)).c_str());
  fonts[key] = f;
  return f;
}

void EnsureBackBuffer(Instance* inst) {
  RECT rc;
  GetClientRect(inst->hwnd, &rc);
  // A minimised window can have an empty client area, and a bitmap can't be made with no width or
  // height, hence at least 1 by 1.
  int w = std::max<LONG>(1, rc.right), h = std::max<LONG>(1, rc.bottom);
  if (inst->buffer && inst->canvas.width == w && inst->canvas.height == h) return;
  ReleaseBackBuffer(inst);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down, as Canvas counts rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  inst->buffer = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  inst->memdc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  inst->oldBitmap = SelectObject(inst->memdc, inst->buffer);
  // The canvas points straight into the bitmap's memory and owns nothing: it is valid until
  // ReleaseBackBuffer deletes the bitmap. If the bitmap could not be made, bits is still null,
  // which PaintSkin checks before it draws.
  inst->canvas = Canvas{static_cast<std::uint32_t*>(bits), w, h};
}

// The order matters: GDI won't delete a bitmap that is still selected, so the old one goes back
// first. The handles are cleared afterwards, which makes a second call harmless and lets
// EnsureBackBuffer build anew.
void ReleaseBackBuffer(Instance* inst) {
  if (inst->memdc) {
    SelectObject(inst->memdc, inst->oldBitmap);
    DeleteDC(inst->memdc);
  }
  if (inst->buffer) DeleteObject(inst->buffer);
  inst->memdc = nullptr;
  inst->buffer = nullptr;
  inst->canvas = Canvas{};
}

// Brings the dirty rectangle of the back buffer up to date: background colour, background picture,
// then the shown skin units in order, later ones over earlier ones. It does not copy the result to
// the window; that is left to the caller.
void PaintSkin(Instance* inst, const RECT& dirty) {
  EnsureBackBuffer(inst);
  if (!inst->canvas.data) return;
  HDC dc = inst->memdc;
  HRGN clip = CreateRectRgn(dirty.left, dirty.top, dirty.right, dirty.bottom);
  SelectClipRgn(dc, clip);
  WindowState& st = *inst->state;
  // Only the dirty rectangle is redrawn: the raster calls clip to the
  // canvas's clip rectangle, GDI to the region.
  Canvas view = inst->canvas;
  view.clipLeft = dirty.left;
  view.clipTop = dirty.top;
  view.clipRight = dirty.right;
  view.clipBottom = dirty.bottom;
  Painter p{inst, dc, view, st};
  Rect all{0, 0, inst->canvas.width, inst->canvas.height};
  p.Round(all, 0, RgbFromColorref(static_cast<std::uint32_t>(inst->t->backgroundColour)));
  if (inst->t->background && *inst->t->background) p.Picture(Painter::BackgroundBytes(inst->t->background), all);
  for (const UnitState& u : st.Units()) {
    if (!IsSkinType(u.t->type) || !st.IsShown(u)) continue;
    RECT ur{u.rect.left, u.rect.top, u.rect.right(), u.rect.bottom()}, inter;
    // A unit outside the dirty rectangle is skipped, as is one with no width or height, since an
    // empty rectangle intersects nothing. WindowEx is exempt from the test and relies on the clip
    // alone.
    if (u.t->type != UnitType::WindowEx && !IntersectRect(&inter, &ur, &dirty)) continue;
    switch (u.t->type) {
      case UnitType::WindowEx:
        p.WindowEx(u);
        break;
      case UnitType::LabelEx:
        p.LabelEx(u);
        break;
      case UnitType::PictureEx:
        p.PictureEx(u);
        break;
      case UnitType::ImagebuttonEx:
        p.Imagebutton(u);
        break;
      case UnitType::ButtonEx:
        p.ButtonEx(u);
        break;
      case UnitType::ChoiceboxEx:
        p.Choicebox(u);
        break;
      case UnitType::ProgressbarEx:
        p.Progressbar(u);
        break;
      case UnitType::SelectthefolderEx:
        p.Folder(u);
        break;
      case UnitType::SuperlistboxEx:
        p.List(u);
        break;
      default:
        break;
    }
  }
  // The final flush completes the text in the bitmap before the caller uses it. The clip is then
  // removed because the DC lives on with the instance; the region can be deleted, as GDI works
  // with a copy of it.
  GdiFlush();
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}

void InvalidateUnit(Instance* inst, const UnitState& u) {
  if (!inst->hwnd || !HasFace(u.t->type)) return;
  RECT r{u.rect.left, u.rect.top, u.rect.right(), u.rect.bottom()};
  // Labels over a progress bar, a WindowEx caption: neighbours repaint too,
  // which the clipped full redraw handles.
  InvalidateRect(inst->hwnd, &r, FALSE);
}

// True only if a tick could change something on screen: the window is visible and not minimised,
// and a shown picture unit holds a GIF that is animated. The format is sniffed first, so other
// pictures are not decoded just to find out.
bool HasShownAnimation(Instance* inst) {
  if (!inst->hwnd || !IsWindowVisible(inst->hwnd) || IsIconic(inst->hwnd)) return false;
  for (const UnitState& u : inst->state->Units()) {
    if (u.t->type != UnitType::PictureEx || !inst->state->IsShown(u)) continue;
    auto it = u.props.find(kPropPicture);
    if (it == u.props.end() || it->second.text.empty()) continue;
    if (SniffPictureFormat(it->second.text) != PictureFormat::Gif) continue;
    auto d = DecodeCached(it->second.text);
    if (d && d->Animated()) return true;
  }
  return false;
}

// A call moves a picture on by one frame at most, and time beyond the delay is dropped: 50 ms
// against a delay of 40 shows the next frame and starts again from 0, not from 10.
void AdvanceAnimations(Instance* inst, int elapsedMs) {
  for (UnitState& u : inst->state->Units()) {
    if (u.t->type != UnitType::PictureEx || !inst->state->IsShown(u)) continue;
    auto it = u.props.find(kPropPicture);
    if (it == u.props.end() || SniffPictureFormat(it->second.text) != PictureFormat::Gif) continue;
    auto d = DecodeCached(it->second.text);
    if (!d || !d->Animated()) continue;
    u.frameElapsedMs += elapsedMs;
    // Delays below 20 ms, zero included, are raised to 20. The modulo keeps the index in range
    // when u.frame is larger than the list of delays, for example after a picture with fewer
    // frames has been set.
    int delay = std::max(20, d->delaysMs[static_cast<size_t>(u.frame) % d->delaysMs.size()]);
    if (u.frameElapsedMs >= delay) {
      u.frameElapsedMs = 0;
      u.frame = (u.frame + 1) % static_cast<int>(d->frames.size());
      InvalidateUnit(inst, u);
    }
  }
}
