// Decoded pictures, cached by their bytes. PNG and JPEG go through the pure
// decoders; GIF (the animated status picture) through GDI+'s flat C API,
// bound at run time so the program starts where GDI+ is missing.
#include <windows.h>
#include <objidl.h>

#include <map>
#include <tuple>

#include "ui/host_win.h"

namespace {

// The few GDI+ flat functions and records we use (stdcall, as the DLL exports them).
struct GpStartupInput {
  UINT32 version = 1;
  void* debugCallback = nullptr;
  BOOL suppressBackgroundThread = FALSE;
  BOOL suppressExternalCodecs = FALSE;
};
struct GpBitmapData {
  UINT width, height;
  INT stride;
  INT format;
  void* scan0;
  UINT_PTR reserved;
};
struct GpRect {
  INT x, y, w, h;
};
struct GpPropertyItem {
  ULONG id;
  ULONG length;
  WORD type;
  void* value;
};
using GpImage = void;
constexpr INT kPixelFormat32bppPARGB = 0x000E200B;
constexpr ULONG kPropertyTagFrameDelay = 0x5100;
const GUID kFrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};

struct GdiPlus {
  int(WINAPI* Startup)(ULONG_PTR*, const GpStartupInput*, void*) = nullptr;
  int(WINAPI* CreateBitmapFromStream)(IStream*, GpImage**) = nullptr;
  int(WINAPI* GetFrameCount)(GpImage*, const GUID*, UINT*) = nullptr;
  int(WINAPI* SelectActiveFrame)(GpImage*, const GUID*, UINT) = nullptr;
  int(WINAPI* GetWidth)(GpImage*, UINT*) = nullptr;
  int(WINAPI* GetHeight)(GpImage*, UINT*) = nullptr;
  int(WINAPI* LockBits)(GpImage*, const GpRect*, UINT, INT, GpBitmapData*) = nullptr;
  int(WINAPI* UnlockBits)(GpImage*, GpBitmapData*) = nullptr;
  int(WINAPI* GetPropertyItemSize)(GpImage*, ULONG, UINT*) = nullptr;
  int(WINAPI* GetPropertyItem)(GpImage*, ULONG, UINT, GpPropertyItem*) = nullptr;
  int(WINAPI* DisposeImage)(GpImage*) = nullptr;
  bool ready = false;
};

template <class F>
bool Bind(HMODULE m, const char* name, F& f) {
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
  return f != nullptr;
}

GdiPlus& Gdip() {
  static GdiPlus g;
  static bool tried = false;
  if (tried) return g;
  tried = true;
  HMODULE m = LoadLibraryA("gdiplus.dll");
  if (!m) return g;
  bool ok = Bind(m, "GdiplusStartup", g.Startup) && Bind(m, "GdipCreateBitmapFromStream", g.CreateBitmapFromStream) &&
            Bind(m, "GdipImageGetFrameCount", g.GetFrameCount) &&
            Bind(m, "GdipImageSelectActiveFrame", g.SelectActiveFrame) && Bind(m, "GdipGetImageWidth", g.GetWidth) &&
            Bind(m, "GdipGetImageHeight", g.GetHeight) && Bind(m, "GdipBitmapLockBits", g.LockBits) &&
            Bind(m, "GdipBitmapUnlockBits", g.UnlockBits) &&
            Bind(m, "GdipGetPropertyItemSize", g.GetPropertyItemSize) &&
            Bind(m, "GdipGetPropertyItem", g.GetPropertyItem) && Bind(m, "GdipDisposeImage", g.DisposeImage);
  ULONG_PTR token = 0;
  GpStartupInput input;
  g.ready = ok && g.Startup(&token, &input, nullptr) == 0;
  return g;
}

Decoded DecodeGif(const std::string& bytes) {
  Decoded d;
  GdiPlus& g = Gdip();
  if (!g.ready) return d;
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!mem) return d;
  memcpy(GlobalLock(mem), bytes.data(), bytes.size());
  GlobalUnlock(mem);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(mem, TRUE, &stream) != S_OK) {
    GlobalFree(mem);
    return d;
  }
  GpImage* image = nullptr;
  if (g.CreateBitmapFromStream(stream, &image) == 0 && image) {
    UINT frames = 1, w = 0, h = 0;
    if (g.GetFrameCount(image, &kFrameDimensionTime, &frames) != 0 || frames == 0) frames = 1;
    g.GetWidth(image, &w);
    g.GetHeight(image, &h);
    std::vector<int> delays(frames, 100);
    UINT size = 0;
    if (g.GetPropertyItemSize(image, kPropertyTagFrameDelay, &size) == 0 && size > sizeof(GpPropertyItem)) {
      std::vector<char> buf(size);
      auto* item = reinterpret_cast<GpPropertyItem*>(buf.data());
      if (g.GetPropertyItem(image, kPropertyTagFrameDelay, size, item) == 0) {
        const LONG* v = static_cast<const LONG*>(item->value);  // hundredths of a second
        for (UINT i = 0; i < frames && (i + 1) * sizeof(LONG) <= item->length; ++i)
          delays[i] = v[i] > 0 ? static_cast<int>(v[i]) * 10 : 100;
      }
    }
    for (UINT f = 0; f < frames && w && h; ++f) {
      if (frames > 1) g.SelectActiveFrame(image, &kFrameDimensionTime, f);
      GpRect rect{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
      GpBitmapData data{};
      if (g.LockBits(image, &rect, 1 /* read */, kPixelFormat32bppPARGB, &data) != 0) break;
      Pixels p;
      p.width = static_cast<int>(w);
      p.height = static_cast<int>(h);
      p.data.resize(static_cast<size_t>(w) * h);
      for (UINT y = 0; y < h; ++y)
        memcpy(&p.data[static_cast<size_t>(y) * w],
               static_cast<const char*>(data.scan0) + static_cast<ptrdiff_t>(y) * data.stride, w * 4);
      g.UnlockBits(image, &data);
      d.frames.push_back(std::move(p));
      d.delaysMs.push_back(delays[f]);
    }
    g.DisposeImage(image);
  }
  stream->Release();
  return d;
}

struct Entry {
  std::string bytes;
  std::shared_ptr<const Decoded> decoded;
};
std::map<size_t, std::vector<Entry>>& Cache() {
  static std::map<size_t, std::vector<Entry>> cache;
  return cache;
}

}  // namespace

// Window threads only (painting); a worker never decodes.
std::shared_ptr<const Decoded> DecodeCached(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  size_t key = std::hash<std::string>()(bytes);
  auto& bucket = Cache()[key];
  for (const Entry& e : bucket)
    if (e.bytes == bytes) return e.decoded;
  auto d = std::make_shared<Decoded>();
  if (SniffPictureFormat(bytes) == PictureFormat::Gif) {
    *d = DecodeGif(bytes);
  } else {
    Pixels p = DecodePicture(bytes);
    if (!p.Empty()) {
      d->frames.push_back(std::move(p));
      d->delaysMs.push_back(0);
    }
  }
  bucket.push_back({bytes, d});
  return d;
}

const Pixels* ScaledFrame(const std::string& bytes, int frame, int w, int h) {
  auto d = DecodeCached(bytes);
  if (!d || d->frames.empty() || w <= 0 || h <= 0) return nullptr;
  const Pixels& src = d->frames[static_cast<size_t>(frame) % d->frames.size()];
  if (src.width == w && src.height == h) return &src;
  static std::map<std::tuple<const void*, int, int>, Pixels> scaled;
  auto key = std::make_tuple(static_cast<const void*>(&src), w, h);
  auto it = scaled.find(key);
  if (it != scaled.end()) return &it->second;
  return &(scaled[key] = ScalePixels(src, w, h));
}
