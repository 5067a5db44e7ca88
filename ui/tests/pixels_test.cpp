/*
 * Checks picture decoding, scaling and drawing on pixels held as 0xAARRGGBB with the colour
 * premultiplied by alpha, and the handles an ImageGroup gives out. TinyPng and GreyJpeg encode
 * known colours in memory, so the decoder tests need no picture files; DecodePicture gets only the
 * bytes and has to tell the format from them. The group tests store plain words as pictures, so
 * adding one and looking up its handle must work without decodable bytes.
 */
#include "ui/pixels.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdio.h>
#include <jpeglib.h>

#include "ui/image_group.h"

namespace {

// A 2 x 2 RGBA PNG made with libpng's writer: opaque red, half-transparent
// white, transparent, opaque blue.
std::string TinyPng() {
  const unsigned char rgba[16] = {255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 0, 0, 0, 0, 255, 255};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer, libpng only reports the size needed; the second call then writes into a string
  // of that size and sets size to the bytes used.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr));
  std::string out(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, &out[0], &size, 0, rgba, 0, nullptr));
  out.resize(size);
  return out;
}

std::string GreyJpeg(int w, int h, unsigned char value) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // The error manager must be in place before jpeg_create_compress, which already reports its
  // errors through it.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set before this call, and the quality after
  // it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3, value);
  while (c.next_scanline < c.image_height) {
    unsigned char* rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  // The buffer and its size are final only after jpeg_finish_compress. libjpeg allocated the
  // buffer and jpeg_destroy_compress does not release it, hence the free once the bytes are
  // copied.
  std::string out(reinterpret_cast<char*>(buf), size);
  jpeg_destroy_compress(&c);
  free(buf);
  return out;
}

TEST(Pixels, PngDecodesPremultiplied) {
  Pixels p = DecodePicture(TinyPng());
  ASSERT_EQ(p.width, 2);
  ASSERT_EQ(p.height, 2);
  EXPECT_EQ(p.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(p.At(1, 0), 0x80808080u) << "white at alpha 128 premultiplied";
  EXPECT_EQ(p.At(0, 1), 0x00000000u);
  EXPECT_EQ(p.At(1, 1), 0xFF0000FFu);
}

TEST(Pixels, JpegDecodesOpaque) {
  Pixels p = DecodePicture(GreyJpeg(16, 8, 200));
  ASSERT_EQ(p.width, 16);
  ASSERT_EQ(p.height, 8);
  std::uint32_t px = p.At(5, 5);
  EXPECT_EQ(px >> 24, 255u);
  // JPEG is lossy, so the grey may come back a few steps off 200.
  EXPECT_NEAR(static_cast<int>((px >> 8) & 0xFF), 200, 3);
}

TEST(Pixels, BadBytesGiveNothing) {
  std::string png = TinyPng();
  // Nothing at all, plain text, a PNG that breaks off inside its header chunk, and a JPEG start
  // marker followed by rubbish.
  for (const std::string& bad :
       {std::string(), std::string("not a picture"), png.substr(0, 20), std::string("\xFF\xD8\xFF\xE0garbage", 11)}) {
    EXPECT_TRUE(DecodePicture(bad).Empty()) << bad.size();
  }
  EXPECT_EQ(SniffPictureFormat("GIF89a......"), PictureFormat::Gif);
  // The explicit length is needed because the literal starts with a zero byte, where a plain C
  // string would end.
  EXPECT_EQ(SniffPictureFormat(std::string("\0\0\1\0", 4)), PictureFormat::Ico);
}

TEST(Pixels, ScaleAveragesAreas) {
  Pixels src;
  src.width = 100;
  src.height = 100;
  src.data.assign(100 * 100, 0xFF000000u);
  for (int y = 0; y < 100; ++y)
    for (int x = 50; x < 100; ++x) src.At(x, y) = 0xFFFFFFFFu;
  Pixels s = ScalePixels(src, 56, 53);
  ASSERT_EQ(s.width, 56);
  ASSERT_EQ(s.height, 53);
  EXPECT_EQ(s.At(0, 0), 0xFF000000u);
  EXPECT_EQ(s.At(55, 52), 0xFFFFFFFFu);
  // Column 28 covers source columns 50 to 51.8 (28 * 100 / 56 = 50), all of them white, so no
  // black may be averaged in.
  EXPECT_EQ((s.At(28, 10) >> 8) & 0xFF, 0xFFu) << "column 28 lies right of the middle";
}

TEST(Pixels, RoundRectCoversCornersPartly) {
  Pixels p;
  p.width = 20;
  p.height = 10;
  p.data.assign(200, 0);
  Canvas c = ViewOf(p);
  FillRoundRect(c, 0, 0, 20, 10, 5, 0xFF0000);
  EXPECT_EQ(p.At(10, 5), 0xFFFF0000u) << "inside";
  // With radius 5 the corner's circle is centred on (5, 5). Pixel (0, 0) lies beyond it, while the
  // rim crosses pixel (1, 1): its near corner is 4.2 from the centre, its far one 5.7.
  EXPECT_LT(p.At(0, 0) >> 24, 60u) << "the corner is mostly outside";
  EXPECT_GT(p.At(1, 1) >> 24, 0u) << "the rim is partly covered";
  EXPECT_LT(p.At(1, 1) >> 24, 255u);
  c.clipRight = 10;
  FillRoundRect(c, 0, 0, 20, 10, 0, 0x00FF00);
  EXPECT_EQ(p.At(5, 5), 0xFF00FF00u);
  EXPECT_EQ(p.At(15, 5), 0xFFFF0000u) << "clipped";
  // The first argument lies beneath. What is left of it is 127 / 255, so blue gives 128 + 127 =
  // 255, while red and green stay at 128.
  EXPECT_EQ(BlendOver(0xFF0000FFu, 0x80808080u), 0xFF8080FFu) << "half white over blue";
}

TEST(ImageGroup, HandlesNameTheirPictures) {
  HandlePicture hp;
  PictureHandle kept;
  {
    // The inner scope destroys the group before the last lookup. Picture numbers start at 1, and 0
    // is the handle of no picture.
    ImageGroup g;
    EXPECT_FALSE(g.AddPicture("x")) << "no size yet";
    ASSERT_TRUE(g.Create(56, 53));
    ASSERT_TRUE(g.AddPicture("one"));
    ASSERT_TRUE(g.AddPicture("two"));
    EXPECT_EQ(g.Count(), 2);
    EXPECT_EQ(g.BitmapHandle(0), 0u);
    EXPECT_EQ(g.BitmapHandle(3), 0u);
    kept = g.BitmapHandle(2);
    ASSERT_TRUE(LookUpPictureHandle(kept, &hp));
    EXPECT_EQ(hp.bytes, "two");
    EXPECT_EQ(hp.width, 56);
    EXPECT_EQ(hp.height, 53);
  }
  EXPECT_FALSE(LookUpPictureHandle(kept, &hp)) << "gone with its group";
}

// A program-wide group, made before any handle exists and destroyed at exit
// after the function-local statics: its destructor must still be safe
// (the sanitizers report it otherwise).
ImageGroup gProgramWideGroup;
// The body only leaves a live handle behind; what is tested happens at exit. Statics are destroyed
// in reverse order of construction, so a function-local one first used here is gone before this
// group's destructor runs.
TEST(ImageGroup, AProgramWideGroupEndsSafelyAtExit) {
  ASSERT_TRUE(gProgramWideGroup.Create(56, 53));
  ASSERT_TRUE(gProgramWideGroup.AddPicture("one"));
  EXPECT_NE(gProgramWideGroup.BitmapHandle(1), 0u);
}

}  // namespace
