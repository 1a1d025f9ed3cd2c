#include <gtest/gtest.h>

#include "controls/GradShapeModel.h"
#include "platform/Colors.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/PropertyBag.h"

namespace {
std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b) << 16;
}
std::int32_t C(int r, int g, int b) { return static_cast<std::int32_t>(Rgb(r, g, b)); }
}  // namespace

TEST(GradShape, OnePixelHighPanelShowsTheStartColour) {
  platform::Image img(4, 1, 0xABCDEF);
  platform::DeviceContext dc(img);
  GradShapeModel g;
  g.ColorTopLeft = C(96, 96, 96);
  g.ColorBottomRight = C(31, 31, 31);
  g.DrawGradient(dc, 4, 1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(img.Pixel(x, 0), Rgb(96, 96, 96)) << x;
}

TEST(GradShape, ThreeRowsBlendWithHalvesToEven) {
  // n = 3, m = 2: rows get t = 0, 0.5, 1; the middle channels 63.5, 0.5 and 1.5 go to the
  // even neighbour.
  platform::Image img(2, 3, 0xABCDEF);
  platform::DeviceContext dc(img);
  GradShapeModel g;
  g.ColorTopLeft = C(0, 0, 0);
  g.ColorBottomRight = C(127, 1, 3);
  g.DrawGradient(dc, 2, 3);
  EXPECT_EQ(img.Pixel(1, 0), Rgb(0, 0, 0));
  EXPECT_EQ(img.Pixel(1, 1), Rgb(64, 0, 2));
  EXPECT_EQ(img.Pixel(1, 2), Rgb(127, 1, 3));
  // The line past the last row gets the end colour too.
  EXPECT_EQ(GradShapeModel::GradientColor(3, 3, C(0, 0, 0), C(127, 1, 3), 100), Rgb(127, 1, 3));
}

TEST(GradShape, LeftToRightFillsColumns) {
  platform::Image img(3, 2, 0xABCDEF);
  platform::DeviceContext dc(img);
  GradShapeModel g;
  g.Orientation = 0;
  g.ColorTopLeft = C(200, 0, 0);
  g.ColorBottomRight = C(0, 0, 200);
  g.DrawGradient(dc, 3, 2);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(img.Pixel(0, y), Rgb(200, 0, 0));
    EXPECT_EQ(img.Pixel(1, y), Rgb(100, 0, 100));
    EXPECT_EQ(img.Pixel(2, y), Rgb(0, 0, 200));
  }
}

TEST(GradShape, ReduceScalesTheEnds) {
  // Reduce 0: every non-zero start channel becomes 255, the end becomes black.
  EXPECT_EQ(GradShapeModel::GradientColor(0, 10, C(1, 0, 80), C(200, 200, 200), 0), Rgb(255, 0, 255));
  EXPECT_EQ(GradShapeModel::GradientColor(9, 10, C(1, 0, 80), C(200, 200, 200), 0), Rgb(0, 0, 0));
  // Reduce 50: start doubled (limited to 255), end halved; equal colours no longer uniform.
  EXPECT_EQ(GradShapeModel::GradientColor(0, 10, C(100, 200, 10), C(100, 200, 10), 50), Rgb(200, 255, 20));
  EXPECT_EQ(GradShapeModel::GradientColor(9, 10, C(100, 200, 10), C(100, 200, 10), 50), Rgb(50, 100, 5));
  // A negative Reduce stays in range instead of wrapping.
  EXPECT_EQ(GradShapeModel::GradientColor(0, 10, C(100, 200, 10), C(100, 200, 10), -100), Rgb(0, 0, 0));
}

TEST(GradShape, SystemColoursAreResolvedBeforeBlending) {
  const std::int32_t shadow = static_cast<std::int32_t>(0x80000000u | platform::COLOR_BTNSHADOW);
  EXPECT_EQ(GradShapeModel::GradientColor(0, 5, shadow, 0, 100),
            platform::GetSysColor(platform::COLOR_BTNSHADOW));
  const auto parts = GradShapeModel::SplitColor(C(1, 2, 3));
  EXPECT_EQ(parts.Red, 1);
  EXPECT_EQ(parts.Green, 2);
  EXPECT_EQ(parts.Blue, 3);
}

TEST(GradShape, BagRoundTripKeepsOnlyChangedKeys) {
  GradShapeModel g;
  platform::PropertyBag bag;
  g.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 0u);
  g.Reduce = 70;
  g.ColorTopLeft = C(31, 31, 31);
  g.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 2u);
  GradShapeModel h;
  h.ReadProperties(bag);
  EXPECT_EQ(h.Reduce, 70);
  EXPECT_EQ(h.ColorTopLeft, C(31, 31, 31));
  EXPECT_EQ(h.ColorBottomRight, GradShapeModel::kDefaultBottomRight);
  EXPECT_EQ(h.Orientation, 1);
}

#include "controls/GradShape.h"

TEST(GradShape, ControlRepaintsOnEveryChangeAndPassesTheMouseOn) {
  GradShape g;
  g.InitProperties();
  std::vector<QString> changed;
  auto sub = g.PropertyChanged.Subscribe([&](const QString& n) { changed.push_back(n); });
  g.Move(0, 0, 5, 3);
  g.setColorTopLeft(C(31, 31, 31));
  g.setColorBottomRight(C(80, 80, 80));
  EXPECT_EQ(g.Image().Pixel(4, 0), Rgb(31, 31, 31));
  EXPECT_EQ(g.Image().Pixel(4, 2), Rgb(80, 80, 80));
  g.setOrientation(0);
  EXPECT_EQ(g.Image().Pixel(0, 2), Rgb(31, 31, 31));
  EXPECT_EQ(changed, (std::vector<QString>{QStringLiteral("ColorTopLeft"),
                                           QStringLiteral("ColorBottomRight"),
                                           QStringLiteral("Orientation")}));
  int clicks = 0, downs = 0;
  auto c = g.Click.Subscribe([&] { ++clicks; });
  auto d = g.MouseDown.Subscribe([&](std::int16_t b, std::int16_t, float x, float) {
    ++downs;
    EXPECT_EQ(b, 1);
    EXPECT_EQ(x, 2.0f);
  });
  g.DispatchMouseDown(1, 0, 2, 1);
  g.DispatchMouseUp(1, 0, 2, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
  g.DispatchMouseDown(1, 0, 2, 1);
  g.DispatchMouseUp(1, 0, 40, 1);  // released outside: no click
  EXPECT_EQ(clicks, 1);
}
