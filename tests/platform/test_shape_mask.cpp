#include <gtest/gtest.h>

#include <random>

#include "platform/Colors.h"
#include "platform/Region.h"
#include "platform/ShapeMask.h"

using namespace platform;

namespace {

constexpr std::uint32_t kKey = 0xFF00FF;

// Every pixel covered by exactly one rectangle or by none; bands are sorted (y, then x).
std::vector<int> Coverage(const ShapeRects& rects, int w, int h) {
  std::vector<int> cover(static_cast<std::size_t>(w * h), 0);
  for (const ShapeRect& r : rects) {
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) ++cover[static_cast<std::size_t>(y * w + x)];
  }
  return cover;
}

void ExpectBanded(const ShapeRects& rects) {
  for (std::size_t i = 1; i < rects.size(); ++i) {
    const ShapeRect& a = rects[i - 1];
    const ShapeRect& b = rects[i];
    if (a.y == b.y) {
      EXPECT_EQ(a.height, b.height) << "one band, one height";
      EXPECT_LT(a.x + a.width, b.x) << "runs of a band are apart and sorted";
    } else {
      EXPECT_GE(b.y, a.y + a.height) << "bands top to bottom without overlap";
    }
  }
}

}  // namespace

TEST(ShapeMask, KeyMaskCoversExactlyThePixelsNotOfTheKey) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    const int w = 1 + static_cast<int>(random() % 37);
    const int h = 1 + static_cast<int>(random() % 23);
    Image image(w, h, kKey);
    // Blocks, dotted lines and single pixels, like stencils on a keyed worksheet.
    for (int n = 0; n < 6; ++n) {
      const int x0 = static_cast<int>(random() % w), y0 = static_cast<int>(random() % h);
      const int bw = 1 + static_cast<int>(random() % 9), bh = 1 + static_cast<int>(random() % 5);
      const bool dotted = random() % 2;
      for (int y = y0; y < std::min(h, y0 + bh); ++y)
        for (int x = x0; x < std::min(w, x0 + bw); ++x)
          if (!dotted || (x + y) % 2 == 0) image.SetPixel(x, y, 0x102030);
    }
    ShapeRects rects;
    KeyMaskRects(image, kKey, rects);
    const std::vector<int> cover = Coverage(rects, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(cover[static_cast<std::size_t>(y * w + x)], image.Pixel(x, y) == kKey ? 0 : 1)
            << "round " << round << " at " << x << "," << y;
    ExpectBanded(rects);
  }
}

TEST(ShapeMask, RowsWithTheSameRunsShareOneBand) {
  Image image(20, 10, kKey);
  for (int y = 2; y < 8; ++y) {
    image.SetPixel(3, y, 0);
    image.SetPixel(4, y, 0);
    image.SetPixel(10, y, 0);
  }
  ShapeRects rects;
  KeyMaskRects(image, kKey, rects);
  EXPECT_EQ(rects, (ShapeRects{{3, 2, 2, 6}, {10, 2, 1, 6}}));
  // All key: nothing; no key at all: the whole picture in one rectangle.
  KeyMaskRects(Image(8, 8, kKey), kKey, rects);
  EXPECT_TRUE(rects.empty());
  KeyMaskRects(Image(8, 8, 0x123456), kKey, rects);
  EXPECT_EQ(rects, (ShapeRects{{0, 0, 8, 8}}));
  // A system colour as key is resolved first.
  Image face(4, 4, ResolveColor(0x8000000F));
  KeyMaskRects(face, 0x8000000F, rects);
  EXPECT_TRUE(rects.empty());
}

TEST(ShapeMask, RegionRectsOfARingLeaveTheHoleOutAndClipToTheWindow) {
  Region ring = Region::Rect(0, 0, 30, 5);
  ring.Combine(Region::Rect(0, 5, 5, 15));
  ring.Combine(Region::Rect(25, 5, 30, 15));
  ring.Combine(Region::Rect(0, 15, 30, 20));
  EXPECT_EQ(RegionRects(ring, 30, 20),
            (ShapeRects{{0, 0, 30, 5}, {0, 5, 5, 10}, {25, 5, 5, 10}, {0, 15, 30, 5}}));
  EXPECT_EQ(RegionRects(ring, 10, 8), (ShapeRects{{0, 0, 10, 5}, {0, 5, 5, 3}}));
  EXPECT_TRUE(RegionRects(Region(), 30, 20).empty());
}

// A region's rectangles are worked out band by band; they must be exactly those of a picture
// of the region's pixels, row by row: rounded corners, overlaps, parts beyond the window.
TEST(ShapeMask, RegionRectsEqualTheRectsOfTheRegionsPixels) {
  std::mt19937 random(29);
  for (int round = 0; round < 60; ++round) {
    const int w = 20 + static_cast<int>(random() % 40), h = 20 + static_cast<int>(random() % 40);
    Region region;
    const int parts = 1 + static_cast<int>(random() % 5);
    for (int i = 0; i < parts; ++i) {
      const int l = static_cast<int>(random() % (w + 10)) - 5,
                t = static_cast<int>(random() % (h + 10)) - 5;
      const int r = l + 1 + static_cast<int>(random() % w),
                b = t + 1 + static_cast<int>(random() % h);
      const int corner = static_cast<int>(random() % 12);
      region.Combine(random() % 2 ? Region::Rect(l, t, r, b)
                                  : Region::RoundRect(l, t, r, b, corner, corner + 1));
    }
    Image picture(w, h, kKey);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (region.Contains(x, y)) picture.SetPixel(x, y, 0x0000FF);
    ShapeRects fromPixels;
    KeyMaskRects(picture, kKey, fromPixels);
    EXPECT_EQ(RegionRects(region, w, h), fromPixels) << "round " << round;
  }
}

TEST(ShapeMask, KeyToAlphaClearsKeyPixelsInsideTheArea) {
  Image picture(6, 4, kKey);
  picture.SetPixel(1, 1, 0x0000FF);
  picture.SetPixel(4, 2, 0x00FF00);
  Image out;
  KeyToAlpha(picture, kKey, RECT{0, 0, 6, 4}, out);  // a new target: all of it
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const std::uint32_t word = out.Bits()[y * 6 + x];
      if (picture.Pixel(x, y) == kKey) {
        EXPECT_EQ(word, 0u) << x << "," << y;
      } else {
        EXPECT_EQ(word >> 24, 0xFFu);
        EXPECT_EQ(word, picture.Bits()[y * 6 + x] | 0xFF000000u);
      }
    }
  }
  // Later passes touch their area only.
  picture.SetPixel(1, 1, kKey);
  picture.SetPixel(4, 2, kKey);
  KeyToAlpha(picture, kKey, RECT{0, 0, 3, 4}, out);
  EXPECT_EQ(out.Bits()[1 * 6 + 1], 0u);
  EXPECT_NE(out.Bits()[2 * 6 + 4], 0u);
}
