#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "MeasureFixture.h"
#include "core/modAPI_layout.h"

using modAPI::DoubleLine;
using modAPI::DoublePoint;

namespace {

constexpr double kPi = 3.14159265358979;

// The default connected tool: a (369, 101) -> J (400, 300), b (497, 378) -> J.
// The free default: b ends at (410, 300); midpoints Ca (384.5, 200.5), Cb (453.5, 339).

struct DragCase {
  const char* name;
  bool connected;
  MeasureGrip grip;
  DoublePoint press;
  DoublePoint to;
  std::int16_t shift;
  DoubleLine a, b;  // expected
  const char* caption;
};

}  // namespace

class MeasureDrag : public MeasureTest {
 protected:
  // A second tool whose end points attract: a's first point (560, 420), b's first point
  // (431.4, 305.6), its junction far away.
  void AddNeighbour(bool visible = true) {
    Prepare(other);
    other.setConnected(false);
    other.setLineA({560, 420, 700, 100});
    other.setLineB({431.4, 305.6, 700, 100});
    other.setVisible(visible);
    host.tools = {&other, &tool};
  }

  void Drag(const DragCase& c) {
    tool.setConnected(c.connected);
    if (!c.connected) tool.CenterToScreen(false, 0, true);
    const auto x = static_cast<float>(c.press.X), y = static_cast<float>(c.press.Y);
    tool.UserControl_MouseDown(1, c.shift, x, y);
    ASSERT_EQ(tool.CapturedGrip(), c.grip);
    tool.UserControl_MouseMove(1, c.shift, static_cast<float>(c.to.X), static_cast<float>(c.to.Y));
  }

  void ExpectLine(const DoubleLine& got, const DoubleLine& want) {
    EXPECT_NEAR(got.X1, want.X1, 1e-4);
    EXPECT_NEAR(got.Y1, want.Y1, 1e-4);
    EXPECT_NEAR(got.X2, want.X2, 1e-4);
    EXPECT_NEAR(got.Y2, want.Y2, 1e-4);
  }

  void Run(const DragCase& c) {
    SCOPED_TRACE(c.name);
    int changes = 0;
    auto sub = tool.Change.Subscribe([&] { ++changes; });
    Drag(c);
    ExpectLine(tool.LineA(), c.a);
    ExpectLine(tool.LineB(), c.b);
    EXPECT_EQ(tool.lblInfo().Caption(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(tool.lblInfo().Visible());
    EXPECT_EQ(changes, 1);  // every step raises Change, changed or not
    tool.UserControl_MouseUp(1, 0, static_cast<float>(c.to.X), static_cast<float>(c.to.Y));
    EXPECT_EQ(tool.CapturedGrip(), MeasureGrip::None);
    EXPECT_FALSE(tool.lblInfo().Visible());
  }

  ctlMeasure other;
};

TEST_F(MeasureDrag, EndGrips) {
  const DoubleLine b0{497, 378, 400, 300};
  // Shift keeps a's direction: the new first point lies on a's line at the mouse's distance
  // from the junction.
  const double d = std::hypot(369 - 400.0, 1 - 300.0);
  const double len = std::hypot(31.0, 199.0);
  const DoubleLine shifted{400 - 31 / len * d, 300 - 199 / len * d, 400, 300};
  const DragCase cases[] = {
      {"rounded to whole pixels", true, MeasureGrip::EndA1, {369, 101}, {379.4, 95.5}, 0,
       {379, 96, 400, 300}, b0, "X = 379  Y = 96"},
      {"Shift keeps the direction", true, MeasureGrip::EndA1, {369, 101}, {369, 1}, 1, shifted,
       b0, ""},
      {"Ctrl does nothing", true, MeasureGrip::EndB1, {497, 378}, {500.2, 380.7}, 2,
       {369, 101, 400, 300}, {500, 381, 400, 300}, "X = 500  Y = 381"},
      {"too close to the other end is refused", true, MeasureGrip::EndB1, {497, 378},
       {401, 300.5}, 0, {369, 101, 400, 300}, b0, "X = 401  Y = 301"},
      {"the junction side of a free segment", false, MeasureGrip::EndB2, {410, 300},
       {420.5, 310.2}, 0, {369, 101, 400, 300}, {497, 378, 421, 310}, "X = 421  Y = 310"},
      {"own points do not attract", true, MeasureGrip::EndB1, {497, 378}, {372, 104}, 4,
       {369, 101, 400, 300}, {372, 104, 400, 300}, "X = 372  Y = 104"},
  };
  for (const DragCase& c : cases) {
    Prepare(tool);
    if (std::string(c.name) == "Shift keeps the direction") {
      Drag(c);
      ExpectLine(tool.LineA(), shifted);
      ExpectLine(tool.LineB(), b0);
      tool.UserControl_MouseUp(1, 0, 0, 0);
      continue;
    }
    Run(c);
  }
}

TEST_F(MeasureDrag, EndGripSnapsWithAltAloneOntoOtherVisibleToolsOnly) {
  struct Case {
    const char* name;
    bool visible;
    DoublePoint to;
    std::int16_t shift;
    DoublePoint end;
  } cases[] = {
      {"within the distance", true, {555, 417}, 4, {560, 420}},
      {"Alt with Ctrl is not Alt alone", true, {555, 417}, 6, {555, 417}},
      {"a hidden tool does not attract", false, {555, 417}, 4, {555, 417}},
      {"exactly 8 pixels away does not snap", true, {552, 420}, 4, {552, 420}},
      {"just within 8 pixels snaps", true, {553, 423}, 4, {560, 420}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(tool);
    AddNeighbour(c.visible);
    tool.UserControl_MouseDown(1, c.shift, 497, 378);
    tool.UserControl_MouseMove(1, c.shift, static_cast<float>(c.to.X), static_cast<float>(c.to.Y));
    EXPECT_EQ(tool.LineB(), (DoubleLine{c.end.X, c.end.Y, 400, 300}));
    tool.UserControl_MouseUp(1, 0, 0, 0);
  }
  // Alt with Shift is not Alt alone: the end keeps b's direction and does not snap.
  Prepare(tool);
  AddNeighbour();
  tool.UserControl_MouseDown(1, 5, 497, 378);
  tool.UserControl_MouseMove(1, 5, 555, 417);
  const double d = std::hypot(155.0, 117.0), len = std::hypot(97.0, 78.0);
  ExpectLine(tool.LineB(), {400 + 97 / len * d, 300 + 78 / len * d, 400, 300});
}

TEST_F(MeasureDrag, SnapMayMakeTheSegmentShorterThanTwoPixels) {
  AddNeighbour();
  other.setLineB({401, 300, 700, 100});
  tool.UserControl_MouseDown(1, 4, 497, 378);
  tool.UserControl_MouseMove(1, 4, 403, 301);
  EXPECT_EQ(tool.LineB(), (DoubleLine{401, 300, 400, 300}));
}

TEST_F(MeasureDrag, CentreGrips) {
  const DoubleLine a0{369, 101, 400, 300}, b0{497, 378, 410, 300};
  const auto offsetA = [&](double dx, double dy) {
    return DoubleLine{a0.X1 + dx, a0.Y1 + dy, a0.X2 + dx, a0.Y2 + dy};
  };
  // Mouse positions arrive as Singles; the offset is what the Single positions give.
  const double fx = static_cast<double>(384.8f) - 384.5, fy = static_cast<double>(201.2f) - 200.5;
  const DragCase cases[] = {
      {"plain offset, not rounded", false, MeasureGrip::CenterA, {384.5, 200.5}, {384.8, 201.2},
       0, offsetA(fx, fy), b0, "X = 384  Y = 201"},
      {"Shift straight up", false, MeasureGrip::CenterA, {384.5, 200.5}, {386.5, 170.5}, 1,
       offsetA(0, -std::hypot(2.0, 30.0)), b0, "X = 384  Y = 170"},
      {"Shift rounding to a full turn moves right", false, MeasureGrip::CenterA, {384.5, 200.5},
       {484.5, 205.5}, 1, offsetA(std::hypot(100.0, 5.0), 0), b0, "X = 484  Y = 200"},
      {"Ctrl snaps the midpoint to the grid", false, MeasureGrip::CenterA, {384.5, 200.5},
       {404.8, 213.7}, 2, offsetA(15.5, -0.5), b0, "X = 400  Y = 200"},
      {"negative fractional position", false, MeasureGrip::CenterA, {384.5, 200.5},
       {-0.5, 12.75}, 0, offsetA(-385, -187.75), b0, "X = -1  Y = 12"},
      {"b moves alone", false, MeasureGrip::CenterB, {453.5, 339}, {463.5, 329}, 4, a0,
       {507, 368, 420, 290}, "X = 463  Y = 329"},
  };
  for (const DragCase& c : cases) {
    Prepare(tool);
    Run(c);
  }
}

TEST_F(MeasureDrag, JunctionGripMovesBothSegments) {
  const auto both = [](double dx, double dy) {
    return std::pair{DoubleLine{369 + dx, 101 + dy, 400 + dx, 300 + dy},
                     DoubleLine{497 + dx, 378 + dy, 400 + dx, 300 + dy}};
  };
  struct Case {
    const char* name;
    DoublePoint to;
    std::int16_t shift;
    DoublePoint junction;
    const char* caption;
  } cases[] = {
      {"rounded to whole pixels", {410.6, 296.6}, 0, {411, 297}, "X = 411  Y = 297"},
      // Direction to a sixteenth of a turn (0 here), then the grid, then whole pixels.
      {"Shift and Ctrl", {460, 292}, 3, {450, 300}, "X = 450  Y = 300"},
      {"Shift alone keeps the distance", {400, 260.3}, 1, {400, 260}, "X = 400  Y = 260"},
      {"Alt alone snaps onto another tool, then rounds", {428, 303}, 4, {431, 306},
       "X = 431  Y = 306"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(tool);
    AddNeighbour();
    tool.UserControl_MouseDown(1, c.shift, 400, 300);
    ASSERT_EQ(tool.CapturedGrip(), MeasureGrip::Intersect);
    tool.UserControl_MouseMove(1, c.shift, static_cast<float>(c.to.X), static_cast<float>(c.to.Y));
    const auto [a, b] = both(c.junction.X - 400, c.junction.Y - 300);
    EXPECT_EQ(tool.LineA(), a);
    EXPECT_EQ(tool.LineB(), b);
    EXPECT_EQ(tool.lblInfo().Caption(), QString::fromUtf8(c.caption));
    tool.UserControl_MouseUp(1, 0, 0, 0);
  }
}

TEST_F(MeasureDrag, ReleaseStoresOneSnapshotOnlyWhenSomethingChanged) {
  int changes = 0, ups = 0;
  auto sub = tool.Change.Subscribe([&] { ++changes; });
  auto up = tool.MouseUp.Subscribe([&](std::int16_t, std::int16_t, float, float) { ++ups; });
  // There and back: nothing changed.
  tool.UserControl_MouseDown(1, 0, 400, 300);
  tool.UserControl_MouseMove(1, 0, 450, 350);
  tool.UserControl_MouseMove(1, 0, 400, 300);
  changes = 0;
  tool.UserControl_MouseUp(1, 0, 400, 300);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(tool.History.UndoPossible());
  // A real move, whose release is only seen as a movement without a button.
  tool.UserControl_MouseDown(1, 0, 400, 300);
  tool.UserControl_MouseMove(1, 0, 420, 300);
  changes = 0;
  tool.UserControl_MouseMove(0, 0, 420, 300);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(tool.CapturedGrip(), MeasureGrip::None);
  EXPECT_TRUE(tool.History.UndoPossible());
  tool.History.Undo();
  EXPECT_EQ(tool.JunctionPoint(), (DoublePoint{400, 300}));
}

TEST_F(MeasureDrag, PressesAndHover) {
  const platform::Shape& end = tool.Grip(MeasureGrip::EndA1);
  std::vector<std::tuple<int, float, float>> downs;
  auto sub = tool.MouseDown.Subscribe(
      [&](std::int16_t b, std::int16_t, float x, float y) { downs.emplace_back(b, x, y); });

  // Hovering near a grip (inside its 6-pixel margin) grows it to 21 pixels about its centre.
  tool.GlobalMouseMove(0, 0, 375, 101, host.WorksheetSource());
  EXPECT_EQ(end.Width(), 21);
  EXPECT_EQ(end.Left(), 365 - 6);
  // Hovering over another tool lets it shrink.
  tool.GlobalMouseMove(0, 0, 375, 101, &other);
  EXPECT_EQ(end.Width(), 9);
  // While some window holds the mouse capture, hovering finds nothing; a press still does.
  platform::SetCapture(platform::WindowHandle(&host));
  tool.GlobalMouseMove(0, 0, 375, 101, host.WorksheetSource());
  EXPECT_EQ(end.Width(), 9);
  tool.UserControl_MouseDown(1, 0, 375, 101);
  EXPECT_EQ(tool.CapturedGrip(), MeasureGrip::EndA1);
  EXPECT_EQ(end.BorderWidth(), 3);
  tool.UserControl_MouseUp(1, 0, 375, 101);
  platform::ReleaseCapture();
  EXPECT_EQ(end.BorderWidth(), 1);
  EXPECT_EQ(end.Width(), 21);  // still under the pointer

  // A right press captures nothing, resets borders and is still reported.
  tool.UserControl_MouseDown(1, 0, 375, 101);
  tool.UserControl_MouseUp(1, 0, 375, 101);
  tool.UserControl_MouseDown(2, 0, 375, 101);
  EXPECT_EQ(tool.CapturedGrip(), MeasureGrip::None);
  EXPECT_EQ(end.BorderWidth(), 1);
  ASSERT_EQ(downs.size(), 3u);
  EXPECT_EQ(downs.back(), (std::tuple<int, float, float>{2, 375.f, 101.f}));

  // The tool takes the mouse only on its grips.
  EXPECT_TRUE(tool.HitTest(369, 101));
  EXPECT_FALSE(tool.HitTest(384, 200));  // a's midpoint: its grip is switched off
  EXPECT_FALSE(tool.HitTest(10, 10));
}

TEST_F(MeasureDrag, EqualDistancesKeepTheEarlierGrip) {
  tool.setConnected(false);  // both junction-side end grips stay on the junction
  tool.UserControl_MouseDown(1, 0, 400, 300);
  EXPECT_EQ(tool.CapturedGrip(), MeasureGrip::EndA2);
  tool.UserControl_MouseMove(1, 0, 380, 310);
  EXPECT_EQ(tool.LineA(), (DoubleLine{369, 101, 380, 310}));
  EXPECT_EQ(tool.LineB(), (DoubleLine{497, 378, 400, 300}));
}

TEST_F(MeasureDrag, ReferenceLineRunsBackToTheGrabPoint) {
  modAPI::ShowReferenceLines = true;
  tool.UserControl_MouseDown(1, 0, 400, 300);
  tool.UserControl_MouseMove(1, 0, 430, 320);
  const platform::Line& helper = tool.lineHelper();
  EXPECT_TRUE(helper.Visible());
  EXPECT_EQ(helper.BorderColor(), 0xFF00BFu);
  EXPECT_EQ((std::array{helper.X1(), helper.Y1(), helper.X2(), helper.Y2()}),
            (std::array{430.f, 320.f, 400.f, 300.f}));
  tool.UserControl_MouseUp(1, 0, 430, 320);
  EXPECT_FALSE(helper.Visible());
  // An end grip leaves it without length.
  tool.UserControl_MouseDown(1, 0, 527, 398);
  ASSERT_EQ(tool.CapturedGrip(), MeasureGrip::EndB1);
  tool.UserControl_MouseMove(1, 0, 540, 410);
  EXPECT_EQ(helper.X1(), helper.X2());
  EXPECT_EQ(helper.Y1(), helper.Y2());
}
