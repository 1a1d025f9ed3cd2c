#include <gtest/gtest.h>

#include <cmath>

#include "MeasureFixture.h"
#include "core/modAPI_layout.h"

using modAPI::DoubleLine;
using modAPI::DoublePoint;
using modAPI::DoubleRect;

namespace {

constexpr double kPi = 3.14159265358979;
const double kCornerGap = std::sqrt(18.0);
const QString kDegree = QString(QChar(0x00B0));

DoublePoint Ray(DoublePoint from, double degrees, double length) {
  const double r = degrees * kPi / 180;
  return {from.X + std::cos(r) * length, from.Y - std::sin(r) * length};
}

DoubleRect Box(const ctlLabel& l) { return modAPI::FormRect(l); }

// The label's corner pixel nearest to the point (right and bottom pixels are Left + W - 1).
DoublePoint NearestCorner(const ctlLabel& l, DoublePoint p) {
  const double x0 = l.Left(), y0 = l.Top(), x1 = x0 + l.Width() - 1, y1 = y0 + l.Height() - 1;
  DoublePoint best{x0, y0};
  for (DoublePoint c : {DoublePoint{x0, y0}, DoublePoint{x1, y0}, DoublePoint{x0, y1},
                        DoublePoint{x1, y1}})
    if (std::hypot(c.X - p.X, c.Y - p.Y) < std::hypot(best.X - p.X, best.Y - p.Y)) best = c;
  return best;
}

bool Covers(const ctlLabel& l, const DoubleLine& s) {
  return MeasureValues::SegmentCrossesBox(s, Box(l));
}

const ctlLabel& ShownAngleLabel(const ctlMeasure& t) {
  EXPECT_NE(t.lblAngle1().Visible(), t.lblAngle2().Visible());
  return t.lblAngle1().Visible() ? t.lblAngle1() : t.lblAngle2();
}

}  // namespace

class MeasureLayout : public MeasureTest {
 protected:
  // A connected tool whose rays leave the junction J = (400, 300) at the given directions.
  void Rays(double alpha, double beta, double lengthA = 100, double lengthB = 100) {
    const DoublePoint a1 = Ray(j, alpha, lengthA), b1 = Ray(j, beta, lengthB);
    tool.setLineA({a1.X, a1.Y, j.X, j.Y});
    tool.setLineB({b1.X, b1.Y, j.X, j.Y});
  }
  const DoublePoint j{400, 300};
};

TEST_F(MeasureLayout, DefaultToolShowsTheSmallerAngleOnItsBisector) {
  const ctlLabel& angle = tool.lblAngle1();
  EXPECT_TRUE(angle.Visible());
  EXPECT_FALSE(tool.lblAngle2().Visible());
  EXPECT_EQ(angle.Caption(), "1\r\n137.66" + kDegree);
  EXPECT_EQ(tool.lblAngle2().Caption(), "1\r\n222.34" + kDegree);
  // Anchor 7: the bottom-left corner on the point about (26.4, -15.3) from the junction, the
  // label reaching right and up.
  EXPECT_EQ(angle.Alignment(), 0);
  EXPECT_NEAR(angle.Left(), 400 + 26.40702, 1e-3);
  EXPECT_NEAR(angle.Top() + kLabelHeight - 1, 300 - 15.26169, 1e-3);
  EXPECT_EQ((std::array{angle.Width(), angle.Height()}),
            (std::array<float, 2>{kLabelWidth, kLabelHeight}));
  // The angle mark is centred on the junction.
  EXPECT_TRUE(tool.shpCircle().Visible());
  EXPECT_EQ((std::array{tool.shpCircle().Left(), tool.shpCircle().Top()}),
            (std::array<float, 2>{370, 270}));
}

TEST_F(MeasureLayout, DefaultToolLengthLabels) {
  const ctlLabel& la = tool.lblLengthA();
  const ctlLabel& lb = tool.lblLengthB();
  EXPECT_EQ(la.Caption(), "1 a = 202.4\r\na:b = 1.613");
  EXPECT_EQ(lb.Caption(), "1 b = 125.5\r\nb:a = 0.6199");
  // Both segments fall to the right: each label goes left of and below its midpoint, the
  // side its segment does not pass, its top-right corner a diagonal gap from the midpoint.
  for (auto [label, centre] : {std::pair{&la, DoublePoint{384.5, 200.5}},
                               std::pair{&lb, DoublePoint{448.5, 339}}}) {
    EXPECT_TRUE(label->Visible());
    EXPECT_EQ(label->Alignment(), 1);
    EXPECT_NEAR(label->Left() + kLabelWidth - 1, centre.X - kCornerGap, 1e-3);
    EXPECT_NEAR(label->Top(), centre.Y + kCornerGap, 1e-3);
  }
  // In length mode 2 segment a is the unit.
  tool.LengthMode = 2;
  tool.PositionGrips();
  EXPECT_EQ(la.Caption(), "1 a = 1.0 m\r\na:b = 1.613");
  EXPECT_EQ(lb.Caption(), "1 b = 0.61992 m\r\nb:a = 0.6199");
}

TEST_F(MeasureLayout, AngleLabelsInAllFourQuadrants) {
  struct Case {
    double alpha, beta;  // ray directions of a and b from the junction, degrees
    double bisector;     // of the smaller angle, 140 degrees in every case
  } cases[] = {{100, -40, 30}, {-40, 100, 30},   {60, 200, 130},  {200, 60, 130},
               {150, 290, 220}, {290, 150, 220}, {230, 10, 300},  {10, 230, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alpha << " " << c.beta);
    Rays(c.alpha, c.beta);
    const ctlLabel& shown = ShownAngleLabel(tool);
    EXPECT_EQ(shown.Caption(), "1\r\n140.00" + kDegree);
    // Its corner nearest to the junction lies on the bisector on the angle mark's circle, and
    // the label reaches away from the junction over neither segment.
    const DoublePoint p = Ray(j, c.bisector, 30.5);
    const DoublePoint corner = NearestCorner(shown, j);
    EXPECT_NEAR(corner.X, p.X, 1e-3);
    EXPECT_NEAR(corner.Y, p.Y, 1e-3);
    const DoublePoint mid = modAPI::RectCenter(Box(shown));
    EXPECT_GT(std::hypot(mid.X - j.X, mid.Y - j.Y), 30.5);
    EXPECT_FALSE(Covers(shown, tool.LineA()));
    EXPECT_FALSE(Covers(shown, tool.LineB()));
  }
}

TEST_F(MeasureLayout, StraightAndZeroAnglesAndNarrowOnes) {
  // In one straight line both angles are pi: a to b is labelled.
  tool.setLineA({300, 300, 400, 300});
  tool.setLineB({500, 300, 400, 300});
  EXPECT_TRUE(tool.lblAngle2().Visible());
  EXPECT_FALSE(tool.lblAngle1().Visible());
  EXPECT_EQ(tool.lblAngle2().Caption(), "1\r\n180.00" + kDegree);
  // The same direction: a to b is no turn.
  Rays(30, 30, 100, 60);
  EXPECT_EQ(ShownAngleLabel(tool).Caption(), "1\r\n0.00" + kDegree);
  // A label that would lie over a segment moves out along the bisector until it is clear.
  for (double narrow : {0.0, 10.0, 40.0}) {
    SCOPED_TRACE(narrow);
    Rays(60, 60 + narrow);
    const ctlLabel& shown = ShownAngleLabel(tool);
    EXPECT_FALSE(Covers(shown, tool.LineA()));
    EXPECT_FALSE(Covers(shown, tool.LineB()));
  }
}

TEST_F(MeasureLayout, LengthLabelsBesideVerticalAndHorizontalSegments) {
  // a straight down into the junction (slope -1E308), b from the right: a's label to the left.
  tool.setLineA({400, 100, 400, 300});
  tool.setLineB({500, 300, 400, 300});
  const DoubleRect la = Box(tool.lblLengthA());
  EXPECT_NEAR(la.Right - 1, 400 - kCornerGap, 1e-3);
  EXPECT_NEAR(la.Top, 200 + kCornerGap, 1e-3);
  // b is horizontal (counts as rising) and lies below a's midpoint: its label right and below.
  const DoubleRect lb = Box(tool.lblLengthB());
  EXPECT_NEAR(lb.Left, 450 + kCornerGap, 1e-3);
  EXPECT_NEAR(lb.Top, 300 + kCornerGap, 1e-3);
  // b straight up into the junction (slope +1E308), right of a's midpoint: right and below.
  tool.setLineA({300, 300, 400, 300});
  tool.setLineB({400, 500, 400, 300});
  const DoubleRect lb2 = Box(tool.lblLengthB());
  EXPECT_NEAR(lb2.Left, 400 + kCornerGap, 1e-3);
  EXPECT_NEAR(lb2.Top, 400 + kCornerGap, 1e-3);
  for (const ctlLabel* l : {&tool.lblLengthA(), &tool.lblLengthB()}) {
    EXPECT_FALSE(Covers(*l, tool.LineA()));
    EXPECT_FALSE(Covers(*l, tool.LineB()));
  }
}

TEST(MeasureAnchors, ForLinesAndAngles) {
  struct LineCase {
    DoublePoint centre;
    double slope;
    DoublePoint other;
    std::int32_t anchor;
  } lines[] = {
      {{10, 0}, 2, {0, 0}, 8},    {{10, 0}, -2, {0, 0}, 7},  {{0, 0}, 2, {10, 0}, 6},
      {{0, 0}, -2, {10, 0}, 5},   {{0, 10}, 0.5, {0, 0}, 8}, {{0, 10}, -0.5, {0, 0}, 5},
      {{0, 0}, 0.5, {0, 10}, 6},  {{0, 0}, -0.5, {0, 10}, 7}, {{0, 0}, 0, {0, 0}, 8},
      {{0, 0}, 1, {5, 5}, 6},     {{0, 0}, -1E308, {5, 5}, 5}, {{5, 0}, 1E308, {0, 9}, 8},
  };
  for (const LineCase& c : lines)
    EXPECT_EQ(MeasureValues::LabelAnchorForLine(c.centre, c.slope, c.other), c.anchor)
        << c.centre.X << "," << c.centre.Y << " slope " << c.slope;
  struct AngleCase {
    double direction;
    std::int32_t anchor;
  } angles[] = {{0, 5},          {kPi / 2, 5}, {kPi / 2 + 1e-9, 8}, {kPi, 8},
                {kPi + 1e-9, 7}, {4.7, 7}, {5, 6}, {2 * kPi, 6},
                {2 * kPi + 1, 5}, {-0.1, 0}};
  for (const AngleCase& c : angles)
    EXPECT_EQ(MeasureValues::LabelAnchorForAngle(c.direction), c.anchor) << c.direction;
}

TEST_F(MeasureLayout, FreeSegmentsShowBothAnglesInOneLabel) {
  tool.setConnected(false);
  tool.CenterToScreen(false, 0, true);
  const ctlLabel& angle = tool.lblAngle1();
  EXPECT_TRUE(angle.Visible());
  EXPECT_FALSE(tool.lblAngle2().Visible());
  EXPECT_FALSE(tool.shpCircle().Visible());
  EXPECT_EQ(angle.Caption(), "1\r\n140.73" + kDegree + " (219.27" + kDegree + ")");
  // Centred halfway between the midpoints (384.5, 200.5) and (453.5, 339).
  EXPECT_EQ(angle.Alignment(), 2);
  EXPECT_NEAR(angle.Left(), 419 - kLabelWidth / 2, 1e-3);
  EXPECT_NEAR(angle.Top(), 269.75 - kLabelHeight / 2, 1e-3);
}

TEST_F(MeasureLayout, LabelFlagsAndEditMode) {
  tool.setLabelsAngleVisible(false);
  EXPECT_FALSE(tool.lblAngle1().Visible());
  EXPECT_FALSE(tool.lblAngle2().Visible());
  EXPECT_FALSE(tool.shpCircle().Visible());
  EXPECT_TRUE(tool.lblLengthA().Visible());
  tool.setLabelsAngleVisible(true);
  tool.setLabelsLengthVisible(false);
  EXPECT_FALSE(tool.lblLengthA().Visible());
  EXPECT_FALSE(tool.lblLengthB().Visible());
  EXPECT_TRUE(tool.lblAngle1().Visible());
  tool.setLabelsLengthVisible(true);
  tool.setEditMode(false);
  for (const ctlLabel* l : {&tool.lblLengthA(), &tool.lblLengthB(), &tool.lblAngle1(),
                            &tool.lblAngle2()})
    EXPECT_FALSE(l->Visible());
  EXPECT_FALSE(tool.shpCircle().Visible());
}

TEST_F(MeasureLayout, PositionReadOutStandsBesideTheDraggedGrip) {
  tool.UserControl_MouseDown(1, 0, 400, 300);
  tool.UserControl_MouseMove(1, 0, 430, 320);
  const ctlLabel& info = tool.lblInfo();
  EXPECT_TRUE(info.Visible());
  EXPECT_EQ(info.Caption(), "X = 430  Y = 320");
  // Left of the grown grip's centre (430.5, 320.5), right-aligned, 12 pixels before it.
  EXPECT_EQ(info.Alignment(), 1);
  EXPECT_EQ(info.Left(), std::floor(430.5 - kLabelWidth - 12));
  EXPECT_EQ(info.Top(), std::floor(320.5 - kLabelHeight / 2.0));
}
