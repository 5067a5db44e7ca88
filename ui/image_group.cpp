#include "ui/image_group.h"

#include <atomic>
#include <map>

namespace {
// The handle table is shared by the thread that fills a group (the
// start-up's worker) and the window thread that draws list cells; a tiny
// spin lock keeps it consistent without a platform mutex.
std::atomic_flag gLock = ATOMIC_FLAG_INIT;
// Never destroyed: a group that is itself a static object may be destroyed
// after any function-local static, and its destructor still reaches here.
std::map<PictureHandle, HandlePicture>& Table() {
  static auto* table = new std::map<PictureHandle, HandlePicture>;
  return *table;
}
PictureHandle gNext = 0x1000;

struct Guard {
  Guard() {
    while (gLock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Guard() { gLock.clear(std::memory_order_release); }
};
}  // namespace

ImageGroup::~ImageGroup() { Clear(); }

void ImageGroup::Clear() {
  Guard g;
  for (PictureHandle h : handles_) Table().erase(h);
  handles_.clear();
}

bool ImageGroup::Create(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  Clear();
  width_ = width;
  height_ = height;
  return true;
}

bool ImageGroup::AddPicture(const std::string& bytes) {
  if (width_ <= 0 || bytes.empty()) return false;
  Guard g;
  PictureHandle h = gNext++;
  Table()[h] = HandlePicture{bytes, width_, height_};
  handles_.push_back(h);
  return true;
}

PictureHandle ImageGroup::BitmapHandle(int n) const {
  if (n < 1 || n > Count()) return 0;
  return handles_[static_cast<size_t>(n - 1)];
}

bool LookUpPictureHandle(PictureHandle h, HandlePicture* out) {
  if (!h) return false;
  Guard g;
  auto it = Table().find(h);
  if (it == Table().end()) return false;
  if (out) *out = it->second;
  return true;
}
