// GroupphotoEx: an image list of pictures scaled to one size. Pictures are
// kept as file bytes; PictureHandle(n) names image n for a list cell. Pure
// code; the drawing side decodes a handle's picture when it first shows it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using PictureHandle = std::uintptr_t;  // 0: no picture

class ImageGroup {
 public:
  ImageGroup() = default;  // the class set-up: no size, no images
  ~ImageGroup();           // the class destruction: its handles go
  ImageGroup(const ImageGroup&) = delete;
  ImageGroup& operator=(const ImageGroup&) = delete;

  // Sets the image size; drops images added before.
  bool Create(int width, int height);
  // Adds a picture from PNG/JPEG bytes; false when not created or empty.
  bool AddPicture(const std::string& bytes);
  int Count() const { return static_cast<int>(handles_.size()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The handle of image n (1-based); 0 outside 1..Count().
  PictureHandle BitmapHandle(int n) const;

 private:
  void Clear();
  int width_ = 0, height_ = 0;
  std::vector<PictureHandle> handles_;
};

// What a handle stands for; false for 0 or a released handle. Any thread.
struct HandlePicture {
  std::string bytes;
  int width = 0, height = 0;  // the size it is shown at
};
bool LookUpPictureHandle(PictureHandle h, HandlePicture* out);
