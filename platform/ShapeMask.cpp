#include "platform/ShapeMask.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kAlphaBits = 0xFF000000u;

// The key as the image stores it, so that rows are compared word by word without converting
// any pixel.
std::uint32_t StoredKey(std::uint32_t colorKey) {
  Image one(1, 1, colorKey);
  return one.Bits()[0] & kColourBits;
}

// Appends the runs of one row as rectangles of height 1 at row y, or, when they equal the
// runs of the band that ends at row y - 1, makes that band one row taller.
class BandWriter {
 public:
  explicit BandWriter(ShapeRects& out) : out_(out) {}

  void Row(std::int32_t y, const std::vector<std::pair<std::int32_t, std::int32_t>>& runs) {
    if (runs.empty()) {
      bandEnd_ = -1;
      return;
    }
    if (bandEnd_ == y && SameRuns(runs)) {
      for (std::size_t i = bandStart_; i < out_.size(); ++i) ++out_[i].height;
      ++bandEnd_;
      return;
    }
    bandStart_ = out_.size();
    for (const auto& [x0, x1] : runs) out_.push_back(ShapeRect{x0, y, x1 - x0, 1});
    bandEnd_ = y + 1;
  }

  // The same runs for `count` rows from row y on.
  void Rows(std::int32_t y, std::int32_t count,
            const std::vector<std::pair<std::int32_t, std::int32_t>>& runs) {
    Row(y, runs);
    if (runs.empty() || count <= 1) return;
    for (std::size_t i = bandStart_; i < out_.size(); ++i) out_[i].height += count - 1;
    bandEnd_ += count - 1;
  }

 private:
  bool SameRuns(const std::vector<std::pair<std::int32_t, std::int32_t>>& runs) const {
    if (out_.size() - bandStart_ != runs.size()) return false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const ShapeRect& r = out_[bandStart_ + i];
      if (r.x != runs[i].first || r.x + r.width != runs[i].second) return false;
    }
    return true;
  }

  ShapeRects& out_;
  std::size_t bandStart_ = 0;
  std::int32_t bandEnd_ = -1;  // the row after the last band, -1 when the last row was empty
};

// The first pixel from x on that is not of the key, or w. Most of a keyed picture is key: it
// is skipped eight pixels at a time.
std::int32_t SkipKey(const std::uint32_t* row, std::int32_t x, std::int32_t w, std::uint32_t key) {
  while (x + 8 <= w) {
    std::uint32_t diff = 0;
    for (int i = 0; i < 8; ++i) diff |= row[x + i] ^ key;
    if ((diff & kColourBits) != 0) break;
    x += 8;
  }
  while (x < w && (row[x] & kColourBits) == key) ++x;
  return x;
}

}  // namespace

void KeyMaskRects(const Image& image, std::uint32_t colorKey, ShapeRects& out) {
  out.clear();
  if (image.IsEmpty()) return;
  const std::uint32_t key = StoredKey(colorKey);
  const std::int32_t w = image.Width();
  BandWriter bands(out);
  std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    const std::uint32_t* row = image.Bits() + static_cast<std::size_t>(y) * w;
    runs.clear();
    std::int32_t x = 0;
    while (x < w) {
      x = SkipKey(row, x, w, key);
      if (x == w) break;
      const std::int32_t start = x;
      while (x < w && (row[x] & kColourBits) != key) ++x;
      runs.emplace_back(start, x);
    }
    bands.Row(y, runs);
  }
}

ShapeRects RegionRects(const Region& region, std::int32_t width, std::int32_t height) {
  ShapeRects out;
  if (region.IsEmpty() || width <= 0 || height <= 0) return out;
  const RECT b = region.Bounds();
  const std::int32_t top = std::max(b.Top, 0);
  const std::int32_t bottom = std::min(b.Bottom, height);
  const std::int32_t right = std::min(b.Right, width);
  BandWriter bands(out);
  // Rows between two edges of the region's parts have the same runs: each such band is
  // worked out once, not row by row (a frame window's ring is four bands, not its height).
  for (std::int32_t y = top; y < bottom;) {
    const std::int32_t next = std::min(region.NextRowChange(y), bottom);
    bands.Rows(y, next - y, region.RowSpans(y, right));
    y = next;
  }
  return out;
}

void KeyToAlpha(const Image& source, std::uint32_t colorKey, const RECT& area, Image& target) {
  RECT part = area;
  if (target.Width() != source.Width() || target.Height() != source.Height()) {
    // A new target holds nothing of earlier passes: all of it is written.
    target = source;
    part = RECT{0, 0, source.Width(), source.Height()};
  }
  const std::uint32_t key = StoredKey(colorKey);
  const std::int32_t left = std::max(part.Left, 0);
  const std::int32_t top = std::max(part.Top, 0);
  const std::int32_t right = std::min(part.Right, source.Width());
  const std::int32_t bottom = std::min(part.Bottom, source.Height());
  if (left >= right) return;
  const std::size_t stride = static_cast<std::size_t>(source.Width());
  for (std::int32_t y = top; y < bottom; ++y) {
    const std::uint32_t* from = source.Bits() + y * stride;
    std::uint32_t* to = target.Bits() + y * stride;
    for (std::int32_t x = left; x < right; ++x) {
      const std::uint32_t p = from[x];
      to[x] = (p & kColourBits) == key ? 0u : (p | kAlphaBits);
    }
  }
}

}  // namespace platform
