#include "platform/Image.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/Colors.h"

namespace platform {

static_assert(ColorToWord(0x123456) == 0xFF563412u && WordToColor(0xFF563412u) == 0x123456u);

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

void* PixelStorage::Allocate(std::size_t bytes) {
  if (bytes < kHugePage) {
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
    throw std::bad_alloc();
  }
  void* p = nullptr;
  if (posix_memalign(&p, kHugePage, bytes) != 0) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  // Only advice, and only for the whole huge pages the pixels fill, so that no memory is
  // taken beyond them; where the system has none to give, small pages serve as before.
  madvise(p, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
  return p;
}

void PixelStorage::Free(void* p) noexcept { std::free(p); }

namespace {
std::uint32_t Word(std::uint32_t colour) { return ColorToWord(ResolveColor(colour)); }
std::size_t Area(std::int32_t w, std::int32_t h) {
  return (w > 0 && h > 0) ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
}
}  // namespace

Image::Image(std::int32_t width, std::int32_t height, std::uint32_t colour)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(Area(width, height), Word(colour)) {}

std::uint32_t Image::Pixel(std::int32_t x, std::int32_t y) const {
  if (!Contains(x, y)) return CLR_INVALID;
  return WordToColor(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(x)]);
}

void Image::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  if (!Contains(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = Word(colour);
}

void Image::Fill(std::uint32_t colour) { std::fill(pixels_.begin(), pixels_.end(), Word(colour)); }

void Image::Resize(std::int32_t width, std::int32_t height, std::uint32_t colour) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> next(Area(width, height), Word(colour));
  const std::int32_t w = std::min(width, width_);
  const std::int32_t h = std::min(height, height_);
  for (std::int32_t y = 0; y < h; ++y) {
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, w,
                next.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  pixels_ = std::move(next);
  width_ = width;
  height_ = height;
}

QImage ImageView(const Image& image) {
  if (image.IsEmpty()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(),
                static_cast<qsizetype>(image.Width()) * 4, QImage::Format_RGB32);
}

void DrawImagePart(QPainter& painter, QPoint at, const QImage& image, const QRect& part,
                   const QRegion& region) {
  const QRect target(at, part.size());
  const QPoint toSource = part.topLeft() - at;
  for (const QRect& r : region) {
    const QRect piece = r & target;
    if (piece.isEmpty()) continue;
    painter.setClipRect(piece);
    painter.drawImage(piece.topLeft(), image, piece.translated(toSource));
  }
  painter.setClipping(false);
}

}  // namespace platform
