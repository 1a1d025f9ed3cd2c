#include "platform/Region.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {

Region Region::Rect(std::int32_t left, std::int32_t top, std::int32_t right,
                    std::int32_t bottom) {
  Region region;
  if (right > left && bottom > top) region.parts_.push_back(Part{RECT{left, top, right, bottom}});
  return region;
}

Region Region::RoundRect(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, std::int32_t ellipseWidth,
                         std::int32_t ellipseHeight) {
  Region region;
  if (right - 1 > left && bottom - 1 > top) {
    Part p{RECT{left, top, right - 1, bottom - 1}};
    // Corners larger than the rectangle are limited to it.
    p.ew = std::clamp(std::abs(ellipseWidth), 0, right - 1 - left);
    p.eh = std::clamp(std::abs(ellipseHeight), 0, bottom - 1 - top);
    if (p.ew < 2 || p.eh < 2) p.ew = p.eh = 0;
    region.parts_.push_back(p);
  }
  return region;
}

void Region::Combine(const Region& other) {
  parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
}

// A corner pixel is covered when its centre lies within the ellipse through the centres of
// the corner's outermost pixels: a 5 x 5 corner loses three pixels (the corner pixel and
// its two neighbours on the edges).
bool Region::PartContains(const Part& p, std::int32_t x, std::int32_t y) {
  if (x < p.r.Left || x >= p.r.Right || y < p.r.Top || y >= p.r.Bottom) return false;
  if (p.ew == 0) return true;
  const double a = (p.ew - 1) / 2.0;
  const double b = (p.eh - 1) / 2.0;
  const double cxLeft = p.r.Left + a, cxRight = p.r.Right - 1 - a;
  const double cyTop = p.r.Top + b, cyBottom = p.r.Bottom - 1 - b;
  double dx = 0, dy = 0;
  if (x < cxLeft) dx = x - cxLeft;
  else if (x > cxRight) dx = x - cxRight;
  else return true;
  if (y < cyTop) dy = y - cyTop;
  else if (y > cyBottom) dy = y - cyBottom;
  else return true;
  return (dx * dx) / (a * a) + (dy * dy) / (b * b) <= 1.0 + 1e-9;
}

bool Region::Contains(std::int32_t x, std::int32_t y) const {
  return std::any_of(parts_.begin(), parts_.end(),
                     [&](const Part& p) { return PartContains(p, x, y); });
}

RECT Region::Bounds() const {
  if (parts_.empty()) return RECT{0, 0, 0, 0};
  RECT b = parts_.front().r;
  for (const Part& p : parts_) {
    b.Left = std::min(b.Left, p.r.Left);
    b.Top = std::min(b.Top, p.r.Top);
    b.Right = std::max(b.Right, p.r.Right);
    b.Bottom = std::max(b.Bottom, p.r.Bottom);
  }
  return b;
}

std::vector<std::pair<std::int32_t, std::int32_t>> Region::RowSpans(std::int32_t y,
                                                                    std::int32_t width) const {
  // Each part covers one run of the row; only a rounded corner's few columns are tested pixel
  // by pixel, with the same rule as Contains. The runs are then joined.
  std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  for (const Part& p : parts_) {
    if (y < p.r.Top || y >= p.r.Bottom) continue;
    std::int32_t x0 = std::max(p.r.Left, 0);
    std::int32_t x1 = std::min(p.r.Right, width);
    if (p.ew != 0) {
      const std::int32_t corner = (p.ew + 1) / 2 + 1;
      const std::int32_t leftEnd = std::min(x1, p.r.Left + corner);
      while (x0 < leftEnd && !PartContains(p, x0, y)) ++x0;
      const std::int32_t rightEnd = std::max(x0, p.r.Right - corner);
      while (x1 > rightEnd && !PartContains(p, x1 - 1, y)) --x1;
    }
    if (x1 > x0) runs.emplace_back(x0, x1);
  }
  std::sort(runs.begin(), runs.end());
  std::vector<std::pair<std::int32_t, std::int32_t>> spans;
  for (const auto& run : runs) {
    if (!spans.empty() && run.first <= spans.back().second) {
      spans.back().second = std::max(spans.back().second, run.second);
    } else {
      spans.push_back(run);
    }
  }
  return spans;
}

std::int32_t Region::NextRowChange(std::int32_t y) const {
  std::int32_t next = std::numeric_limits<std::int32_t>::max();
  const auto edge = [&](std::int32_t row) {
    if (row > y) next = std::min(next, row);
  };
  for (const Part& p : parts_) {
    if (p.ew != 0) {
      if (y >= p.r.Top && y < p.r.Bottom && (y < p.r.Top + p.eh || y >= p.r.Bottom - p.eh))
        return y + 1;
      edge(p.r.Top + p.eh);
      edge(p.r.Bottom - p.eh);
    }
    edge(p.r.Top);
    edge(p.r.Bottom);
  }
  return next;
}

}  // namespace platform
