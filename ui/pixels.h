// Pictures as premultiplied 32-bit BGRA pixels, top row first, and the few
// raster operations the skin needs (decode, scale, anti-aliased rounded
// rectangles). Pure code: libpng's simplified API and libjpeg, no Win32.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> data;  // 0xAARRGGBB, colour premultiplied by alpha
  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t& At(int x, int y) { return data[static_cast<size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

// A view of 32-bit premultiplied pixels owned elsewhere (a Pixels or a DIB section).
struct Canvas {
  std::uint32_t* data = nullptr;
  int width = 0, height = 0;
  // Drawing is limited to this rectangle (right/bottom exclusive); -1 the whole canvas.
  int clipLeft = 0, clipTop = 0, clipRight = -1, clipBottom = -1;
  int Right() const { return clipRight < 0 ? width : std::min(width, clipRight); }
  int Bottom() const { return clipBottom < 0 ? height : std::min(height, clipBottom); }
  std::uint32_t& At(int x, int y) { return data[static_cast<size_t>(y) * width + x]; }
};
inline Canvas ViewOf(Pixels& p) { return Canvas{p.data.data(), p.width, p.height}; }

enum class PictureFormat { Unknown, Png, Jpeg, Gif, Ico, Bmp };
PictureFormat SniffPictureFormat(const std::string& bytes);

// PNG (any colour type) or JPEG bytes; empty Pixels when they do not decode.
Pixels DecodePicture(const std::string& bytes);
Pixels DecodePng(const std::string& bytes);
Pixels DecodeJpeg(const std::string& bytes);

// Area-averaged resize (good for the 100 -> 56 x 53 family pictures).
Pixels ScalePixels(const Pixels& src, int width, int height);

// Straight colour (0xRRGGBB, Windows order 0xBBGGRR converted by caller) to
// premultiplied pixel with alpha 0..255.
std::uint32_t Premultiply(std::uint32_t rgb, int alpha);
// Windows colour value (0x00BBGGRR) to 0xRRGGBB.
inline std::uint32_t RgbFromColorref(std::uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Source-over blend of one premultiplied pixel onto another.
std::uint32_t BlendOver(std::uint32_t dst, std::uint32_t src);
// Fills a rounded rectangle (radius may be 0) with anti-aliased edges,
// clipped to the canvas; colour 0xRRGGBB, alpha 0..255.
void FillRoundRect(Canvas& canvas, int x, int y, int w, int h, int radius, std::uint32_t rgb, int alpha = 255);
// Draws src at (x, y) scaled to w x h (nearest when growing, area when shrinking), blended.
void BlendPixels(Canvas& canvas, const Pixels& src, int x, int y, int w, int h, int opacity = 255);
// src drawn into the rectangle keeping corners of margin pixels unscaled.
void BlendNineSlice(Canvas& canvas, const Pixels& src, int x, int y, int w, int h, int margin, int opacity = 255);
Pixels CropPixels(const Pixels& src, int x, int y, int w, int h);
