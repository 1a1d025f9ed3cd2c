#include <gtest/gtest.h>

#include <random>

#include "platform/Region.h"

namespace {

using Spans = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The runs of a row as the pixel-by-pixel test sees them.
Spans ReferenceSpans(const platform::Region& r, std::int32_t y, std::int32_t width) {
  Spans spans;
  std::int32_t start = -1;
  for (std::int32_t x = 0; x <= width; ++x) {
    const bool in = x < width && r.Contains(x, y);
    if (in && start < 0) start = x;
    if (!in && start >= 0) {
      spans.emplace_back(start, x);
      start = -1;
    }
  }
  return spans;
}

// Rows of rectangles and rounded rectangles, overlapping, touching, cut by the width and
// reaching left of 0, give the same runs as the pixel-by-pixel test.
TEST(RegionSpans, RunsEqualThePixelTestOfEveryRow) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> pos(-8, 60), size(1, 50), corner(0, 30), count(1, 4);
  for (int round = 0; round < 300; ++round) {
    platform::Region r;
    const int parts = count(random);
    for (int i = 0; i < parts; ++i) {
      const int l = pos(random), t = pos(random);
      const int w = size(random), h = size(random);
      if (random() % 2) {
        r.Combine(platform::Region::Rect(l, t, l + w, t + h));
      } else {
        r.Combine(platform::Region::RoundRect(l, t, l + w, t + h, corner(random), corner(random)));
      }
    }
    const int width = 10 + static_cast<int>(random() % 60);
    for (int y = -2; y < 115; ++y) {
      ASSERT_EQ(r.RowSpans(y, width), ReferenceSpans(r, y, width)) << "round " << round << " y " << y;
    }
  }
}

}  // namespace
