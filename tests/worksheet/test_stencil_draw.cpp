#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "CatalogueFixture.h"
#include "core/Rounding.h"
#include "core/modAPI_ellipse.h"
#include "core/modAPI_format.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/Windowless.h"
#include "worksheet/StencilDrawList.h"
#include "worksheet/ctlRatioGrid.h"

using modAPI::Pi;
using platform::POINTAPI;
using Kind = StencilDrawList::Kind;

namespace {

constexpr int Halves = 1, SectionSimple = 4, SpiralLeft = 7, EllipseSmall = 12,
              EllipseMultiple = 14;

class DrawListTest : public CatalogueTest {
 protected:
  // One slot showing `pattern` in `rect`, solid one pixel wide unless told otherwise.
  const StencilDrawList& Draw(int pattern, modAPI::DoubleRect rect, double angle = 0,
                              std::int32_t lineWidth = 2, double preRotation = 0,
                              bool rotate = true) {
    slotList = PatternSlots{};
    slotList[0].Pattern = pattern;
    slotList[0].PreRotation = preRotation;
    StencilPicture p;
    p.RectBound = rect;
    p.RotationAngle = angle;
    p.Color = 0x0000FF;
    p.LineWidth = lineWidth;
    p.Patterns = slotList;
    p.Rotate = rotate;
    BuildStencilDrawList(p, list);
    return list;
  }
  static std::vector<POINTAPI> PointsOf(const StencilDrawList& l, std::size_t item) {
    const auto span = l.Points(l.Items().at(item));
    return {span.begin(), span.end()};
  }
  static std::vector<POINTAPI> Pts(std::initializer_list<std::pair<int, int>> xy) {
    std::vector<POINTAPI> out;
    for (const auto& [x, y] : xy) out.push_back(POINTAPI{x, y});
    return out;
  }

  PatternSlots slotList;
  StencilDrawList list;
};

}  // namespace

TEST_F(DrawListTest, HalvesInAKnownRectangle) {
  const auto& l = Draw(Halves, {100, 50, 300, 150});
  EXPECT_EQ(l.pen, (platform::Pen{platform::PS_SOLID, 1, 0x0000FF}));
  ASSERT_EQ(l.Items().size(), 6u);
  const std::vector<std::vector<POINTAPI>> want = {
      Pts({{100, 50}, {300, 50}}),   Pts({{300, 50}, {300, 150}}),
      Pts({{300, 150}, {100, 150}}), Pts({{100, 150}, {100, 50}}),
      Pts({{200, 50}, {200, 150}}),  Pts({{100, 100}, {300, 100}}),
  };
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(l.Items()[i].kind, Kind::Line);
    EXPECT_EQ(PointsOf(l, i), want[i]) << i;
  }

  // A quarter turn about (200, 100): the vertical middle line lies across.
  Draw(Halves, {100, 50, 300, 150}, Pi / 2);
  EXPECT_EQ(PointsOf(list, 4), Pts({{150, 100}, {250, 100}}));
  EXPECT_EQ(PointsOf(list, 5), Pts({{200, 200}, {200, 0}}));
}

TEST_F(DrawListTest, PenFollowsTheLineStyle) {
  const std::pair<int, platform::Pen> styles[] = {
      {0, {platform::PS_DOT, 1, 0x0000FF}},
      {1, {platform::PS_DASH, 1, 0x0000FF}},
      {2, {platform::PS_SOLID, 1, 0x0000FF}},
      {3, {platform::PS_SOLID, 2, 0x0000FF}},
      {4, {platform::PS_SOLID, 3, 0x0000FF}},
  };
  for (const auto& [width, pen] : styles) EXPECT_EQ(Draw(Halves, {0, 0, 9, 9}, 0, width).pen, pen);
}

TEST_F(DrawListTest, SpiralDottedIsOnePolylineAndSolidIs177Lines) {
  for (const int style : {0, 1}) {
    const auto& l = Draw(SpiralLeft, {0, 0, 999, 999}, 0.3, style);
    ASSERT_EQ(l.Items().size(), 1u) << style;
    EXPECT_EQ(l.Items()[0].kind, Kind::Polyline);
    EXPECT_LE(l.Items()[0].count, 178u);
    EXPECT_GT(l.Items()[0].count, 150u);
  }
  Draw(SpiralLeft, {0, 0, 999, 999}, 0, 0);
  // Starts at the middle of the left edge: 499.5 rounds to the even 500.
  EXPECT_EQ(PointsOf(list, 0).front(), (POINTAPI{0, 500}));

  const auto& solid = Draw(SpiralLeft, {0, 0, 999, 999}, 0.3, 2);
  ASSERT_EQ(solid.Items().size(), 177u);
  for (const auto& item : solid.Items()) EXPECT_EQ(item.kind, Kind::Line);

  // In a small stencil many rounded points coincide: fewer points, none repeated after the
  // first segment (which opens the path with both its ends, equal or not).
  const auto small = PointsOf(Draw(SpiralLeft, {10, 10, 40, 40}, 0, 0), 0);
  EXPECT_EQ(list.Items().size(), 1u);
  EXPECT_LT(small.size(), 100u);
  for (std::size_t i = 2; i < small.size(); ++i) EXPECT_NE(small[i], small[i - 1]) << i;
}

TEST_F(DrawListTest, ABrokenChainGivesOnePolylinePerUnbrokenRun) {
  // "Halves" treated as one chain: the boundary runs on, the two middle lines break it.
  modAPI::PatternCatalogue[Halves].Continuous = true;
  const auto& l = Draw(Halves, {100, 50, 300, 150}, 0, 0);
  ASSERT_EQ(l.Items().size(), 3u);
  for (const auto& item : l.Items()) EXPECT_EQ(item.kind, Kind::Polyline);
  EXPECT_EQ(PointsOf(l, 0), Pts({{100, 50}, {300, 50}, {300, 150}, {100, 150}, {100, 50}}));
  EXPECT_EQ(PointsOf(l, 1), Pts({{200, 50}, {200, 150}}));
  EXPECT_EQ(PointsOf(l, 2), Pts({{100, 100}, {300, 100}}));

  // Solid, the same entry is drawn line by line.
  EXPECT_EQ(Draw(Halves, {100, 50, 300, 150}, 0, 2).Items().size(), 6u);

  // Collapsed to one point, the first segment still opens a path of two equal points and
  // the next ones add nothing.
  const auto& dot = Draw(SpiralLeft, {7, 7, 7, 7}, 0, 0);
  ASSERT_EQ(dot.Items().size(), 1u);
  EXPECT_EQ(PointsOf(dot, 0), Pts({{7, 7}, {7, 7}}));
}

TEST_F(DrawListTest, EllipsesAreThirteenPointBeziersStretchedWithTheRectangle) {
  const auto& l = Draw(EllipseMultiple, {0, 0, 400, 200});
  ASSERT_EQ(l.Items().size(), 6u);
  for (const auto& item : l.Items()) {
    EXPECT_EQ(item.kind, Kind::Bezier);
    EXPECT_EQ(item.count, 13u);
  }
  const auto outer = PointsOf(l, 0);
  EXPECT_EQ(outer[0], (POINTAPI{200, 0}));    // top
  EXPECT_EQ(outer[3], (POINTAPI{400, 100}));  // right: x radius twice the y radius
  EXPECT_EQ(outer[6], (POINTAPI{200, 200}));
  EXPECT_EQ(outer[12], outer[0]);
}

TEST_F(DrawListTest, NothingTurnsDuringTheDemonstration) {
  for (const int pattern : {Halves, EllipseSmall}) {
    const std::vector<POINTAPI> flat = [&] {
      Draw(pattern, {100, 50, 300, 150});
      std::vector<POINTAPI> all;
      for (std::size_t i = 0; i < list.Items().size(); ++i)
        for (const POINTAPI& p : PointsOf(list, i)) all.push_back(p);
      return all;
    }();
    Draw(pattern, {100, 50, 300, 150}, 1.0, 2, 0, false);
    std::vector<POINTAPI> unturned;
    for (std::size_t i = 0; i < list.Items().size(); ++i)
      for (const POINTAPI& p : PointsOf(list, i)) unturned.push_back(p);
    EXPECT_EQ(unturned, flat) << pattern;
  }

  // The tool asks for the unturned drawing while the preview or the demonstration runs.
  platform::WindowlessContainer scene;
  ctlRatioGrid tool;
  scene.Add(tool);
  tool.Move(0, 0, 640, 480);
  tool.SetDefaultProperties();
  tool.setRectBound({100, 50, 300, 150});
  tool.setRotationAngle(1.0);
  EXPECT_TRUE(tool.Picture().Rotate);
  tool.setPreviewMouseAction(true);
  EXPECT_FALSE(tool.Picture().Rotate);
  tool.setPreviewMouseAction(false);
  tool.tmrAction().setEnabled(true);
  EXPECT_FALSE(tool.Picture().Rotate);
  tool.tmrAction().setEnabled(false);
}

TEST_F(DrawListTest, PreRotationTurnsInsideTheUnitSquareBeforeStretching) {
  // The vertical at 1 - r turned a quarter: the horizontal at y = r, stretched to the height.
  const auto& l = Draw(SectionSimple, {0, 0, 400, 200}, 0, 2, Pi / 2);
  ASSERT_EQ(l.Items().size(), 6u);
  const int y = static_cast<int>(std::lround(r * 200));
  EXPECT_EQ(PointsOf(l, 4), Pts({{0, y}, {400, y}}));
}

TEST_F(DrawListTest, NothingIsDrawnWithoutACatalogueOrAPattern) {
  modAPI::PatternCatalogueReady = false;
  EXPECT_TRUE(Draw(Halves, {0, 0, 99, 99}).Empty());
  modAPI::PatternCatalogueReady = true;
  EXPECT_TRUE(Draw(-1, {0, 0, 99, 99}).Empty());
  EXPECT_TRUE(Draw(19, {0, 0, 99, 99}).Empty());  // past the table: skipped, not read

  // Left = Right collapses every line onto one column.
  const auto& flat = Draw(Halves, {50, 0, 50, 99}, 0);
  for (std::size_t i = 0; i < flat.Items().size(); ++i)
    for (const POINTAPI& p : PointsOf(flat, i)) EXPECT_EQ(p.x, 50);
}

TEST_F(DrawListTest, SlotsDrawInOrderEachWithItsOwnPattern) {
  slotList = PatternSlots{};
  slotList[1].Pattern = EllipseSmall;
  slotList[3].Pattern = Halves;
  StencilPicture p;
  p.RectBound = {0, 0, 99, 99};
  p.LineWidth = 2;
  p.Patterns = slotList;
  BuildStencilDrawList(p, list);
  ASSERT_EQ(list.Items().size(), 8u);
  EXPECT_EQ(list.Items()[0].kind, Kind::Bezier);
  EXPECT_EQ(list.Items()[2].kind, Kind::Line);
}

// --- pixels ---

TEST_F(DrawListTest, RasterisedStencilCornersAndADottedRun) {
  constexpr std::uint32_t white = 0xFFFFFF, red = 0x0000FF;
  platform::Image image(80, 60, white);
  platform::DeviceContext dc(image);
  platform::WindowlessContainer scene;
  ctlRatioGrid tool;
  scene.Add(tool);
  tool.Move(0, 0, 80, 60);
  tool.setEditMode(false);  // grips hidden: only the patterns
  PatternSlots boundary;
  boundary[0].Pattern = 0;
  tool.setPatternList(boundary);
  tool.setColor(red);
  tool.setLineWidth(2);
  tool.setRectBound({10, 10, 50, 30});
  scene.Paint(dc);
  for (const auto& [x, y] : {std::pair{10, 10}, {50, 10}, {50, 30}, {10, 30}, {30, 10}, {50, 20}})
    EXPECT_EQ(image.Pixel(x, y), red) << x << "," << y;
  EXPECT_EQ(image.Pixel(30, 20), white);
  EXPECT_EQ(image.Pixel(51, 10), white);
  EXPECT_EQ(image.Pixel(9, 30), white);

  // Dotted: the top edge alternates runs of set and clear pixels.
  image.Fill(white);
  tool.setLineWidth(0);
  scene.Paint(dc);
  std::string run;
  for (int x = 10; x < 22; ++x) run += image.Pixel(x, 10) == red ? '#' : '.';
  EXPECT_EQ(run, "###...###...");
}

// --- against the drawing written out step by step, for random stencils ---

namespace {

struct Reference {
  std::vector<std::vector<POINTAPI>> items;
};

// Every line and ellipse mapped with RotatePoint and rounded as a line is drawn (halves away
// from zero) or as a polyline point (halves to even), one segment at a time.
Reference ReferenceDrawing(const StencilPicture& in) {
  Reference out;
  const auto& rb = in.RectBound;
  const modAPI::DoublePoint c = modAPI::RectCenter(rb);
  const double w = rb.Right - rb.Left, h = rb.Bottom - rb.Top;
  std::vector<POINTAPI> path;
  auto flush = [&] {
    if (!path.empty()) out.items.push_back(path);
    path.clear();
  };
  for (const PatternSetting& slot : in.Patterns) {
    if (slot.Pattern < 0) continue;
    const modAPI::PatternDef& e = modAPI::PatternCatalogue[static_cast<std::size_t>(slot.Pattern)];
    for (std::size_t j = 1; j < e.Lines.size(); ++j) {
      const auto& l = e.Lines[j];
      modAPI::DoublePoint p1 = modAPI::RotatePoint(0.5, 0.5, l.X1, l.Y1, slot.PreRotation);
      modAPI::DoublePoint p2 = modAPI::RotatePoint(0.5, 0.5, l.X2, l.Y2, slot.PreRotation);
      p1 = {p1.X * w + rb.Left, p1.Y * h + rb.Top};
      p2 = {p2.X * w + rb.Left, p2.Y * h + rb.Top};
      if (in.Rotate) {
        p1 = modAPI::RotatePoint(c.X, c.Y, p1.X, p1.Y, in.RotationAngle);
        p2 = modAPI::RotatePoint(c.X, c.Y, p2.X, p2.Y, in.RotationAngle);
      }
      if (e.Continuous && in.LineWidth <= 1) {
        const POINTAPI q1{vb::CLng(p1.X), vb::CLng(p1.Y)}, q2{vb::CLng(p2.X), vb::CLng(p2.Y)};
        if (path.empty()) {
          path = {q1, q2};
        } else if (q1 == path.back()) {
          if (q2 != path.back()) path.push_back(q2);
        } else {
          flush();
          path = {q1, q2};
        }
        if (j + 1 == e.Lines.size()) flush();
      } else {
        auto px = [](double v) { return static_cast<std::int32_t>(modAPI::RoundDecimals(v, 0)); };
        out.items.push_back({{px(p1.X), px(p1.Y)}, {px(p2.X), px(p2.Y)}});
      }
    }
    for (std::size_t k = 1; k < e.Ellipses.size(); ++k) {
      // The ellipse's 13 points, each turned with RotatePoint on its own.
      const auto& el = e.Ellipses[k];
      const double kk = modAPI::EllipseBezierFactor;
      const double cx = el.X1, cy = el.Y1, rx = el.X2, ry = el.Y2;
      const double ux[13] = {cx, cx + kk * rx, cx + rx, cx + rx, cx + rx, cx + kk * rx, cx,
                             cx - kk * rx, cx - rx, cx - rx, cx - rx, cx - kk * rx, cx};
      const double uy[13] = {cy - ry, cy - ry, cy - kk * ry, cy, cy + kk * ry, cy + ry, cy + ry,
                             cy + ry, cy + kk * ry, cy, cy - kk * ry, cy - ry, cy - ry};
      std::vector<POINTAPI> points;
      for (int i = 0; i < 13; ++i) {
        modAPI::DoublePoint p = modAPI::RotatePoint(0.5, 0.5, ux[i], uy[i], slot.PreRotation);
        p = {p.X * w + rb.Left, p.Y * h + rb.Top};
        p = modAPI::RotatePoint(rb.Left + w * 0.5, rb.Top + h * 0.5, p.X, p.Y,
                                in.Rotate ? in.RotationAngle : 0);
        points.push_back({vb::CLng(p.X), vb::CLng(p.Y)});
      }
      out.items.push_back(points);
    }
  }
  return out;
}

}  // namespace

TEST_F(DrawListTest, MatchesTheStepByStepDrawingForRandomStencils) {
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
  };
  for (int round = 0; round < 300; ++round) {
    PatternSlots list;
    for (PatternSetting& s : list) {
      s.Pattern = static_cast<std::int32_t>(next() * 20) - 1;  // -1 to 18
      s.PreRotation = next() < 0.5 ? 0 : (next() - 0.5) * 8;
    }
    StencilPicture p;
    // Edges on quarter pixels, so that many points land on exact halves.
    const double left = std::floor((next() - 0.3) * 4000) / 4;
    const double top = std::floor((next() - 0.3) * 4000) / 4;
    p.RectBound = {left, top, left + std::floor(next() * 2400) / 4, top + std::floor(next() * 2400) / 4};
    p.RotationAngle = next() < 0.3 ? 0 : next() * 7;
    p.LineWidth = static_cast<std::int32_t>(next() * 5);
    p.Patterns = list;
    p.Rotate = next() < 0.8;
    BuildStencilDrawList(p, this->list);
    const Reference want = ReferenceDrawing(p);
    ASSERT_EQ(this->list.Items().size(), want.items.size()) << round;
    for (std::size_t i = 0; i < want.items.size(); ++i)
      ASSERT_EQ(PointsOf(this->list, i), want.items[i]) << round << " item " << i;
  }
}

TEST(StencilPixels, WholePixelConversionsEqualTheProgramsRoundings) {
  const double values[] = {0,     0.5,   -0.5,  1.5,   -1.5,   2.5,    -2.5,  0.49999999999999994,
                           -0.49999999999999994, 1e-300, 7.25, -7.75, 123456.5, -123457.5,
                           2147483646.5, -2147483647.5, 2147483647.0, 3e9, -3e9, 1e300,
                           std::numeric_limits<double>::infinity(), std::nan("")};
  for (const double v : values) {
    EXPECT_EQ(PathPixel(v), vb::CLng(v)) << v;
    const double away = std::isnan(v) ? 0 : std::clamp(modAPI::RoundDecimals(v, 0), -2147483648.0, 2147483647.0);
    EXPECT_EQ(LinePixel(v), static_cast<std::int32_t>(away)) << v;
  }
  std::uint32_t seed = 7;
  for (int i = 0; i < 100000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double v = (static_cast<std::int32_t>(seed) / 4096.0) / ((seed & 3) + 1);
    ASSERT_EQ(PathPixel(v), vb::CLng(v)) << v;
    ASSERT_EQ(LinePixel(v), static_cast<std::int32_t>(modAPI::RoundDecimals(v, 0))) << v;
  }
}
