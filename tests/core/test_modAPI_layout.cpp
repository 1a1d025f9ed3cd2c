#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/modAPI_layout.h"
#include "core/modMain_labels.h"
#include "platform/DeviceContext.h"
#include "platform/Windowless.h"

using modAPI::DoublePoint;

namespace {

// A grip of the given size at (100, 100).
struct Grip : platform::Shape {
  Grip(float w, float h) { Move(100, 100, w, h); }
};

// A label as the placement procedures see it.
struct FakeLabel {
  float left = 0, top = 0, width = 30, height = 10;
  std::int32_t textWidth = 30, textHeight = 10, alignment = -1;
  float Left() const { return left; }
  float Top() const { return top; }
  float Width() const { return width; }
  float Height() const { return height; }
  std::int32_t TextWidth() const { return textWidth; }
  std::int32_t TextHeight() const { return textHeight; }
  void setAlignment(std::int32_t a) { alignment = a; }
  void Move(float l, float t) {
    left = l;
    top = t;
  }
};

}  // namespace

TEST(PlaceControl, AnchorCodesPutTheGivenPixelOnThePoint) {
  struct Case {
    std::int32_t anchor;
    float w, h;
    DoublePoint p;
    float left, top;
  };
  const std::array<Case, 14> cases{{
      {0, 9, 9, {10.5, 10.5}, 7, 7},   // Round(10.5 - 4) = Round(6.5) = 7 (away from zero)
      {0, 9, 9, {-1.5, -1.5}, -6, -6},  // Round(-5.5) = -6
      {0, 9, 9, {10, 10}, 6, 6},
      {1, 9, 9, {10.7, 3.2}, 6, 3},    // Int(6.2), Int(3.2)
      {2, 9, 9, {10, 10}, 5, 2},       // Int(5.5), Int(2)
      {3, 9, 9, {10, 10}, 2, 5},
      {4, 9, 9, {10.7, 10}, 10, 5},
      {5, 9, 9, {10, 10}, 2, 10},
      {6, 5, 5, {10, 10}, 6, 6},       // the shape covers pixels 6 to 10
      {7, 9, 9, {10, 10}, 10, 2},
      {8, 9, 9, {10.7, 3.2}, 10, 3},
      {8, 9, 9, {-0.5, -0.5}, -1, -1},  // floor, not truncation
      {9, 9, 9, {10, 10}, 100, 100},    // unknown codes leave it in place
      {-1, 9, 9, {10, 10}, 100, 100},
  }};
  for (const Case& c : cases) {
    Grip s(c.w, c.h);
    modAPI::PlaceControl(s, c.p, c.anchor);
    EXPECT_EQ(s.Left(), c.left) << "anchor " << c.anchor << " at " << c.p.X;
    EXPECT_EQ(s.Top(), c.top) << "anchor " << c.anchor << " at " << c.p.Y;
    EXPECT_EQ(s.Width(), c.w);
  }
}

TEST(PlaceObject, GapsOfSixAndTheSquareRootOfEighteen) {
  const double r18 = std::sqrt(18.0);
  struct Case {
    std::int32_t anchor;
    bool gap;
    double left, top;
  };
  // A 30 x 10 label at (20, 20).
  const std::array<Case, 12> cases{{
      {0, true, 5, 15},  // the centre ignores the gap
      {1, true, 5, 26},
      {2, true, 5, 20 - 10 + 1 - 6},
      {3, true, 20 - 30 + 1 - 6, 15},
      {4, true, 26, 15},
      {5, true, 20 - 30 + 1 - r18, 20 + r18},
      {6, true, 20 - 30 + 1 - r18, 20 - 10 + 1 - r18},
      {7, true, 20 + r18, 20 - 10 + 1 - r18},
      {8, true, 20 + r18, 20 + r18},
      {8, false, 20, 20},
      {3, false, -9, 15},
      {12, true, 0, 0},
  }};
  for (const Case& c : cases) {
    FakeLabel l;
    modAPI::PlaceObject(l, DoublePoint{20, 20}, c.anchor, c.gap);
    EXPECT_FLOAT_EQ(l.left, static_cast<float>(c.left)) << c.anchor;
    EXPECT_FLOAT_EQ(l.top, static_cast<float>(c.top)) << c.anchor;
  }
  FakeLabel odd;
  odd.width = 31;
  modAPI::PlaceObject(odd, DoublePoint{20.25, 0}, 0, false);
  EXPECT_FLOAT_EQ(odd.left, 5.25f);  // unrounded: 20.25 - Int(15.5)
}

TEST(PlaceLabel, AlignsByAnchorAndPutsTheTextBottomOnThePoint) {
  const std::array<std::int32_t, 9> alignment{2, 2, 2, 1, 0, 1, 1, 0, 0};
  for (std::int32_t anchor = 0; anchor <= 8; ++anchor) {
    FakeLabel l;
    modMain::PlaceLabel(l, DoublePoint{50, 50}, anchor, false);
    EXPECT_EQ(l.alignment, alignment[static_cast<std::size_t>(anchor)]) << anchor;
  }
  FakeLabel keep;
  keep.alignment = 7;
  modMain::PlaceLabel(keep, DoublePoint{50, 50}, 10, false);
  EXPECT_EQ(keep.alignment, 7);

  FakeLabel tall, plain;
  tall.height = plain.height = 20;
  tall.textHeight = 14;
  DoublePoint p{50, 50};
  modMain::PlaceLabel(tall, p, 2, true);
  modAPI::PlaceObject(plain, p, 2, true);
  EXPECT_FLOAT_EQ(tall.top, plain.top + 6);
  EXPECT_EQ(p.Y, 50);  // the caller's point is not changed
}

TEST(PlaceLabelBeside, StaysInsideTheAreaAndFlipsWhenTheTextWouldLeaveIt) {
  struct Case {
    DoublePoint p;
    float left, top;
    std::int32_t alignment;
  };
  // A 40 x 20 label with a 30 x 14 text in a 200 x 100 area.
  const std::array<Case, 6> cases{{
      {{100, 50}, 48, 40, 1},     // 12 pixels left of the point, right-aligned
      {{5, 50}, 17, 40, 0},       // does not fit on the left: flips to x + 12, left-aligned
      {{100, 98}, 48, 86, 1},     // near the bottom: the text ends at the area's bottom
      {{100, 3}, 48, 0, 1},       // a negative top is clamped to 0
      {{250, 50}, 160, 40, 1},    // beyond the right edge: pulled back inside
      {{100.7, 50.9}, 48, 40, 1}, // whole pixels, rounded down
  }};
  for (const Case& c : cases) {
    FakeLabel l;
    l.width = 40;
    l.height = 20;
    l.textWidth = 30;
    l.textHeight = 14;
    modMain::PlaceLabelBeside(l, c.p, 200, 100);
    EXPECT_EQ(l.left, c.left) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(l.top, c.top) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(l.alignment, c.alignment) << c.p.X << "," << c.p.Y;
  }
  FakeLabel edge;  // flipped from a point left of the area: clamped to 0
  edge.width = 40;
  modMain::PlaceLabelBeside(edge, DoublePoint{-20, 50}, 200, 100);
  EXPECT_EQ(edge.left, 0);
}

TEST(HitTestShape, RoundAndSquareGrips) {
  struct Case {
    std::int16_t kind;
    double x, y, margin;
    bool hit;
  };
  // A 9 x 9 grip at (0, 0); the circle's centre counts as (4, 4).
  const std::array<Case, 13> cases{{
      {platform::vbShapeCircle, 8, 4, 0, true},    // distance 4 < 4.5
      {platform::vbShapeCircle, 9, 4, 0, false},
      {platform::vbShapeCircle, 0, 0, 0, false},   // distance 5.66
      {platform::vbShapeOval, 4, 8.4, 0, true},
      {platform::vbShapeRectangle, 8.99, 0, 0, true},
      {platform::vbShapeRectangle, 9, 0, 0, false},
      {platform::vbShapeRectangle, 0, 0, 0, true},
      {platform::vbShapeRoundedRectangle, -0.01, 0, 0, false},
      {platform::vbShapeCircle, 4 + 7.49, 4, 3, true},  // radius 4.5 + 3 = 7.5, exclusive
      {platform::vbShapeCircle, 4 + 7.5, 4, 3, false},
      {platform::vbShapeRectangle, -3, -3, 3, true},
      {platform::vbShapeRectangle, 12, 0, 3, false},
      {platform::vbShapeRectangle, 11.9, 11.9, 3, true},
  }};
  for (const Case& c : cases) {
    platform::Shape s;
    s.setShape(c.kind);
    s.Move(0, 0, 9, 9);
    const bool hit = c.margin == 0 ? modAPI::HitTestShape(s, c.x, c.y)
                                   : modAPI::HitTestShapeNear(s, c.x, c.y, c.margin);
    EXPECT_EQ(hit, c.hit) << "kind " << c.kind << " at " << c.x << "," << c.y << " margin " << c.margin;
  }
  // An oval is tested as a circle of its width: height plays no part.
  platform::Shape oval;
  oval.setShape(platform::vbShapeOval);
  oval.Move(0, 0, 20, 4);
  EXPECT_TRUE(modAPI::HitTestShape(oval, 10, 11));
}

TEST(ControlRect, RightAndBottomAreLeftPlusWidthAndTopPlusHeight) {
  Grip s(9, 5);
  const modAPI::DoubleRect r = modAPI::ControlRect(s);
  EXPECT_EQ(r.Right, 109);
  EXPECT_EQ(r.Bottom, 105);
  FakeLabel l;
  l.left = 3;
  EXPECT_EQ(modAPI::FormRect(l).Right, 33);
}

TEST(SetLine, RoundsHalvesAwayFromZeroAndMakesDots) {
  platform::Line line;
  modAPI::SetLine(line, 1.5, -2.5, 3.49, 4.5);
  EXPECT_EQ((std::array{line.X1(), line.Y1(), line.X2(), line.Y2()}), (std::array{2.f, -3.f, 3.f, 5.f}));
  modAPI::SetLineDot(line, DoublePoint{3.5, 2.5});
  EXPECT_EQ((std::array{line.X1(), line.Y1(), line.X2(), line.Y2()}), (std::array{4.f, 3.f, 5.f, 3.f}));
  // Drawn, the dot is one pixel.
  platform::WindowlessContainer scene;
  line.setBorderColor(0);
  scene.Add(line);
  platform::Image img(8, 8, 0xFFFFFF);
  platform::DeviceContext dc(img);
  scene.Paint(dc);
  EXPECT_EQ(img.Pixel(4, 3), 0u);
  EXPECT_EQ(img.Pixel(5, 3), 0xFFFFFFu);
}

TEST(DrawLine, RoundsEndsAwayFromZeroAndLeavesOutTheLastPixel) {
  platform::Image img(10, 4, 0xFFFFFF);
  platform::DeviceContext dc(img);
  dc.SetPen(platform::PS_SOLID, 1, 0);
  modAPI::DrawLine(dc, DoublePoint{0.5, 1.5}, DoublePoint{4.5, 1.5});  // (1, 2) to (5, 2)
  EXPECT_EQ(img.Pixel(0, 2), 0xFFFFFFu);
  EXPECT_EQ(img.Pixel(1, 2), 0u);
  EXPECT_EQ(img.Pixel(4, 2), 0u);
  EXPECT_EQ(img.Pixel(5, 2), 0xFFFFFFu);
}
