#pragma once
// Picture objects as controls hold them: a bitmap, an icon (colour image with its mask), or
// an empty picture (an object without image). "No picture" is a null reference; an empty
// picture is an object whose Type is vbPicTypeNone. Sizes are kept in pixels and reported in
// HiMetric (0.01 mm) as well, as the button layouts use them, at 96 dpi.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Image.h"

namespace platform {

inline constexpr std::int16_t vbPicTypeNone = 0;
inline constexpr std::int16_t vbPicTypeBitmap = 1;
inline constexpr std::int16_t vbPicTypeMetafile = 2;
inline constexpr std::int16_t vbPicTypeIcon = 3;

class Picture {
 public:
  // An empty picture: an object without image.
  Picture() = default;
  static std::shared_ptr<const Picture> Bitmap(Image image);
  // An icon: `mask` pixels that are not black are transparent (the window system's AND
  // mask); the colour image is black there. A mask of another size than the image, or none,
  // makes every pixel opaque.
  static std::shared_ptr<const Picture> Icon(Image image, Image mask = Image());
  // A picture kind the controls do not draw (a metafile stands for every such kind).
  static std::shared_ptr<const Picture> Metafile(std::int32_t width, std::int32_t height);
  static std::shared_ptr<const Picture> Empty();

  std::int16_t Type() const { return type_; }
  bool HasImage() const { return type_ != vbPicTypeNone; }
  std::int32_t PixelWidth() const { return width_; }
  std::int32_t PixelHeight() const { return height_; }
  // HiMetric units, rounded half to even.
  std::int32_t Width() const;
  std::int32_t Height() const;
  const Image& Bits() const { return image_; }
  // Whether pixel (x, y) of an icon is covered; bitmaps are covered everywhere.
  bool Opaque(std::int32_t x, std::int32_t y) const;
  const Image& Mask() const { return mask_; }

 private:
  std::int16_t type_ = vbPicTypeNone;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  Image image_;
  Image mask_;
};

using PictureRef = std::shared_ptr<const Picture>;

// HiMetric to pixels at 96 dpi, rounded half to even (2540 HiMetric per inch).
std::int32_t HiMetricToPixels(std::int32_t himetric);
std::int32_t PixelsToHiMetric(std::int32_t pixels);

// A picture that has an image: neither none nor an empty picture object.
inline bool HasImage(const PictureRef& picture) { return picture && picture->HasImage(); }

// DrawIconEx flags.
inline constexpr std::uint32_t DI_MASK = 0x1;
inline constexpr std::uint32_t DI_IMAGE = 0x2;
inline constexpr std::uint32_t DI_NORMAL = 0x3;

}  // namespace platform
