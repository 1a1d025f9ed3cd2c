#pragma once
// A 32-bit image with pixel access: the surface every device context draws into. Pixels are
// &HBBGGRR colours; the image is always opaque.

#include <cstdint>
#include <vector>

namespace platform {

// What GetPixel answers for a point outside the surface.
inline constexpr std::uint32_t CLR_INVALID = 0xFFFFFFFFu;

class Image {
 public:
  Image() = default;
  Image(std::int32_t width, std::int32_t height, std::uint32_t colour = 0);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  // The colour at (x, y); CLR_INVALID outside the image.
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
  // Outside the image nothing happens. A system colour is resolved.
  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
  void Fill(std::uint32_t colour);
  // New size; the overlapping part keeps its pixels, new pixels get `colour`.
  void Resize(std::int32_t width, std::int32_t height, std::uint32_t colour = 0);

  // Raw rows for the platform's painters: each word is 0xFFBBGGRR, so that the buffer can be
  // wrapped as an RGBX8888 image on a little-endian machine.
  std::uint32_t* Bits() { return pixels_.data(); }
  const std::uint32_t* Bits() const { return pixels_.data(); }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
