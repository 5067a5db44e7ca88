#include "ui/pixels.h"

#include <png.h>
#include <stdio.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>

PictureFormat SniffPictureFormat(const std::string& b) {
  auto starts = [&](const char* sig, size_t n) { return b.size() >= n && b.compare(0, n, sig, n) == 0; };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return PictureFormat::Png;
  if (starts("\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return PictureFormat::Gif;
  if (starts("\0\0\1\0", 4)) return PictureFormat::Ico;
  if (starts("BM", 2)) return PictureFormat::Bmp;
  return PictureFormat::Unknown;
}

std::uint32_t Premultiply(std::uint32_t rgb, int a) {
  a = std::clamp(a, 0, 255);
  std::uint32_t r = ((rgb >> 16) & 0xFF) * a / 255, g = ((rgb >> 8) & 0xFF) * a / 255, bl = (rgb & 0xFF) * a / 255;
  return (static_cast<std::uint32_t>(a) << 24) | (r << 16) | (g << 8) | bl;
}

Pixels DecodePng(const std::string& bytes) {
  Pixels out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> buf(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&image);
    return out;
  }
  // BGRA bytes in memory are 0xAARRGGBB as a little-endian word; premultiply.
  for (std::uint32_t& p : buf) p = Premultiply(p & 0xFFFFFF, static_cast<int>(p >> 24));
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.data = std::move(buf);
  return out;
}

namespace {
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegSilence(j_common_ptr, int) {}
}  // namespace

Pixels DecodeJpeg(const std::string& bytes) {
  Pixels out;
  jpeg_decompress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.emit_message = JpegSilence;
  std::vector<unsigned char> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return Pixels();
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.data.resize(static_cast<size_t>(out.width) * out.height);
  row.resize(static_cast<size_t>(out.width) * 3);
  while (info.output_scanline < info.output_height) {
    int y = static_cast<int>(info.output_scanline);
    unsigned char* rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < out.width; ++x)
      out.At(x, y) = 0xFF000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

Pixels DecodePicture(const std::string& bytes) {
  switch (SniffPictureFormat(bytes)) {
    case PictureFormat::Png:
      return DecodePng(bytes);
    case PictureFormat::Jpeg:
      return DecodeJpeg(bytes);
    default:
      return Pixels();
  }
}

Pixels ScalePixels(const Pixels& src, int w, int h) {
  Pixels out;
  if (src.Empty() || w <= 0 || h <= 0) return out;
  if (w == src.width && h == src.height) return src;
  out.width = w;
  out.height = h;
  out.data.resize(static_cast<size_t>(w) * h);
  const double sx = static_cast<double>(src.width) / w, sy = static_cast<double>(src.height) / h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (sx <= 1.0 && sy <= 1.0) {  // growing: nearest is enough for skin parts
        out.At(x, y) = src.At(std::min(src.width - 1, static_cast<int>(x * sx)),
                              std::min(src.height - 1, static_cast<int>(y * sy)));
        continue;
      }
      double x0 = x * sx, x1 = x0 + sx, y0 = y * sy, y1 = y0 + sy;
      double acc[4] = {0, 0, 0, 0}, total = 0;
      for (int yy = static_cast<int>(y0); yy < std::min(src.height, static_cast<int>(std::ceil(y1))); ++yy) {
        double wy = std::min(y1, yy + 1.0) - std::max(y0, static_cast<double>(yy));
        for (int xx = static_cast<int>(x0); xx < std::min(src.width, static_cast<int>(std::ceil(x1))); ++xx) {
          double wx = std::min(x1, xx + 1.0) - std::max(x0, static_cast<double>(xx));
          double wgt = wx * wy;
          std::uint32_t p = src.At(xx, yy);
          for (int c = 0; c < 4; ++c) acc[c] += wgt * ((p >> (c * 8)) & 0xFF);
          total += wgt;
        }
      }
      std::uint32_t p = 0;
      for (int c = 0; c < 4; ++c)
        p |= static_cast<std::uint32_t>(std::lround(total > 0 ? acc[c] / total : 0)) << (c * 8);
      out.At(x, y) = p;
    }
  }
  return out;
}

std::uint32_t BlendOver(std::uint32_t dst, std::uint32_t src) {
  std::uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {
    std::uint32_t s = (src >> (c * 8)) & 0xFF, d = (dst >> (c * 8)) & 0xFF;
    std::uint32_t v = s + d * (255 - sa) / 255;
    out |= std::min<std::uint32_t>(v, 255) << (c * 8);
  }
  return out;
}

void FillRoundRect(Canvas& canvas, int x, int y, int w, int h, int radius, std::uint32_t rgb, int alpha) {
  if (w <= 0 || h <= 0) return;
  radius = std::max(0, std::min(radius, std::min(w, h) / 2));
  const int x0 = std::max({0, x, canvas.clipLeft}), y0 = std::max({0, y, canvas.clipTop});
  const int x1 = std::min(canvas.Right(), x + w), y1 = std::min(canvas.Bottom(), y + h);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      // Coverage of the pixel by the rounded shape, 4 x 4 samples at the corners.
      double cover = 1.0;
      int lx = px - x, ly = py - y;
      bool inCorner = (lx < radius || lx >= w - radius) && (ly < radius || ly >= h - radius);
      if (inCorner) {
        double cx = lx < radius ? radius : w - radius, cy = ly < radius ? radius : h - radius;
        int inside = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            double dx = lx + (sx + 0.5) / 4 - cx, dy = ly + (sy + 0.5) / 4 - cy;
            if (dx * dx + dy * dy <= static_cast<double>(radius) * radius) ++inside;
          }
        cover = inside / 16.0;
      }
      if (cover <= 0) continue;
      canvas.At(px, py) = BlendOver(canvas.At(px, py), Premultiply(rgb, static_cast<int>(alpha * cover + 0.5)));
    }
  }
}

void BlendPixels(Canvas& canvas, const Pixels& src, int x, int y, int w, int h, int opacity) {
  if (src.Empty() || w <= 0 || h <= 0) return;
  const int y0 = std::max({0, y, canvas.clipTop}), y1 = std::min(canvas.Bottom(), y + h);
  const int x0 = std::max({0, x, canvas.clipLeft}), x1 = std::min(canvas.Right(), x + w);
  if (x0 >= x1 || y0 >= y1) return;
  Pixels scaledCopy;
  const Pixels* scaled = &src;
  if (w != src.width || h != src.height) {
    scaledCopy = ScalePixels(src, w, h);
    scaled = &scaledCopy;
  }
  for (int py = y0; py < y1; ++py) {
    const int sy = py - y;
    for (int px = x0; px < x1; ++px) {
      const int sx = px - x;
      std::uint32_t p = scaled->At(sx, sy);
      if (opacity < 255) {
        std::uint32_t q = 0;
        for (int c = 0; c < 4; ++c) q |= (((p >> (c * 8)) & 0xFF) * opacity / 255) << (c * 8);
        p = q;
      }
      canvas.At(px, py) = BlendOver(canvas.At(px, py), p);
    }
  }
}

Pixels CropPixels(const Pixels& src, int x, int y, int w, int h) {
  Pixels out;
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > src.width || y + h > src.height) return out;
  out.width = w;
  out.height = h;
  out.data.resize(static_cast<size_t>(w) * h);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) out.At(xx, yy) = src.At(x + xx, y + yy);
  return out;
}

void BlendNineSlice(Canvas& canvas, const Pixels& src, int x, int y, int w, int h, int m, int opacity) {
  if (src.Empty() || w <= 0 || h <= 0) return;
  m = std::min({m, src.width / 2, src.height / 2, w / 2, h / 2});
  if (m <= 0) return BlendPixels(canvas, src, x, y, w, h, opacity);
  const int sx[4] = {0, m, src.width - m, src.width}, sy[4] = {0, m, src.height - m, src.height};
  const int dx[4] = {x, x + m, x + w - m, x + w}, dy[4] = {y, y + m, y + h - m, y + h};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      Pixels part = CropPixels(src, sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]);
      BlendPixels(canvas, part, dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r], opacity);
    }
}
