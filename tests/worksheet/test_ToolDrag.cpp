#include <gtest/gtest.h>

#include <cmath>

#include "core/modAPI_state.h"
#include "platform/Windowless.h"
#include "worksheet/ToolDrag.h"

using modAPI::DoublePoint;

namespace {
constexpr double kPi = 3.14159265358979;
}

TEST(ToolDrag, SixteenDirectionsKeepTheDistance) {
  struct Case {
    DoublePoint p;
    double direction;  // expected, radians
  } cases[] = {
      {{10, 0}, 0},             {{10, -1}, 0},            {{0, -10}, kPi / 2},
      {{10, -4.3}, kPi / 8},    {{-10, 0.1}, kPi},        {{10, 1}, 0},  // 2pi - 0.0997 rounds to a full turn
      {{10, 10}, 7 * kPi / 4},  {{-3, 10}, 3 * kPi / 2 - kPi / 8},
  };
  const DoublePoint origin{100, 50};
  for (const Case& c : cases) {
    const DoublePoint p{origin.X + c.p.X, origin.Y + c.p.Y};
    const DoublePoint q = ToolDrag::SnapToSixteenDirections(origin, p);
    const double d = std::hypot(c.p.X, c.p.Y);
    EXPECT_NEAR(q.X, origin.X + std::cos(c.direction) * d, 1e-9) << c.p.X << "," << c.p.Y;
    EXPECT_NEAR(q.Y, origin.Y - std::sin(c.direction) * d, 1e-9) << c.p.X << "," << c.p.Y;
  }
  // No movement stays where it is.
  EXPECT_EQ(ToolDrag::SnapToSixteenDirections(origin, origin), origin);
}

TEST(ToolDrag, GridSnapAndCaption) {
  modAPI::GridSizeX = 50;
  modAPI::GridSizeY = 20;
  modAPI::GridOffsetX = 10;
  modAPI::GridOffsetY = 0;
  EXPECT_EQ(ToolDrag::SnapPointToGrid({34, 31}), (DoublePoint{10, 40}));
  modAPI::GridSizeY = 50;
  modAPI::GridOffsetX = 0;

  struct Case {
    DoublePoint p;
    const char* text;
  } cases[] = {{{-0.5, 12.7}, "X = -1  Y = 12"}, {{0, -0.0}, "X = 0  Y = 0"},
               {{-0.0001, 3.999}, "X = -1  Y = 3"}, {{1234567, -7}, "X = 1234567  Y = -7"}};
  for (const Case& c : cases) EXPECT_EQ(ToolDrag::PositionCaption(c.p), c.text);
}

TEST(ToolDrag, GripsGrowAboutTheirCentreAndTheNearestWins) {
  platform::Shape a, b, c;
  for (platform::Shape* s : {&a, &b, &c}) {
    s->setShape(platform::vbShapeSquare);
    s->Move(0, 0, 9, 9);
  }
  b.Move(4, 0);  // overlaps a
  c.Move(4, 0);  // the same place as b, later in the order
  platform::Shape* grips[] = {&a, &b, &c};
  // (7, 4) lies within the margins of all three; b's centre (8.5, 4.5) is nearest, c ties.
  EXPECT_EQ(ToolDrag::NearestGrip(grips, 7, 4), 1);
  EXPECT_EQ(ToolDrag::NearestGrip(grips, -6, 4), 0);  // a's 6-pixel margin
  EXPECT_EQ(ToolDrag::NearestGrip(grips, 30, 4), -1);

  EXPECT_TRUE(ToolDrag::IsGripSmall(a));
  ToolDrag::GrowGrip(a);
  EXPECT_EQ((std::array{a.Left(), a.Top(), a.Width(), a.Height()}),
            (std::array<float, 4>{-6, -6, 21, 21}));
  EXPECT_FALSE(ToolDrag::IsGripSmall(a));
  EXPECT_EQ(ToolDrag::GripHitMargin(a), 0);
  EXPECT_EQ(ToolDrag::NearestGrip(grips, -7, 4), -1);  // grown: no margin beyond its area
  ToolDrag::ShrinkGrip(a);
  EXPECT_EQ((std::array{a.Left(), a.Top(), a.Width(), a.Height()}),
            (std::array<float, 4>{0, 0, 9, 9}));
}

TEST(ToolDrag, AltAloneMeansExactlyAlt) {
  EXPECT_TRUE(ToolDrag::IsAltAlone(4));
  for (std::int16_t s : {0, 1, 2, 3, 5, 6, 7}) EXPECT_FALSE(ToolDrag::IsAltAlone(s)) << s;
  EXPECT_TRUE(ToolDrag::HasShift(5));
  EXPECT_TRUE(ToolDrag::HasCtrl(6));
  EXPECT_FALSE(ToolDrag::HasCtrl(5));
}
