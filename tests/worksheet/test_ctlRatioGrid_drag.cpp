// The stencil's grips under the mouse: which grip a press or a hover finds, what press, move
// and release tell the host, and every drag with its modifier keys and read-out. Expected
// values are worked out from the rules (whole-pixel placement, projections, minimum sizes),
// not read back from the tool.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "CatalogueFixture.h"
#include "FakeToolHost.h"
#include "core/modAPI_format.h"
#include "platform/Input.h"
#include "platform/Locale.h"
#include "support/ExpectGeometry.h"
#include "support/ProportionFixture.h"
#include "worksheet/ctlRatioGrid.h"

using modAPI::DoublePoint;
using modAPI::DoubleRect;
using modAPI::Pi;
using modAPI::TwoPi;

namespace {

constexpr std::int16_t kLeft = platform::vbLeftButton;
constexpr std::int16_t kShift = 1, kCtrl = 2, kAlt = 4;

// A stencil (100, 100, 299, 199) on a 1920 x 1080 worksheet with the special-ratio table as
// the main window fills it, counting the tool's events.
class StencilDragTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    FillSpecialRatioTable();
    using namespace modAPI;
    GridSizeX = GridSizeY = 50;
    ShowReferenceLines = false;
    platform::ReleaseCapture();
    platform::SetDecimalSeparatorForTests(QChar('.'));

    tool.SetDefaultProperties();
    scene.Add(tool);
    tool.Move(0, 0, 1920, 1080);
    tool.setHost(&host);
    ASSERT_TRUE(tool.setRectBound({100, 100, 299, 199}));
    tool.History.Add(true);
    subs.push_back(tool.Change.Subscribe([this] { ++changes; }));
    downSub = tool.MouseDown.Subscribe([this](std::int16_t b, std::int16_t s, float x, float y) {
      downs.emplace_back(b, s, x, y);
    });
    upSub = tool.MouseUp.Subscribe(
        [this](std::int16_t b, std::int16_t, float, float) { ups.push_back(b); });
    moveSub = tool.MouseMove.Subscribe([this](std::int16_t, std::int16_t, float, float,
                                              ToolEventSource src) { moves.push_back(src); });
  }
  void TearDown() override {
    ClearSpecialRatioTable();
    modAPI::ShowReferenceLines = false;
    platform::ReleaseCapture();
    platform::SetDecimalSeparatorForTests(QChar());
    CatalogueTest::TearDown();
  }

  // The centre of a grip's rectangle. A press there leaves the pointer on the grip's centre
  // once it has grown (it grows evenly on every side), so the pointer's grip point of every
  // later move is the move's own position (the move grip excepted: see DragMove).
  DoublePoint GripCentre(GripKind kind, int index) const {
    const platform::Shape& g = tool.Grip(kind, index);
    return {g.Left() + g.Width() / 2.0, g.Top() + g.Height() / 2.0};
  }
  void PressGrip(GripKind kind, int index, std::int16_t shift = 0) {
    const DoublePoint p = GripCentre(kind, index);
    tool.UserControl_MouseDown(kLeft, shift, static_cast<float>(p.X), static_cast<float>(p.Y));
    ASSERT_TRUE(tool.CapturedGrip().has_value());
  }
  void MoveTo(double x, double y, std::int16_t shift = 0) {
    tool.UserControl_MouseMove(kLeft, shift, static_cast<float>(x), static_cast<float>(y));
  }
  void Release(double x, double y) {
    tool.UserControl_MouseUp(kLeft, 0, static_cast<float>(x), static_cast<float>(y));
  }
  QString Info() { return tool.lblInfo().Caption(); }

  platform::WindowlessContainer scene;
  ctlRatioGrid tool;
  FakeToolHost host;
  int changes = 0;
  std::vector<std::tuple<int, int, float, float>> downs;
  std::vector<int> ups;
  std::vector<ToolEventSource> moves;
  std::vector<platform::Event<>::Subscription> subs;
  platform::Event<std::int16_t, std::int16_t, float, float>::Subscription downSub, upSub;
  platform::Event<std::int16_t, std::int16_t, float, float, ToolEventSource>::Subscription moveSub;
};

}  // namespace

// --- finding grips ---

TEST_F(StencilDragTest, NearestGripWinsAndEqualDistancesKeepTheCollectionOrder) {
  // A flat stencil brings the top-left rotate grip (centre (114.5, 103.5)) and the left side
  // grip (centre (100.5, 112.5)) so close that their hit areas overlap.
  ASSERT_TRUE(tool.setRectBound({100, 100, 199, 123}));
  ASSERT_EQ(tool.Grip(GripKind::Rotate, 3).Left(), 110);
  ASSERT_EQ(tool.Grip(GripKind::Side, 3).Top(), 108);
  struct Case {
    float x, y;
    StencilGrip want;
  };
  const Case cases[] = {
      {107.5f, 108, {GripKind::Rotate, 3}},  // equally far: the rotate grip comes first
      {107.4f, 108, {GripKind::Side, 3}},    // nearer to the side grip
      {107.6f, 108, {GripKind::Rotate, 3}},
  };
  for (const Case& c : cases) {
    tool.UserControl_MouseDown(kLeft, 0, c.x, c.y);
    ASSERT_TRUE(tool.CapturedGrip().has_value()) << c.x;
    EXPECT_EQ(*tool.CapturedGrip(), c.want) << c.x;
    Release(c.x, c.y);
  }
}

TEST_F(StencilDragTest, HoverGrowsAndNamesTheGripUnlessTheMouseIsCapturedElsewhere) {
  const DoublePoint m = GripCentre(GripKind::Move, 0);  // 13 x 13 at (194, 144)
  const auto hover = [&](ToolEventSource source) {
    tool.GlobalMouseMove(0, 0, static_cast<float>(m.X), static_cast<float>(m.Y), source);
  };
  hover(host.WorksheetSource());
  EXPECT_EQ(tool.Grip(GripKind::Move, 0).Width(), 25);
  EXPECT_EQ(tool.Grip(GripKind::Move, 0).Left(), 188);
  EXPECT_EQ(tool.ToolTipText(), "Move (Shift key: fixed directions; Ctrl key: align to grid)");

  // The movement happened over another tool: nothing here is hovered.
  int otherTool = 0;
  hover(&otherTool);
  EXPECT_EQ(tool.Grip(GripKind::Move, 0).Width(), 13);
  EXPECT_EQ(tool.ToolTipText(), "");

  // Another window holds the mouse: hovering highlights nothing and clears a highlight ...
  hover(host.WorksheetSource());
  platform::SetCapture(platform::WindowHandle(&otherTool));
  hover(host.WorksheetSource());
  EXPECT_EQ(tool.Grip(GripKind::Move, 0).Width(), 13);
  EXPECT_EQ(tool.ToolTipText(), "");
  // ... while a press still finds its grip.
  tool.UserControl_MouseDown(kLeft, 0, static_cast<float>(m.X), static_cast<float>(m.Y));
  EXPECT_EQ(tool.CapturedGrip(), (StencilGrip{GripKind::Move, 0}));
  EXPECT_EQ(tool.Grip(GripKind::Move, 0).BorderWidth(), 3);
  EXPECT_EQ(tool.Grip(GripKind::Move, 0).BackStyle(), platform::vbTransparent);
}

TEST_F(StencilDragTest, OnlyALeftPressOnAGripCaptures) {
  const DoublePoint r = GripCentre(GripKind::Rotate, 0);
  // Right press on a grip: nothing captured, every grip at border 1 and opaque, MouseDown
  // raised in worksheet coordinates.
  tool.UserControl_MouseDown(platform::vbRightButton, kShift, static_cast<float>(r.X),
                             static_cast<float>(r.Y));
  EXPECT_FALSE(tool.CapturedGrip().has_value());
  for (GripKind k : {GripKind::Move, GripKind::Rotate, GripKind::Side, GripKind::Corner})
    for (int i = 0; i < (k == GripKind::Move ? 1 : 4); ++i) {
      EXPECT_EQ(tool.Grip(k, i).BorderWidth(), 1);
      EXPECT_EQ(tool.Grip(k, i).BackStyle(), platform::vbOpaque);
    }
  // Left press beside every grip: still an event, nothing captured, no read-out.
  tool.UserControl_MouseDown(kLeft, 0, 150, 170);
  EXPECT_FALSE(tool.CapturedGrip().has_value());
  EXPECT_FALSE(tool.lblInfo().Visible());
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0], std::make_tuple(2, 1, static_cast<float>(r.X), static_cast<float>(r.Y)));
  EXPECT_EQ(downs[1], std::make_tuple(1, 0, 150.0f, 170.0f));
}

// --- press, move, release ---

TEST_F(StencilDragTest, ADragBackToItsStartStoresNoUndoStep) {
  // A centre on whole pixels, where the move grip's own centre lies too.
  ASSERT_TRUE(tool.setRectBound({100, 100, 300, 200}));
  tool.History.Initialize(ctlRatioGrid::HistoryUpperBound);
  tool.History.Add(true);
  PressGrip(GripKind::Move, 0);
  const DoublePoint p = GripCentre(GripKind::Move, 0);
  MoveTo(p.X + 30, p.Y);
  MoveTo(p.X, p.Y);
  EXPECT_EQ(changes, 2);  // each step raises Change, changed or not
  Release(p.X, p.Y);
  EXPECT_EQ(changes, 2);  // the release raises none: nothing differs from the last snapshot
  EXPECT_FALSE(tool.History.UndoPossible());
  EXPECT_FALSE(tool.CapturedGrip().has_value());
  EXPECT_EQ(ups, std::vector<int>{1});

  // A drag that changes the stencil: the release stores the step and says so.
  PressGrip(GripKind::Move, 0);
  MoveTo(p.X + 30, p.Y);
  Release(p.X + 30, p.Y);
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(tool.History.UndoPossible());
}

TEST_F(StencilDragTest, FirstMoveAfterFocusIsSwallowedAndAMoveWithoutButtonReleases) {
  tool.UserControl_GotFocus();
  tool.UserControl_MouseMove(0, 0, 10, 10);
  EXPECT_TRUE(moves.empty());
  tool.UserControl_MouseMove(0, 0, 11, 10);
  EXPECT_EQ(moves, std::vector<ToolEventSource>{&tool});

  PressGrip(GripKind::Side, 1);
  EXPECT_TRUE(tool.lblInfo().Visible());
  tool.UserControl_MouseMove(0, 0, 400, 150);  // the release was missed
  EXPECT_FALSE(tool.CapturedGrip().has_value());
  EXPECT_FALSE(tool.lblInfo().Visible());
  EXPECT_EQ(ups, std::vector<int>{0});
  EXPECT_EQ(tool.RectBound().Right, 299);  // no drag step ran
}

TEST_F(StencilDragTest, GuideLinesAndCircleFollowTheGripKindWhenReferenceLinesAreOn) {
  PressGrip(GripKind::Rotate, 2);
  MoveTo(130, 190);
  EXPECT_FALSE(tool.shpCircle().Visible());  // reference lines off
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(tool.lineHelper(i).Visible());
  EXPECT_TRUE(tool.lblInfo().Visible());
  Release(130, 190);

  modAPI::ShowReferenceLines = true;
  ASSERT_TRUE(tool.setRotationAngle(0));
  PressGrip(GripKind::Rotate, 2);
  // The circle through the rotate grips: cos(Pi/4) of the diagonal 200 x 100 is 158.1.
  EXPECT_EQ(tool.shpCircle().Width(), 158);
  EXPECT_EQ(tool.shpCircle().Left(), 121);  // Round(199.5 - 79)
  EXPECT_EQ(tool.shpCircle().Top(), 71);
  EXPECT_TRUE(tool.shpCircle().Visible());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(tool.lineHelper(i).Visible()) << i;
  // Line 1 runs along the stencil's own x axis through the centre, across the worksheet.
  EXPECT_EQ(tool.lineHelper(1).Y1(), 150);  // Round(149.5), halves away from zero
  EXPECT_EQ(tool.lineHelper(1).Y2(), 150);
  EXPECT_LT(tool.lineHelper(1).X2(), -1900);
  Release(0, 0);
  EXPECT_FALSE(tool.shpCircle().Visible());

  PressGrip(GripKind::Side, 1);
  MoveTo(350, 150);
  EXPECT_TRUE(tool.lineHelper(0).Visible());  // through the centre and the grip
  EXPECT_FALSE(tool.lineHelper(1).Visible());
  EXPECT_FALSE(tool.lineHelper(2).Visible());
  EXPECT_EQ(tool.lineHelper(0).BorderColor(), tool.Grip(GripKind::Side, 1).FillColor());
  Release(350, 150);
}

// --- the drags ---

TEST_F(StencilDragTest, ShiftMoveKeepsToSixteenDirectionsAndCtrlToTheGrid) {
  ASSERT_TRUE(tool.setRectBound({150.5, 175.5, 249.5, 224.5}));  // centre (200, 200)
  // The move grip (13 wide, 25 grown) puts its centre Int(25 / 2) = 12 right of its left
  // edge, half a pixel short of the pointer pressed on its middle: T = pointer - 0.5.
  struct Case {
    double tx, ty;  // where the pointer puts the grip's centre
    std::int16_t shift;
    double wantX, wantY;
  };
  const Case cases[] = {
      {300, 210, kShift, 300, 200},          // direction 0, distance 100.499 rounded
      {300, 260, kShift, 308, 245},          // 337.5 degrees, distance 116.619
      {300, 201, kShift, 300, 200},          // just below the horizontal: 2Pi becomes 0
      {312, 237, kCtrl, 300, 250},           // grid of 50
      {300, 260, kShift | kCtrl, 300, 250},  // direction first, then the grid
      {213.3, 187.8, 0, 213.3, 187.8},       // free
  };
  for (const Case& c : cases) {
    PressGrip(GripKind::Move, 0);
    MoveTo(c.tx + 0.5, c.ty + 0.5, c.shift);
    const DoublePoint centre = modAPI::RectCenter(tool.RectBound());
    EXPECT_NEAR(centre.X, c.wantX, 1e-4) << c.tx << "," << c.ty << " shift " << c.shift;
    EXPECT_NEAR(centre.Y, c.wantY, 1e-4) << c.tx << "," << c.ty << " shift " << c.shift;
    EXPECT_NEAR(modAPI::RectWidth(tool.RectBound()), 99, 1e-9);
    Release(c.tx, c.ty);
    ASSERT_TRUE(tool.setRectBound({150.5, 175.5, 249.5, 224.5}));
  }
  PressGrip(GripKind::Move, 0);
  MoveTo(312.5, 237.5, kCtrl);
  EXPECT_EQ(Info(), "X = 300  Y = 250");
}

TEST_F(StencilDragTest, RotationFollowsTheGrabbedCornerAndSnapsByItsKeys) {
  // The top-left rotate grip turns the corner (100, 100); at angle 0 its direction from the
  // centre (199.5, 149.5) is a0.
  const double a0 = std::atan2(149.5 - 100, 100 - 199.5);
  ASSERT_NEAR(a0, 2.680, 1e-3);
  const auto pointerAt = [&](double degrees) {  // the pointer's direction from the centre
    const double d = degrees * Pi / 180;
    return DoublePoint{199.5 + 100 * std::cos(d), 149.5 - 100 * std::sin(d)};
  };
  const auto raw = [&](double rotationDegrees) { return rotationDegrees * Pi / 180 + a0; };
  struct Case {
    double pointerRadians;
    std::int16_t shift;
    double want;
  };
  const Case cases[] = {
      {Pi / 2, 0, Pi / 2 - a0 + TwoPi},  // straight above the centre: 296.4 degrees
      {raw(350), kAlt, 0},               // 8 x 45 degrees is a full turn: 0
      {raw(100), kAlt, Pi / 2},
      {raw(22), kCtrl | kShift, 0.1570796326794895 * 2},  // Ctrl wins: 9-degree steps
      {raw(22), kShift, 0.19634954084936188 * 2},         // 11.25-degree steps
      {raw(22), kAlt | kShift, 0.19634954084936188 * 2},  // Shift before Alt
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(tool.setRotationAngle(0));
    PressGrip(GripKind::Rotate, 3);
    const DoublePoint p = pointerAt(c.pointerRadians * 180 / Pi);
    MoveTo(p.X, p.Y, c.shift);
    EXPECT_NEAR(tool.RotationAngle(), c.want, 1e-6) << c.pointerRadians << " shift " << c.shift;
    Release(p.X, p.Y);
  }

  ASSERT_TRUE(tool.setRotationAngle(0));
  PressGrip(GripKind::Rotate, 3);
  MoveTo(199.5, 50);
  EXPECT_EQ(Info(), QString::fromUtf8("296.4\u00B0\r\n5.174 rad"));
  platform::SetDecimalSeparatorForTests(QChar(','));
  MoveTo(199.5, 50);
  EXPECT_EQ(Info(), QString::fromUtf8("296,4\u00B0\r\n5,174 rad"));
}

TEST_F(StencilDragTest, SideDragsKeepTheirMinimumTheFixedSideAndTheCentre) {
  struct Case {
    int grip;
    double angle;
    DoublePoint unturnedPointer;  // where the pointer lies in the stencil's own frame
    std::int16_t shift;
    DoubleRect want;
  };
  const double q = Pi / 2;
  const double halfExcess = (250 - 250 * 2.5 / 2.51) / 2;
  const Case cases[] = {
      {1, 0, {110, 150}, 0, {100, 100, 122, 199}},  // stops 22 right of Left
      {1, 0, {400, 150}, 0, {100, 100, 400, 199}},
      {3, 0, {290, 150}, 0, {277, 100, 299, 199}},            // left side, same minimum
      {0, q, {199.5, 80}, 0, {90, 90, 289, 209}},             // turned: the bottom stays on screen
      {0, 0, {199.5, 80}, kCtrl, {100, 90, 299, 209}},        // symmetric: half the way each side
      {2, 0, {199.5, 110}, kCtrl, {100, 138.5, 299, 160.5}},  // symmetric minimum about c
      // Shift: the width goes to the special ratio nearest 251:100 (the 2:5 row flipped,
      // 2.5), scaled about the fixed left side: Right = 100 + 250 * 2.5 / 2.51.
      {1, 0, {350, 150}, kShift, {100, 100, 100 + 250 * 2.5 / 2.51, 199}},
      // Both: symmetric to (74.5, 324.5) first, then both sides close in by half the excess.
      {1, 0, {350, 150}, kCtrl | kShift, {74.5 + halfExcess, 100, 324.5 - halfExcess, 199}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(tool.setRectBound({100, 100, 299, 199}));
    ASSERT_TRUE(tool.setRotationAngle(c.angle));
    PressGrip(GripKind::Side, c.grip, c.shift);
    const DoublePoint g =
        modAPI::RotatePoint(199.5, 149.5, c.unturnedPointer.X, c.unturnedPointer.Y, c.angle);
    MoveTo(g.X, g.Y, c.shift);
    ExpectRectNear(tool.RectBound(), c.want, 1e-4);
    Release(g.X, g.Y);
  }
}

TEST_F(StencilDragTest, CornerDragKeepsTheRatioAndShowsTheSize) {
  PressGrip(GripKind::Corner, 1);
  MoveTo(350, 230);
  // The foot of the perpendicular from (350.5, 230.5) on the diagonal through (199.5, 149.5)
  // with slope 1/2 is (352.7, 226.1); the stencil is that corner less half a pixel.
  ExpectRectNear(tool.RectBound(), {100, 100, 352.2, 225.6}, 1e-9);
  EXPECT_NEAR(tool.PixelRatio(false), 2, 1e-12);
  EXPECT_EQ(Info(), "253 x 127  ratio = 2.000\r\n2:1");
  Release(350, 230);

  // Turned a quarter: the opposite corner stays where it was on the screen.
  ASSERT_TRUE(tool.setRectBound({100, 100, 299, 199}));
  ASSERT_TRUE(tool.setRotationAngle(Pi / 2));
  const DoublePoint fixedBefore = tool.Corner()[0];
  PressGrip(GripKind::Corner, 1);
  const DoublePoint g = modAPI::RotatePoint(199.5, 149.5, 350, 230, Pi / 2);
  MoveTo(g.X, g.Y);
  EXPECT_NEAR(tool.Corner()[0].X, fixedBefore.X, 1e-9);
  EXPECT_NEAR(tool.Corner()[0].Y, fixedBefore.Y, 1e-9);
  EXPECT_NEAR(tool.PixelRatio(false), 2, 1e-12);
}

TEST_F(StencilDragTest, ShrinkingByACornerApproachesTheMinimum) {
  // Dragged far past the top-left corner, each step puts the corner 11 below and 22 right of
  // the present centre: what is left above 44 x 22 halves with every step.
  PressGrip(GripKind::Corner, 1);
  double width = 200;
  for (int step = 1; step <= 4; ++step) {
    MoveTo(0, 0);
    width = 44 + (width - 44) / 2;
    EXPECT_NEAR(tool.PixelWidth(), width, 1e-9) << step;
    EXPECT_NEAR(tool.PixelHeight(), width / 2, 1e-9) << step;
    EXPECT_EQ(tool.RectBound().Left, 100);  // the opposite corner stays
  }
  Release(0, 0);

  // Symmetric: one step reaches 44 x 22 about the unchanged centre.
  ASSERT_TRUE(tool.setRectBound({100, 100, 299, 199}));
  PressGrip(GripKind::Corner, 1);
  MoveTo(0, 0, kCtrl);
  EXPECT_NEAR(tool.PixelWidth(), 44, 1e-9);
  EXPECT_NEAR(tool.PixelHeight(), 22, 1e-9);
  EXPECT_NEAR(modAPI::RectCenter(tool.RectBound()).X, 199.5, 1e-9);
  EXPECT_NEAR(modAPI::RectCenter(tool.RectBound()).Y, 149.5, 1e-9);
}

TEST_F(StencilDragTest, SizeReadOutNamesOnlyARatioThatMatchesToThreeDigits) {
  // Height 100 pixels; the right side sets the width, so the ratio is (Right - 99) : 100.
  struct Case {
    double right;
    QString want;
  };
  const Case cases[] = {
      {232.3333, "133 x 100  ratio = 1.333\r\n4:3  (digital photo, TV, monitor)"},
      {260.8034, "162 x 100  ratio = 1.618\r\n2:(root(5)-1)  (kelvaro section)"},
      {260.97, "162 x 100  ratio = 1.620"},  // folds to 0.6174: near the section, unnamed
      {149, "50 x 100  ratio = 0.5000\r\n1:2"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(tool.setRectBound({100, 100, 299, 199}));
    PressGrip(GripKind::Side, 1);
    MoveTo(c.right, 150);
    EXPECT_EQ(Info(), c.want) << c.right;
    Release(c.right, 150);
  }
}

TEST_F(StencilDragTest, ADragStepPastTheUsableRangeLeavesTheStencilWhereItWas) {
  ASSERT_TRUE(tool.setRectBound({0, 0, 999999, 99}));
  PressGrip(GripKind::Side, 1);
  MoveTo(5e7, 50);
  EXPECT_EQ(tool.RectBound().Right, 999999);
  EXPECT_TRUE(std::isfinite(tool.RectBound().Right));
  EXPECT_EQ(changes, 1);  // the step still reports, as every step does
}
