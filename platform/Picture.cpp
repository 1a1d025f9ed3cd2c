#include "platform/Picture.h"

#include <cmath>

namespace platform {

PictureRef Picture::Bitmap(Image image) {
  auto p = std::make_shared<Picture>();
  p->type_ = vbPicTypeBitmap;
  p->width_ = image.Width();
  p->height_ = image.Height();
  p->image_ = std::move(image);
  return p;
}

PictureRef Picture::Icon(Image image, Image mask) {
  auto p = std::make_shared<Picture>();
  p->type_ = vbPicTypeIcon;
  p->width_ = image.Width();
  p->height_ = image.Height();
  if (mask.Width() == image.Width() && mask.Height() == image.Height()) p->mask_ = std::move(mask);
  p->image_ = std::move(image);
  return p;
}

PictureRef Picture::Metafile(std::int32_t width, std::int32_t height) {
  auto p = std::make_shared<Picture>();
  p->type_ = vbPicTypeMetafile;
  p->width_ = width;
  p->height_ = height;
  return p;
}

PictureRef Picture::Empty() { return std::make_shared<Picture>(); }

std::int32_t Picture::Width() const { return PixelsToHiMetric(width_); }
std::int32_t Picture::Height() const { return PixelsToHiMetric(height_); }

bool Picture::Opaque(std::int32_t x, std::int32_t y) const {
  if (type_ != vbPicTypeIcon || mask_.IsEmpty()) return true;
  return (mask_.Pixel(x, y) & 0xFFFFFF) == 0;
}

std::int32_t HiMetricToPixels(std::int32_t himetric) {
  return static_cast<std::int32_t>(std::nearbyint(himetric * 96.0 / 2540.0));
}

std::int32_t PixelsToHiMetric(std::int32_t pixels) {
  return static_cast<std::int32_t>(std::nearbyint(pixels * 2540.0 / 96.0));
}

}  // namespace platform
