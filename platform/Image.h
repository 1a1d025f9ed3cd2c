#pragma once
// A 32-bit image with pixel access: the surface every device context draws into. Colours go
// in and out as &HBBGGRR values; the words are kept in the toolkit's native window format, so
// a surface reaches the screen without a conversion. The image is always opaque.

#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;
class QPainter;
class QPoint;
class QRect;
class QRegion;

namespace platform {

// The pixels' storage. A surface the size of a screen is larger than the processor's address
// cache covers in small pages, and a steep line steps to a new page at nearly every pixel: a
// large image is therefore placed on huge-page boundaries and offered to the system as huge
// pages.
struct PixelStorage {
  static void* Allocate(std::size_t bytes);
  static void Free(void* p) noexcept;
};

template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(PixelStorage::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { PixelStorage::Free(p); }
  friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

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

  // Raw rows for the platform's drawing: each word is 0xFFRRGGBB (the toolkit's RGB32), red
  // and blue swapped against a colour value. ColorToWord and WordToColor convert.
  std::uint32_t* Bits() { return pixels_.data(); }
  const std::uint32_t* Bits() const { return pixels_.data(); }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels_;
};

// A colour (&HBBGGRR, already resolved) as an image word, and back. A raster operation works
// bit by bit, so it gives the same result on words as on colours.
constexpr std::uint32_t ColorToWord(std::uint32_t colour) {
  return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr std::uint32_t WordToColor(std::uint32_t word) {
  return ((word & 0xFFu) << 16) | (word & 0xFF00u) | ((word >> 16) & 0xFFu);
}

// For platform code: the image's words seen as a toolkit image, without a copy. It stays valid
// while the image keeps its size and is not reassigned.
QImage ImageView(const Image& image);

// For platform code: draws `part` of `image` through `painter` with the part's top left at
// `at`, inside `region` (the paint's own), one rectangle of it at a time. The toolkit copies
// rows for a rectangular clip; for a clip of several rectangles it blends span by span and
// hands the spans to its thread pool, which wakes a row of threads for a few read-outs.
void DrawImagePart(QPainter& painter, QPoint at, const QImage& image, const QRect& part,
                   const QRegion& region);

}  // namespace platform
