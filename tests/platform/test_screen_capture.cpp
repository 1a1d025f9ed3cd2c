// Screen capture, the pointer's picture and the row conversions they share, without an X
// server: the capture reads a picture that stands for the screen (the real server is the
// whole-program test's, tests/integration/test_lens.sh).
#include <gtest/gtest.h>

#include <vector>

#include "platform/CursorImage.h"
#include "platform/Image.h"
#include "platform/PixelFormat.h"
#include "platform/ScreenCapture.h"

using namespace platform;

TEST(PixelFormat, RowConversionsMatchTheWordFunctionsAtEveryLength) {
  const PixelLayout swapped{false}, native{true};
  for (std::size_t n = 0; n <= 11; ++n) {
    std::vector<std::uint32_t> src(n), dst(n, 0), dst2(n, 0);
    for (std::size_t i = 0; i < n; ++i) src[i] = static_cast<std::uint32_t>(0x00123456u * (i + 1)) & 0xFFFFFFu;
    CopySwappingRedBlue(src.data(), dst.data(), n);
    CopySettingAlpha(src.data(), dst2.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(dst[i], WordFromXrgb(src[i], swapped)) << n << " " << i;
      EXPECT_EQ(dst[i], WordFromColor(src[i], native)) << n << " " << i;
      EXPECT_EQ(dst2[i], WordFromXrgb(src[i], native)) << n << " " << i;
    }
  }
  // The image's own order is found from Image itself.
  Image probe(1, 1);
  probe.SetPixel(0, 0, 0x0000FF);
  EXPECT_EQ(probe.Bits()[0], WordFromColor(0x0000FF));
  EXPECT_EQ(ColorFromWord(probe.Bits()[0], ImagePixelLayout()), 0x0000FFu);
}

TEST(ScreenCapture, ReadsTheRectangleAndFillsWhatLiesOffTheScreen) {
  Image screen(20, 10);
  for (std::int32_t y = 0; y < 10; ++y)
    for (std::int32_t x = 0; x < 20; ++x) screen.SetPixel(x, y, static_cast<std::uint32_t>(x | (y << 8)));
  ScreenCapture::SetScreenOverride(&screen, {-5, 100});  // a monitor left of the primary
  ScreenCapture capture;
  Image target;
  ASSERT_TRUE(capture.Capture(-3, 102, 4, 3, target, 0xABCDEF));
  ASSERT_EQ(target.Width(), 4);
  ASSERT_EQ(target.Height(), 3);
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(target.Pixel(x, y), screen.Pixel(x + 2, y + 2));
  // Half off the screen's right edge and bottom.
  ASSERT_TRUE(capture.Capture(13, 107, 4, 5, target, 0xABCDEF));
  EXPECT_EQ(target.Pixel(0, 0), screen.Pixel(18, 7));
  EXPECT_EQ(target.Pixel(1, 2), screen.Pixel(19, 9));
  EXPECT_EQ(target.Pixel(2, 0), 0xABCDEFu);
  EXPECT_EQ(target.Pixel(0, 3), 0xABCDEFu);
  // Entirely off: nothing read, all fill.
  EXPECT_FALSE(capture.Capture(500, 500, 2, 2, target, 0x111111));
  EXPECT_EQ(target.Pixel(1, 1), 0x111111u);
  ScreenCapture::SetScreenOverride(nullptr);
}

TEST(CursorImage, EnlargedBlendedAndClipped) {
  const CursorImage c = MakeCursorImage(2, 1, 0, 0, {0x0000FF, 0xFFFFFF}, {255, 0});
  EXPECT_FALSE(c.IsEmpty());
  EXPECT_TRUE(MakeCursorImage(2, 2, 0, 0, {1, 2}, {255, 255}).IsEmpty());  // too few pixels
  Image target(6, 4, 0x202020);
  // Three by three blocks, the first one reaching off the top-left corner.
  DrawCursorMagnified(target, c, -1, -1, 3);
  EXPECT_EQ(target.Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(target.Pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(target.Pixel(2, 0), 0x202020u);  // the transparent pixel's block
  EXPECT_EQ(target.Pixel(0, 2), 0x202020u);
  EXPECT_EQ(target.Pixel(5, 3), 0x202020u);
  // A translucent pixel enlarged over pixels that differ within its block (a grid line, a
  // stripe): each takes the blend over its own colour, as the pointer drawn at factor 1.
  const CursorImage grey = MakeCursorImage(1, 1, 0, 0, {0x808080}, {128});
  const std::uint32_t unders[] = {0x000000, 0xFFFFFF, 0x3060C0, 0x000000};
  Image striped(4, 4, 0);
  for (std::int32_t y = 0; y < 4; ++y)
    for (std::int32_t x = 0; x < 4; ++x) striped.SetPixel(x, y, unders[(x + y) % 4]);
  const Image plain = striped;
  DrawCursorMagnified(striped, grey, 0, 0, 4);
  for (std::int32_t y = 0; y < 4; ++y)
    for (std::int32_t x = 0; x < 4; ++x) {
      Image one(1, 1, plain.Pixel(x, y));
      DrawCursorMagnified(one, grey, 0, 0, 1);
      EXPECT_EQ(striped.Pixel(x, y), one.Pixel(0, 0)) << x << "," << y;
    }
  EXPECT_NE(striped.Pixel(0, 0), striped.Pixel(1, 0));
  // Far off the target, or with factor 0: nothing, and no fault.
  Image same = target;
  DrawCursorMagnified(target, c, 1 << 30, -(1 << 30), 10);
  DrawCursorMagnified(target, c, 0, 0, 0);
  EXPECT_TRUE(target == same);
}
