#include <gtest/gtest.h>

#include <array>

#include "core/modAPI_colors.h"
#include "core/modAPI_ellipse.h"
#include "platform/Colors.h"
#include "platform/DeviceContext.h"
#include "platform/Screen.h"

using namespace modAPI;

namespace {

class ToolColors : public testing::Test {
 protected:
  void SetUp() override { ToolColorCounter = {0, 0, 0}; }
  void TearDown() override { ToolColorCounter = {0, 0, 0}; }
};

}  // namespace

TEST_F(ToolColors, EachKindRunsItsOwnCycleWithWrapAndReset) {
  const std::array<std::int32_t, 10> palette{
      RGB(255, 159, 0), RGB(0, 191, 191), RGB(255, 0, 255),   RGB(0, 191, 0),
      RGB(0, 0, 255),   RGB(255, 0, 0),   RGB(127, 127, 0),   RGB(180, 0, 255),
      RGB(255, 127, 127), RGB(127, 176, 255)};
  // Kind 0 runs 0..9 and wraps; kind 1 starts at 4, wraps to 0 after 9 and reaches 4 again.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(NextToolColor(0, false), palette[i]) << i;
  const std::array<std::size_t, 11> kind1{4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
  for (std::size_t i : kind1) EXPECT_EQ(NextToolColor(1, false), palette[i]) << i;
  EXPECT_EQ(NextToolColor(0, false), palette[0]);  // kind 0 was not disturbed by kind 1

  EXPECT_EQ(NextToolColor(1, true), 0);
  EXPECT_EQ(NextToolColor(1, false), RGB(0, 0, 255));
  EXPECT_EQ(NextToolColor(1, false), RGB(255, 0, 0));
  EXPECT_EQ(NextToolColor(2, false), palette[0]);
  EXPECT_EQ(NextToolColor(7, false), 0);  // no such kind
}

TEST(Colors, LuminanceInSinglePrecision) {
  EXPECT_FLOAT_EQ(Luminance(RGB(255, 255, 255)), 1.0f);
  EXPECT_FLOAT_EQ(Luminance(RGB(0, 255, 0)), 0.7152f);
  EXPECT_FLOAT_EQ(Luminance(RGB(0, 0, 0)), 0.0f);
  EXPECT_FLOAT_EQ(Luminance(RGB(255, 0, 0)), 0.2126f);
  // A system colour is taken by its own bytes: index 18 in the low byte is red 18.
  EXPECT_FLOAT_EQ(Luminance(static_cast<std::int32_t>(0x80000012u)), 0.2126f * 18.0f / 255.0f);
}

TEST(Colors, ColorToRGBResolvesSystemColours) {
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), (ColorChannels{1, 2, 3}));
  const std::uint32_t face = platform::GetSysColor(platform::COLOR_BTNFACE);
  EXPECT_EQ(ColorToRGB(static_cast<std::int32_t>(0x8000000Fu)),
            (ColorChannels{std::int32_t(face & 255), std::int32_t((face >> 8) & 255),
                           std::int32_t(face >> 16)}));
}

TEST(Colors, BlendColorEndsAndCaps) {
  const std::int32_t a = RGB(10, 20, 30), b = RGB(250, 120, 0);
  EXPECT_EQ(BlendColor(0, 5, a, b, 100), a);
  EXPECT_EQ(BlendColor(4, 5, a, b, 100), b);
  EXPECT_EQ(BlendColor(9, 5, a, b, 100), b);  // the index is capped at the last step
  EXPECT_EQ(BlendColor(0, 1, a, b, 100), a);  // one step divides by 1
  EXPECT_EQ(BlendColor(1, 1, a, b, 100), b);
  EXPECT_EQ(BlendColor(2, 5, a, b, 100), RGB(130, 70, 15));
  // Halves go to the even neighbour: 0.5 * (1 - 0) + 0 = 0.5 -> 0; 0.5 * 3 = 1.5 -> 2.
  EXPECT_EQ(BlendColor(1, 3, RGB(0, 0, 0), RGB(1, 3, 0), 100), RGB(0, 2, 0));
  // Another percent scales A up beyond 255: the channel is clamped.
  EXPECT_EQ(BlendColor(0, 2, RGB(200, 0, 0), RGB(0, 0, 0), 50) & 0xFF, 255);
}

namespace {
std::int32_t NoMonitors(std::int32_t index) {
  switch (index) {
    case platform::SM_CMONITORS: return 0;
    case platform::SM_CXSCREEN: return 1024;
    case platform::SM_CYSCREEN: return 768;
    default: return 12345;
  }
}
std::int32_t TwoMonitors(std::int32_t index) {
  switch (index) {
    case platform::SM_CMONITORS: return 2;
    case platform::SM_XVIRTUALSCREEN: return -1280;
    case platform::SM_YVIRTUALSCREEN: return -10;
    case platform::SM_CXVIRTUALSCREEN: return 3200;
    case platform::SM_CYVIRTUALSCREEN: return 1090;
    default: return 0;
  }
}
}  // namespace

TEST(Colors, VirtualScreenFromMetricsOrTheScreenWithoutMonitorCount) {
  SetMetricsSourceForTests(&NoMonitors);
  EXPECT_EQ(SystemMetricOr(78, 5), 5);
  InitVirtualScreen();
  EXPECT_EQ((std::array{VirtualScreenLeft, VirtualScreenTop, VirtualScreenRight, VirtualScreenBottom}),
            (std::array{0, 0, 1024, 768}));
  SetMetricsSourceForTests(&TwoMonitors);
  InitVirtualScreen();
  EXPECT_EQ((std::array{VirtualScreenLeft, VirtualScreenTop, VirtualScreenRight, VirtualScreenBottom}),
            (std::array{-1280, -10, 1920, 1080}));
  SetMetricsSourceForTests(nullptr);
  InitVirtualScreen();
  const platform::RECT v = platform::VirtualScreen();
  EXPECT_EQ(VirtualScreenRight - VirtualScreenLeft, v.Right - v.Left);
}

TEST(RotatedEllipse, ThirteenPointsOfTheInscribedCircle) {
  const auto p = RotatedEllipsePoints(PatternItem{0.5, 0.5, 0.5, 0.5}, 100, 100, 0, 0, 0, 0);
  // k * 50 = 27.5892: 50 + 27.59 rounds to 78, 50 - 27.59 to 22.
  const std::array<platform::POINTAPI, 13> expected{{{50, 0},  {78, 0},   {100, 22}, {100, 50},
                                                     {100, 78}, {78, 100}, {50, 100}, {22, 100},
                                                     {0, 78},   {0, 50},   {0, 22},   {22, 0},
                                                     {50, 0}}};
  EXPECT_EQ(p, expected);
}

TEST(RotatedEllipse, PreRotationInTheUnitSquareThenRotationAboutTheMappedCentre) {
  // An ellipse wide in x, pre-rotated a quarter turn, becomes tall in the unit square; mapped
  // into 200 x 100 at (10, 20) and turned a quarter turn about (110, 70).
  const PatternItem e{0.5, 0.5, 0.4, 0.2};
  const double half = 1.570796326794895;
  const auto pre = RotatedEllipsePoints(e, 200, 100, 10, 20, half, 0);
  // Point 0 (top of the ellipse, (0.5, 0.3)) turned counter-clockwise about the square's
  // centre goes to (0.3, 0.5): x = 0.3 * 200 + 10 = 70, y = 0.5 * 100 + 20 = 70.
  EXPECT_EQ(pre[0], (platform::POINTAPI{70, 70}));
  // Point 3 ((0.9, 0.5)) goes to (0.5, 0.1): (110, 30).
  EXPECT_EQ(pre[3], (platform::POINTAPI{110, 30}));
  const auto both = RotatedEllipsePoints(e, 200, 100, 10, 20, half, half);
  // (70, 70) turned counter-clockwise about (110, 70) goes below: (110, 110).
  EXPECT_EQ(both[0], (platform::POINTAPI{110, 110}));
  EXPECT_EQ(both[3], (platform::POINTAPI{70, 70}));
  EXPECT_EQ(both[12], both[0]);
}

TEST(RotatedEllipse, DrawsStartingAtTheTop) {
  platform::Image img(102, 102, 0xFFFFFF);
  platform::DeviceContext dc(img);
  dc.SetPen(platform::PS_SOLID, 1, 0);
  DrawRotatedEllipse(dc, PatternItem{0.5, 0.5, 0.5, 0.5}, 100, 100, 0, 0, 0, 0);
  EXPECT_EQ(img.Pixel(50, 0), 0u);
  EXPECT_EQ(img.Pixel(100, 50), 0u);
  EXPECT_EQ(img.Pixel(0, 50), 0u);
  EXPECT_EQ(img.Pixel(50, 50), 0xFFFFFFu);
  EXPECT_EQ(img.Pixel(20, 20), 0xFFFFFFu);  // inside, off the outline
}
