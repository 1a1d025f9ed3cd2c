#include <gtest/gtest.h>

#include <cmath>

#include "core/modAPI_geometry.h"

using namespace modAPI;

namespace {

struct SegmentCase {
  double x1, y1, x2, y2, expected;
};

}  // namespace

TEST(Geometry, AngleInEveryQuadrantAndOnTheAxes) {
  const SegmentCase cases[] = {
      {0, 0, 10, 0, 0},                 // right
      {0, 0, 0, -10, Pi / 2},           // up on the screen
      {0, 0, -10, 0, Pi},               // left
      {0, 0, 0, 10, 3 * Pi / 2},        // down
      {0, 0, 10, -10, Pi / 4},          // up and right
      {0, 0, -10, -10, 3 * Pi / 4},     // up and left
      {0, 0, -10, 10, 5 * Pi / 4},      // down and left
      {0, 0, 10, 10, 2 * Pi - Pi / 4},  // down and right
      {5, 5, 5, 5, 0},                  // equal points
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Angle(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-12)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_GE(Angle(c.x1, c.y1, c.x2, c.y2), 0);
    EXPECT_LT(Angle(c.x1, c.y1, c.x2, c.y2), TwoPi);
  }
  // The axis directions are the program's own constants, not the full-precision values.
  EXPECT_EQ(Angle(0, 0, 0, -1), 1.570796326794895);
  EXPECT_EQ(Angle(0, 0, 0, 1), 4.712388980384685);
  EXPECT_EQ(Angle(0, 0, -1, 0), 3.14159265358979);
}

TEST(Geometry, AcuteAngle) {
  EXPECT_EQ(AcuteAngle(0, 0, 0, 7), Pi / 2);
  EXPECT_EQ(AcuteAngle(0, 0, 0, 0), 0);
  EXPECT_NEAR(AcuteAngle(0, 0, -5, 5), Pi / 4, 1e-15);
  EXPECT_NEAR(AcuteAngle(0, 0, 5, -5), Pi / 4, 1e-15);
}

TEST(Geometry, SlopeIsInfiniteWhenVertical) {
  const SegmentCase cases[] = {
      {0, 0, 0, -5, 1E308},  // straight up
      {0, 0, 0, 5, -1E308},  // straight down
      {3, 3, 3, 3, 1E308},   // equal points
      {0, 0, 10, -10, 1},    // rising on the screen
      {0, 0, 10, 5, -0.5},
  };
  for (const auto& c : cases) EXPECT_EQ(Slope(c.x1, c.y1, c.x2, c.y2), c.expected);
  EXPECT_EQ(LineSlope(DoubleLine{0, 0, 0, 5}), -1E308);
}

TEST(Geometry, InfiniteAndSafeDivide) {
  EXPECT_TRUE(IsInfinite(1E308));
  EXPECT_TRUE(IsInfinite(-1E308));
  EXPECT_TRUE(IsInfinite(HUGE_VAL));
  EXPECT_FALSE(IsInfinite(9.9E307));
  EXPECT_EQ(SafeDivide(5, 0), 1E308);
  EXPECT_EQ(SafeDivide(-5, 0), -1E308);
  EXPECT_EQ(SafeDivide(0, 0), 0);
  EXPECT_EQ(SafeDivide(6, -3), -2);
}

TEST(Geometry, PointLineDistanceIsPositiveOnTheClockwiseSide) {
  EXPECT_NEAR(PointLineDistance(0, 0, 10, 0, 5, 3), 3, 1e-12);
  EXPECT_NEAR(PointLineDistance(0, 0, 10, 0, 5, -3), -3, 1e-12);
  EXPECT_NEAR(PointLineDistance(0, 0, 10, 0, 7, 0), 0, 1e-12);
  EXPECT_EQ(PointLineDistance(2, 2, 10, 0, 2, 2), 0);  // at P1
  // An upward line: its right side on the screen is +x.
  EXPECT_NEAR(PointLineDistance(0, 0, 0, -10, 4, -5), 4, 1e-12);
}

TEST(Geometry, RotationTurnsCounterClockwiseOnTheScreen) {
  const DoublePoint p = RotatePoint(0, 0, 10, 0, Pi / 2);
  EXPECT_NEAR(p.X, 0, 1e-9);
  EXPECT_NEAR(p.Y, -10, 1e-9);  // right of the centre ends above it

  DoubleLine line{0, 0, 10, 0};
  RotateLine(line, Pi / 2);  // about its midpoint (5, 0)
  EXPECT_NEAR(line.X1, 5, 1e-9);
  EXPECT_NEAR(line.Y1, 5, 1e-9);
  EXPECT_NEAR(line.X2, 5, 1e-9);
  EXPECT_NEAR(line.Y2, -5, 1e-9);
  EXPECT_NEAR(LineLength(line), 10, 1e-9);
  EXPECT_NEAR(LineAngle(line), Pi / 2, 1e-9);
}

TEST(Geometry, PointInRectIsHalfOpen) {
  const DoubleRect r{0, 0, 10, 10};
  EXPECT_TRUE(PointInRect(r, 0, 0));
  EXPECT_TRUE(PointInRect(r, 9.999, 9.999));
  EXPECT_FALSE(PointInRect(r, 10, 5));
  EXPECT_FALSE(PointInRect(r, 5, 10));
  EXPECT_FALSE(PointInRect(r, -0.001, 5));
}

TEST(Geometry, RectMeasures) {
  EXPECT_EQ(RectRatio(DoubleRect{0, 0, 20, 10}, false), 2);
  EXPECT_EQ(RectRatio(DoubleRect{0, 0, 20, 10}, true), 0.5);
  EXPECT_EQ(RectRatio(DoubleRect{20, 10, 0, 0}, false), 2);  // reversed edges
  EXPECT_EQ(RectRatio(DoubleRect{0, 5, 20, 5}, false), 1E308);
  EXPECT_EQ(RectRatio(DoubleRect{0, 5, 20, 5}, true), 0);
  EXPECT_EQ(RectWidth(DoubleRect{10, 0, 4, 0}), 6);
  EXPECT_EQ(RectHeight(DoubleRect{0, 10, 0, 4}), 6);
  EXPECT_EQ(RectCenter(DoubleRect{0, 0, 10, 20}), (DoublePoint{5, 10}));
}

TEST(Geometry, CenterRectKeepsSignedSize) {
  DoubleRect r{0, 0, 10, 20};
  CenterRect(r, MakePoint(100, 100));
  EXPECT_EQ(r, (DoubleRect{95, 90, 105, 110}));

  DoubleRect reversed{10, 20, 0, 0};  // Right < Left, Bottom < Top
  CenterRect(reversed, MakePoint(0, 0));
  EXPECT_EQ(reversed, (DoubleRect{5, 10, -5, -10}));
}

TEST(Geometry, OffsetAndInterpolate) {
  DoubleLine line{1, 2, 3, 4};
  OffsetLine(line, 10, 20);
  EXPECT_EQ(line, (DoubleLine{11, 22, 13, 24}));
  DoubleRect rect{1, 2, 3, 4};
  OffsetLine(rect, -1, -2);
  EXPECT_EQ(rect, (DoubleRect{0, 0, 2, 2}));

  EXPECT_EQ(Interpolate(MakePoint(0, 0), MakePoint(10, 20), 0.5), (DoublePoint{5, 10}));
  EXPECT_EQ(Interpolate(MakePoint(0, 0), MakePoint(10, 20), 1.5), (DoublePoint{15, 30}));
  EXPECT_EQ(PointOnLine(DoubleLine{0, 0, 10, 20}, -1), (DoublePoint{-10, -20}));
}

TEST(Geometry, EqualsHasNoTolerance) {
  const DoubleRect a{1, 2, 3, 4};
  DoubleRect b = a;
  EXPECT_TRUE(RectEquals(a, b));
  b.Bottom += 1E-12;
  EXPECT_FALSE(RectEquals(a, b));
  DoubleLine l{1, 2, 3, 4};
  EXPECT_TRUE(LineEquals(l, l));
  DoubleLine m = l;
  m.X1 = std::nextafter(m.X1, 2.0);
  EXPECT_FALSE(LineEquals(l, m));
}
