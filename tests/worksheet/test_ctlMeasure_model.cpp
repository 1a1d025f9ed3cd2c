#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MeasureFixture.h"
#include "core/modAPI_geometry.h"

using modAPI::DoubleLine;
using modAPI::DoublePoint;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr std::uint32_t kGrey = 0xBFBFBF;

struct ValueCase {
  const char* name;
  DoubleLine a, b;
  double lengthA, lengthB, aToB, vertA;
};

}  // namespace

TEST(MeasureValues, LengthsAnglesAndRatios) {
  const double defaultA = std::sqrt(31.0 * 31 + 199 * 199) + 1;
  const double defaultB = std::sqrt(97.0 * 97 + 78 * 78) + 1;
  const ValueCase cases[] = {
      // Two equal points measure one pixel and point in direction 0; b points straight up.
      {"equal points", {5, 5, 5, 5}, {0, 0, 0, -10}, 1, 11, kPi / 2, 0},
      {"same direction", {0, 0, 10, 0}, {0, 5, 30, 5}, 11, 31, 0, kPi / 2},
      {"default tool", {-31, -199, 0, 0}, {97, 78, 0, 0}, defaultA, defaultB,
       2 * kPi - 2.4025835049121893, std::atan(31.0 / 199)},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    ctlMeasure t;
    t.setLineA(c.a);
    t.setLineB(c.b);
    EXPECT_NEAR(t.PixelLengthA(), c.lengthA, 1e-9);
    EXPECT_NEAR(t.PixelLengthB(), c.lengthB, 1e-9);
    EXPECT_NEAR(t.RatioAToB(), c.lengthA / c.lengthB, 1e-12);
    EXPECT_NEAR(t.RatioBToA(), c.lengthB / c.lengthA, 1e-12);
    EXPECT_NEAR(t.AngleAToB(), c.aToB, 1e-9);
    EXPECT_NEAR(t.AngleAToB() + t.AngleBToA(), 2 * kPi, 1e-12);  // a full turn between them
    EXPECT_NEAR(t.AngleVertA(), c.vertA, 1e-9);
  }
  // The default tool's figures to the digits the panel shows.
  ctlMeasure t;
  t.setLineA({-31, -199, 0, 0});
  t.setLineB({97, 78, 0, 0});
  EXPECT_NEAR(t.PixelLengthA(), 202.400, 5e-4);
  EXPECT_NEAR(t.PixelLengthB(), 125.471, 5e-4);  // sqrt(15493) + 1 = 125.4709
  EXPECT_NEAR(t.RatioAToB(), 1.6131, 5e-5);
  EXPECT_NEAR(t.AngleBToA(), 2.4026, 5e-5);
  EXPECT_NEAR(t.AngleVertB(), kPi / 2 - std::atan(78.0 / 97), 1e-9);
  // Same direction: a to b is no turn at all, b to a the whole turn.
  t.setLineB({-31, -199, 0, 0});
  EXPECT_EQ(t.AngleAToB(), 0);
  EXPECT_DOUBLE_EQ(t.AngleBToA(), 2 * kPi);
}

TEST_F(MeasureTest, DefaultToolsConnectedAndFree) {
  // Connected: the junction on the worksheet's centre.
  EXPECT_EQ(tool.LineA(), (DoubleLine{369, 101, 400, 300}));
  EXPECT_EQ(tool.LineB(), (DoubleLine{497, 378, 400, 300}));
  // Free: b ends 10 pixels right of a's end.
  ctlMeasure free;
  free.Move(0, 0, 801, 601);  // odd sizes: the centre is taken rounded down
  free.setConnected(false);
  free.CenterToScreen(false, 24, true);
  EXPECT_EQ(free.LineA(), (DoubleLine{424 - 31, 324 - 199, 424, 324}));
  EXPECT_EQ(free.LineB(), (DoubleLine{424 + 97, 324 + 78, 434, 324}));
}

TEST_F(MeasureTest, HomeCentresTheJunctionAndSnapsWithAnyModifier) {
  tool.Move(0, 0, 830, 610);
  int changes = 0;
  auto sub = tool.Change.Subscribe([&] { ++changes; });
  struct Case {
    std::int16_t shift;
    DoublePoint junction;
  } cases[] = {{0, {415, 305}}, {2, {400, 300}}, {1, {400, 300}}, {4, {400, 300}}};
  for (const Case& c : cases) {
    tool.setLineA({0, 0, 7.5, 3.25});
    std::int16_t key = 36, shift = c.shift;
    tool.UserControl_KeyDown(key, shift);
    EXPECT_EQ(tool.JunctionPoint(), c.junction) << c.shift;
    EXPECT_EQ(tool.LineA(), (DoubleLine{c.junction.X - 7.5, c.junction.Y - 3.25, c.junction.X,
                                        c.junction.Y}));
  }
  EXPECT_EQ(changes, 4);

  // Delete goes to the panel with its modifiers; End does nothing on this tool.
  std::vector<std::pair<int, int>> filtered;
  auto keys = tool.KeyDownFiltered.Subscribe(
      [&](std::int16_t& k, std::int16_t& s) { filtered.emplace_back(k, s); });
  std::int16_t del = 46, ctrl = 2, end = 35, none = 0;
  tool.UserControl_KeyDown(del, ctrl);
  tool.UserControl_KeyDown(end, none);
  EXPECT_EQ(filtered, (std::vector<std::pair<int, int>>{{46, 2}}));
  EXPECT_EQ(changes, 4);
}

TEST_F(MeasureTest, ConnectedSetterSwitchesGripsAndJoinsTheSegments) {
  const auto grip = [&](MeasureGrip g) -> const platform::Shape& { return tool.Grip(g); };
  const MeasureGrip junctionSide[] = {MeasureGrip::CenterA, MeasureGrip::CenterB,
                                      MeasureGrip::EndA2, MeasureGrip::EndB2};
  // Connected: only the junction grip of those five takes part.
  for (MeasureGrip g : junctionSide) {
    EXPECT_EQ(grip(g).Tag(), "hidden");
    EXPECT_FALSE(grip(g).Visible());
  }
  EXPECT_EQ(grip(MeasureGrip::Intersect).Tag(), "grip");
  EXPECT_TRUE(grip(MeasureGrip::Intersect).Visible());
  EXPECT_TRUE(tool.shpCircle().Visible());

  // Disconnecting moves nothing.
  tool.setConnected(false);
  EXPECT_EQ(tool.LineB(), (DoubleLine{497, 378, 400, 300}));
  for (MeasureGrip g : junctionSide) {
    EXPECT_EQ(grip(g).Tag(), "grip");
    EXPECT_TRUE(grip(g).Visible());
  }
  EXPECT_EQ(grip(MeasureGrip::Intersect).Tag(), "hidden");
  EXPECT_FALSE(grip(MeasureGrip::Intersect).Visible());
  EXPECT_FALSE(tool.shpCircle().Visible());
  EXPECT_FALSE(tool.lblAngle2().Visible());

  // Connecting free segments joins b's second point to a's.
  tool.setLineB({10, 20, 30, 40});
  tool.setConnected(true);
  EXPECT_EQ(tool.LineB(), (DoubleLine{10, 20, 400, 300}));
  EXPECT_EQ(tool.LineA(), (DoubleLine{369, 101, 400, 300}));
}

TEST_F(MeasureTest, GripsThatTakePartAgainGetThePresentColours) {
  // Focus while connected colours the junction grip; the hidden end grips keep grey.
  tool.UserControl_GotFocus();
  EXPECT_EQ(tool.Grip(MeasureGrip::Intersect).BorderColor(), 0xFF00BFu);
  tool.UserControl_LostFocus();
  tool.setSelected(true);
  tool.setConnected(false);
  // The grips that came back show the selected colours, not those of their last time.
  EXPECT_EQ(tool.Grip(MeasureGrip::EndA2).BorderColor(), 0xFF8080u);
  EXPECT_EQ(tool.Grip(MeasureGrip::CenterB).BorderColor(), 0x8080FFu);
}

TEST_F(MeasureTest, GripColoursFollowSelectionAndFocus) {
  const platform::Shape& end = tool.Grip(MeasureGrip::EndB1);
  EXPECT_EQ(end.BorderColor(), kGrey);
  tool.setSelected(true);
  EXPECT_EQ(end.BorderColor(), end.BackColor());
  tool.setSelected(false);
  tool.UserControl_GotFocus();  // focus without selection: the strong colours
  EXPECT_EQ(end.BorderColor(), end.FillColor());
  tool.LoseFocus();
  EXPECT_FALSE(tool.HasFocus());
  EXPECT_EQ(end.BorderColor(), kGrey);
  EXPECT_EQ(tool.shpCircle().BorderColor(), 0xFF88E1u);  // the angle mark is no grip
}

TEST_F(MeasureTest, SelectedRaisesChangeOnlyWhenItChangesEditModeAlways) {
  int changes = 0;
  auto sub = tool.Change.Subscribe([&] { ++changes; });
  tool.setSelected(true);
  tool.setSelected(true);
  EXPECT_EQ(changes, 1);
  tool.setEditMode(true);
  tool.setEditMode(true);
  EXPECT_EQ(changes, 3);
}

TEST_F(MeasureTest, OutsideEditModeNothingShowsAndConnectingShowsNoGrip) {
  tool.setEditMode(false);
  for (std::size_t i = 0; i < MeasureGripCount; ++i)
    EXPECT_FALSE(tool.Grip(static_cast<MeasureGrip>(i)).Visible()) << i;
  tool.setConnected(false);
  tool.setConnected(true);
  for (std::size_t i = 0; i < MeasureGripCount; ++i)
    EXPECT_FALSE(tool.Grip(static_cast<MeasureGrip>(i)).Visible()) << i;
  for (const ctlLabel* l : {&tool.lblLengthA(), &tool.lblLengthB(), &tool.lblAngle1(),
                            &tool.lblAngle2(), &tool.lblInfo()})
    EXPECT_FALSE(l->Visible());
  EXPECT_FALSE(tool.shpCircle().Visible());
  // Back in Edit mode the connected tool shows its junction grip and end grips.
  tool.setEditMode(true);
  EXPECT_TRUE(tool.Grip(MeasureGrip::Intersect).Visible());
  EXPECT_TRUE(tool.Grip(MeasureGrip::EndA1).Visible());
  EXPECT_FALSE(tool.Grip(MeasureGrip::EndA2).Visible());
}

TEST_F(MeasureTest, LineStylesAndTheirRange) {
  struct Case {
    std::int32_t index, stored;
    std::int16_t style, width;
  } cases[] = {{0, 0, platform::vbBSDot, 1},   {1, 1, platform::vbBSDash, 1},
               {2, 2, platform::vbBSSolid, 1}, {4, 4, platform::vbBSSolid, 3},
               {99, 4, platform::vbBSSolid, 3}, {-7, 0, platform::vbBSDot, 1}};
  for (const Case& c : cases) {
    tool.setLineWidth(c.index);
    EXPECT_EQ(tool.LineWidth(), c.stored) << c.index;
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(tool.lineA(i).BorderStyle(), c.style) << c.index;
      EXPECT_EQ(tool.lineB(i).BorderWidth(), c.width) << c.index;
    }
  }
  tool.setColorB(0x123456);
  EXPECT_EQ(tool.lineB(1).BorderColor(), 0x123456u);
  EXPECT_EQ(tool.lineA(0).BorderColor(), 0xFF0000u);
  EXPECT_EQ(tool.Grip(MeasureGrip::EndB1).FillColor(), 0x0000FFu);  // grips keep theirs
}

TEST_F(MeasureTest, SegmentsWithNonFiniteCoordinatesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const DoubleLine before = tool.LineA();
  tool.setLineA({nan, 0, 1, 1});
  tool.setLineA({0, 0, inf, 1});
  tool.setLineB({0, 0, 1, -inf});
  EXPECT_EQ(tool.LineA(), before);
  EXPECT_EQ(tool.LineB(), (DoubleLine{497, 378, 400, 300}));
}

TEST_F(MeasureTest, UndoRingSeesConnectedAloneAsAChange) {
  EXPECT_FALSE(tool.History.Add(false));  // nothing changed since the first snapshot
  tool.setConnected(false);               // moves nothing
  EXPECT_TRUE(tool.History.Add(false));
  EXPECT_FALSE(tool.HistoryState(1).Connected);
  tool.setLineB({1, 2, 3, 4});
  EXPECT_TRUE(tool.History.Add(false));

  // Back to the first snapshot: the connection state comes first, with its grips.
  tool.History.Undo();
  tool.History.Undo();
  EXPECT_TRUE(tool.Connected());
  EXPECT_EQ(tool.Grip(MeasureGrip::Intersect).Tag(), "grip");
  EXPECT_EQ(tool.LineB(), (DoubleLine{497, 378, 400, 300}));
  tool.History.Redo();
  tool.History.Redo();
  EXPECT_FALSE(tool.Connected());
  EXPECT_EQ(tool.LineB(), (DoubleLine{1, 2, 3, 4}));
  EXPECT_EQ(tool.Grip(MeasureGrip::EndB2).Tag(), "grip");
}

TEST_F(MeasureTest, FocusFromTheWorksheetSelectsOtherwiseHandsFocusOn) {
  platform::Form* worksheet = reinterpret_cast<platform::Form*>(&host);  // compared only
  platform::Form* other = reinterpret_cast<platform::Form*>(&tool);
  host.worksheet = worksheet;
  host.foreground = other;
  std::vector<std::tuple<int, int, float, float>> downs;
  auto sub = tool.MouseDown.Subscribe([&](std::int16_t b, std::int16_t s, float x, float y) {
    downs.emplace_back(b, s, x, y);
  });

  modAPI::LastForegroundWindow = worksheet;
  tool.UserControl_GotFocus();
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(host.focusToSelected, 0);
  EXPECT_EQ(host.keepers.back(), &tool);

  modAPI::LastForegroundWindow = nullptr;
  host.keepers.clear();
  tool.UserControl_GotFocus();
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(host.focusToSelected, 1);
  EXPECT_EQ(modAPI::LastForegroundWindow, other);
  EXPECT_EQ(host.keepers.back(), &tool);
  modAPI::LastForegroundWindow = nullptr;
}
