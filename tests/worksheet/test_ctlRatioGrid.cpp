#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "CatalogueFixture.h"
#include "support/ExpectGeometry.h"
#include "FakeToolHost.h"
#include "core/modAPI_colors.h"
#include "platform/UserControl.h"
#include "platform/Windowless.h"
#include "worksheet/ctlRatioGrid.h"

using modAPI::DoubleRect;
using modAPI::Pi;
using modAPI::TwoPi;

namespace {

// A stencil on a 1920 x 1080 worksheet scene, counting its events.
class StencilTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    tool.SetDefaultProperties();  // the catalogue exists now: slot 0 gets its pattern
    scene.Add(tool);
    tool.Move(0, 0, 1920, 1080);
    changes = tool.Change.Subscribe([this] { ++changeCount; });
    filtered = tool.KeyDownFiltered.Subscribe([this](std::int16_t& key, std::int16_t& shift) {
      filteredKeys.push_back({key, shift});
    });
  }

  void Press(std::int16_t key, std::int16_t shift = 0) {
    tool.UserControl_KeyDown(key, shift);
  }
  void CentreAt(double x, double y) {
    DoubleRect r{0, 0, 99, 49};
    modAPI::CenterRect(r, {x, y});
    ASSERT_TRUE(tool.setRectBound(r));
  }
  modAPI::DoublePoint Centre() const { return modAPI::RectCenter(tool.RectBound()); }

  platform::WindowlessContainer scene;
  ctlRatioGrid tool;
  int changeCount = 0;
  std::vector<std::pair<int, int>> filteredKeys;
  platform::Event<>::Subscription changes;
  platform::Event<std::int16_t&, std::int16_t&>::Subscription filtered;
};

}  // namespace

TEST_F(StencilTest, NewToolShowsSectionDoubleUnselectedInEditMode) {
  EXPECT_EQ(tool.PatternList()[0].Pattern, 5);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(tool.PatternList()[i].Pattern, -1);
  EXPECT_TRUE(tool.EditMode());
  EXPECT_FALSE(tool.Selected());
  EXPECT_TRUE(tool.Grip(GripKind::Move, 0).Visible());
  EXPECT_NEAR(tool.DiagonalLength(), std::sqrt(1920.0 * 1920 + 1080.0 * 1080), 1e-9);

  // Built before the catalogue (as the worksheet's first stencil is), slot 0 stays empty.
  modAPI::PatternCatalogueReady = false;
  ctlRatioGrid early;
  EXPECT_EQ(early.PatternList()[0].Pattern, -1);
}

TEST_F(StencilTest, DefaultAndFullSize) {
  tool.CenterToScreen(false, 0, false, true);
  ExpectRectNear(tool.RectBound(), {626.762, 334.238, 1293.238, 745.762}, 1e-3);
  EXPECT_NEAR(tool.RectBound().Right - tool.RectBound().Left, 666.477, 1e-3);
  EXPECT_NEAR(tool.PixelHeight(), 412.523, 1e-3);
  EXPECT_NEAR(tool.PixelRatio(false), 667.477 / 412.523, 1e-5);

  // Full size wins over default size and ignores offset and grid.
  for (const bool defaultSize : {false, true}) {
    tool.CenterToScreen(true, 37, true, defaultSize);
    EXPECT_EQ(tool.RectBound(), (DoubleRect{0, 0, 1919, 1079}));
  }

  // A pattern of ratio 1 gives a square; the offset moves both axes, the grid snaps.
  tool.PatternList()[0].Pattern = 1;
  tool.CenterToScreen(false, 10, false, true);
  EXPECT_NEAR(tool.PixelWidth(), tool.PixelHeight(), 1e-9);
  EXPECT_NEAR(Centre().X, 970, 1e-9);
  EXPECT_NEAR(Centre().Y, 550, 1e-9);
  tool.CenterToScreen(true, 17, false, false);
  EXPECT_NEAR(Centre().X, 1000, 1e-9);  // 977 on a 50 grid
  EXPECT_NEAR(Centre().Y, 550, 1e-9);   // 557
}

TEST_F(StencilTest, DefaultSizeWithAnEmptyFirstSlotUsesTheSectionRatio) {
  tool.CenterToScreen(false, 0, false, true);
  const DoubleRect sectionDouble = tool.RectBound();
  PatternSlots list;
  list[1].Pattern = 1;  // a file whose first pattern ID matched no entry
  ASSERT_TRUE(tool.setPatternList(list));
  tool.CenterToScreen(false, 0, false, true);
  EXPECT_EQ(tool.RectBound(), sectionDouble);
}

TEST_F(StencilTest, ModifyAngleStepsAndWraps) {
  struct Case {
    double from;
    bool clockwise;
    AngleStep mode;
    double want;
  };
  const double degree = Pi / 180;
  const Case cases[] = {
      {0, true, AngleStep::Degree, TwoPi - degree},
      {0, false, AngleStep::Degree, degree},
      {0, true, AngleStep::TenthDegree, TwoPi - degree / 10},
      {TwoPi - Pi / 16, false, AngleStep::Snap11_25Degrees, 0},  // not 2 Pi
      {0, true, AngleStep::Snap11_25Degrees, TwoPi - 0.19634954084936188},
      {10 * degree, false, AngleStep::Snap9Degrees, 18 * degree},  // a multiple, not 19
      {10 * degree, true, AngleStep::Snap9Degrees, 0},
      {0, true, AngleStep::Snap9Degrees, TwoPi - 0.1570796326794895},
      {TwoPi - degree / 2, false, AngleStep::Degree, degree / 2},
      {TwoPi - degree - 1e-5, false, AngleStep::Degree, 0},  // within 4 digits of 2 Pi
      {1.25, false, static_cast<AngleStep>(5), 1.25},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(tool.setRotationAngle(c.from));
    tool.ModifyAngle(c.clockwise, c.mode);
    EXPECT_NEAR(tool.RotationAngle(), c.want, 1e-12)
        << c.from << " " << c.clockwise << " " << static_cast<int>(c.mode);
    EXPECT_GE(tool.RotationAngle(), 0);
    EXPECT_LT(tool.RotationAngle(), TwoPi);
  }
  EXPECT_EQ(changeCount, 0);  // turning from code raises nothing
}

TEST_F(StencilTest, EachKeyMovesTurnsOrPassesOn) {
  using namespace platform;
  const std::int16_t ctrl = vbCtrlMask, shift = vbShiftMask, alt = vbAltMask;
  struct MoveCase {
    std::int16_t key, shift;
    double x, y;
  };
  // From a centre of (130, 120) on a 50-pixel grid at offset 0.
  const MoveCase moves[] = {
      {vbKeyRight, 0, 131, 120},     {vbKeyLeft, 0, 129, 120},
      {vbKeyUp, 0, 130, 119},        {vbKeyDown, 0, 130, 121},
      {vbKeyRight, shift, 131, 120}, {vbKeyRight, alt, 131, 120},
      {vbKeyRight, ctrl, 200, 100},  {vbKeyUp, ctrl, 150, 50},
      {vbKeyLeft, ctrl, 100, 100},   {vbKeyDown, ctrl | shift, 150, 150},
  };
  for (const MoveCase& m : moves) {
    CentreAt(130, 120);
    changeCount = 0;
    Press(m.key, m.shift);
    EXPECT_NEAR(Centre().X, m.x, 1e-9) << m.key << " " << m.shift;
    EXPECT_NEAR(Centre().Y, m.y, 1e-9) << m.key << " " << m.shift;
    EXPECT_EQ(changeCount, 1);
  }

  // Home centres the stencil, on the nearest grid point with any modifier.
  for (const auto& [mods, x, y] : {std::tuple{0, 960.0, 540.0}, std::tuple{4, 950.0, 550.0},
                                   std::tuple{1, 950.0, 550.0}}) {
    CentreAt(130, 120);
    changeCount = 0;
    Press(vbKeyHome, static_cast<std::int16_t>(mods));
    EXPECT_NEAR(Centre().X, x, 1e-9) << mods;
    EXPECT_NEAR(Centre().Y, y, 1e-9) << mods;
    EXPECT_EQ(changeCount, 1);
  }

  // Page keys: Ctrl before Shift before Alt.
  const double degree = Pi / 180;
  struct TurnCase {
    std::int16_t key, shift;
    double angle;
  };
  const TurnCase turns[] = {
      {vbKeyPageUp, 0, degree},
      {vbKeyPageDown, 0, TwoPi - degree},
      {vbKeyPageUp, alt, degree / 10},
      {vbKeyPageUp, shift, Pi / 16},
      {vbKeyPageUp, static_cast<std::int16_t>(shift | alt), Pi / 16},
      {vbKeyPageUp, ctrl, Pi / 20},
      {vbKeyPageUp, static_cast<std::int16_t>(ctrl | shift | alt), Pi / 20},
  };
  for (const TurnCase& t : turns) {
    ASSERT_TRUE(tool.setRotationAngle(0));
    changeCount = 0;
    Press(t.key, t.shift);
    EXPECT_NEAR(tool.RotationAngle(), t.angle, 1e-12) << t.key << " " << t.shift;
    EXPECT_EQ(changeCount, 1);
  }

  // End and Delete go to the panel and change nothing; other keys do nothing at all.
  CentreAt(130, 120);
  const DoubleRect before = tool.RectBound();
  changeCount = 0;
  Press(vbKeyEnd, shift);
  Press(vbKeyDelete, 0);
  Press(65, 0);
  Press(vbKeyInsert, ctrl);
  EXPECT_EQ(changeCount, 0);
  EXPECT_EQ(tool.RectBound(), before);
  EXPECT_EQ(filteredKeys, (std::vector<std::pair<int, int>>{{vbKeyEnd, shift}, {vbKeyDelete, 0}}));
}

TEST_F(StencilTest, SlotsEditedThroughThePatternListAreTheToolsOwn) {
  tool.setRectBound({100, 100, 299, 199});
  tool.setLineWidth(2);
  const std::size_t sectionDoubleLines = tool.DrawList().Items().size();
  PatternSlots& own = tool.PatternList();
  own[2].Pattern = 18;  // "Diagonals"
  EXPECT_EQ(tool.DrawList().Items().size(), sectionDoubleLines + 2);

  // Setting a list copies it in; a pre-rotation that is not a number refuses the whole list.
  PatternSlots mine;
  mine[0].Pattern = 1;
  ASSERT_TRUE(tool.setPatternList(mine));
  mine[0].Pattern = 2;
  EXPECT_EQ(tool.PatternList()[0].Pattern, 1);
  mine[1].PreRotation = std::nan("");
  EXPECT_FALSE(tool.setPatternList(mine));
  mine[1].PreRotation = 1e300;
  EXPECT_FALSE(tool.setPatternList(mine));
  EXPECT_EQ(tool.PatternList()[0].Pattern, 1);
  mine[1].PreRotation = 0;
  mine[3].Pattern = -7;
  ASSERT_TRUE(tool.setPatternList(mine));
  EXPECT_EQ(tool.PatternList()[3].Pattern, -1);
}

TEST_F(StencilTest, ValuesFromOutsideAreHeldToUsableRanges) {
  tool.setLineWidth(9);
  EXPECT_EQ(tool.LineWidth(), 4);
  tool.setLineWidth(-3);
  EXPECT_EQ(tool.LineWidth(), 0);

  const DoubleRect good{10, 20, 30, 40};
  ASSERT_TRUE(tool.setRectBound(good));
  const double inf = std::numeric_limits<double>::infinity();
  for (const double bad : {std::nan(""), inf, -inf, 1e300, -2e6}) {
    EXPECT_FALSE(tool.setRectBound({bad, 20, 30, 40})) << bad;
    EXPECT_FALSE(tool.setRectBound({10, 20, 30, bad})) << bad;
    EXPECT_FALSE(tool.setRotationAngle(bad)) << bad;
  }
  EXPECT_EQ(tool.RectBound(), good);
  EXPECT_EQ(tool.RotationAngle(), 0);
  EXPECT_TRUE(tool.setRotationAngle(-7.5));  // any finite angle is kept as given
  EXPECT_EQ(tool.RotationAngle(), -7.5);
}

TEST_F(StencilTest, PixelSizesAndRatios) {
  tool.setRectBound({100, 100, 299, 199});
  EXPECT_EQ(tool.PixelWidth(), 200);
  EXPECT_EQ(tool.PixelHeight(), 100);
  EXPECT_EQ(tool.PixelRatio(false), 2);
  EXPECT_EQ(tool.PixelRatio(true), 0.5);
  EXPECT_EQ(tool.PixelRatioReciprocal(), 0.5);
  tool.setRectBound({0, 0, 9, -1});  // no pixel high
  EXPECT_EQ(tool.PixelRatio(false), 1e308);
  EXPECT_EQ(tool.PixelRatio(true), 0);
  tool.setRectBound({0, 0, -1, 9});  // no pixel wide
  EXPECT_EQ(tool.PixelRatioReciprocal(), 1e308);
}

TEST_F(StencilTest, UndoSnapshotsHoldPlaceAngleAndSlots) {
  tool.setRectBound({100, 100, 299, 199});
  tool.History.Add(true);
  EXPECT_FALSE(tool.History.Add(false));  // nothing changed

  // A pre-rotation change alone is a change.
  tool.PatternList()[0].PreRotation = 1e-12;
  EXPECT_TRUE(tool.History.Add(false));

  // Colour and line style are not part of a snapshot.
  tool.setColor(0xFF);
  tool.setLineWidth(3);
  EXPECT_FALSE(tool.History.Add(false));

  tool.setRotationAngle(1.0);
  tool.setRectBound({5, 5, 50, 50});
  ASSERT_TRUE(tool.History.Add(false));

  const PatternSetting* slot0 = &tool.PatternList()[0];
  tool.History.Undo();
  EXPECT_EQ(tool.RotationAngle(), 0);
  EXPECT_EQ(tool.RectBound(), (DoubleRect{100, 100, 299, 199}));
  EXPECT_EQ(tool.PatternList()[0].PreRotation, 1e-12);
  tool.History.Undo();
  EXPECT_EQ(tool.PatternList()[0].PreRotation, 0);
  EXPECT_EQ(&tool.PatternList()[0], slot0);  // restored into the same slot objects
  EXPECT_EQ(tool.Color(), 0xFFu);
  EXPECT_EQ(tool.LineWidth(), 3);
  tool.History.Redo();
  tool.History.Redo();
  EXPECT_EQ(tool.RotationAngle(), 1.0);
  EXPECT_EQ(changeCount, 0);  // restoring raises nothing
}

TEST_F(StencilTest, GripOutlinesFollowSelectionAndFocus) {
  const std::uint32_t grey = modAPI::RGB(191, 191, 191);
  struct GripLook {
    GripKind kind;
    int index;
    std::uint32_t selected;
  };
  const GripLook grips[] = {
      {GripKind::Rotate, 0, static_cast<std::uint32_t>(modAPI::RGB(0, 192, 192))},
      {GripKind::Side, 0, static_cast<std::uint32_t>(modAPI::RGB(221, 221, 0))},
      {GripKind::Side, 1, static_cast<std::uint32_t>(modAPI::RGB(255, 128, 128))},
      {GripKind::Corner, 3, static_cast<std::uint32_t>(modAPI::RGB(0, 225, 0))},
      {GripKind::Move, 0, static_cast<std::uint32_t>(modAPI::RGB(255, 128, 0))},
  };
  auto expectBorders = [&](auto want) {
    for (const GripLook& g : grips)
      EXPECT_EQ(tool.Grip(g.kind, g.index).BorderColor(), want(g))
          << static_cast<int>(g.kind) << g.index;
  };
  expectBorders([&](const GripLook&) { return grey; });
  tool.setSelected(true);
  expectBorders([](const GripLook& g) { return g.selected; });
  tool.setSelected(false);
  tool.UserControl_GotFocus();  // focus outlines black even when not selected
  expectBorders([](const GripLook&) { return 0u; });
  tool.LoseFocus();
  EXPECT_FALSE(tool.HasFocus());
  expectBorders([&](const GripLook&) { return grey; });
}

TEST_F(StencilTest, SelectedAndEditModeEvents) {
  tool.setSelected(true);
  tool.setSelected(true);
  EXPECT_EQ(changeCount, 1);
  tool.setEditMode(true);
  tool.setEditMode(true);
  EXPECT_EQ(changeCount, 3);

  tool.lineHelper(0).setVisible(true);
  tool.shpCircle().setVisible(true);
  tool.lblInfo().setVisible(true);
  tool.lineAction(1).setVisible(true);
  tool.setEditMode(false);
  for (GripKind k : {GripKind::Move, GripKind::Rotate, GripKind::Side, GripKind::Corner})
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tool.Grip(k, i).Visible());
  EXPECT_FALSE(tool.lineHelper(0).Visible());
  EXPECT_FALSE(tool.shpCircle().Visible());
  EXPECT_FALSE(tool.lblInfo().Visible());
  EXPECT_FALSE(tool.lineAction(1).Visible());

  tool.setEditMode(true);
  EXPECT_TRUE(tool.Grip(GripKind::Rotate, 2).Visible());
  EXPECT_FALSE(tool.lineHelper(0).Visible());  // guide lines come back only with a drag
}

TEST_F(StencilTest, FocusFromAClickSelectsOtherwiseFocusGoesToTheSelectedTool) {
  FakeToolHost host;
  platform::Form* worksheet = reinterpret_cast<platform::Form*>(0x1000);
  platform::Form* other = reinterpret_cast<platform::Form*>(0x2000);
  host.worksheet = worksheet;
  host.foreground = other;
  tool.setHost(&host);
  std::vector<std::array<float, 4>> downs;
  auto sub = tool.MouseDown.Subscribe([&](std::int16_t b, std::int16_t s, float x, float y) {
    downs.push_back({static_cast<float>(b), static_cast<float>(s), x, y});
  });

  modAPI::LastForegroundWindow = worksheet;
  tool.UserControl_GotFocus();
  EXPECT_EQ(downs, (std::vector<std::array<float, 4>>{{0, 0, 0, 0}}));
  EXPECT_EQ(host.focusToSelected, 0);
  EXPECT_TRUE(tool.HasFocus());
  EXPECT_TRUE(tool.SkipMouseMove());
  EXPECT_EQ(host.keepers, std::vector<ToolControl*>{&tool});

  tool.UserControl_LostFocus();
  modAPI::LastForegroundWindow = nullptr;
  tool.UserControl_GotFocus();
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(host.focusToSelected, 1);
  EXPECT_EQ(modAPI::LastForegroundWindow, other);
  EXPECT_EQ(host.keepers.size(), 2u);
}

TEST_F(StencilTest, GripsSitOnTheTurnedRectangleAndTakeTheMouse) {
  tool.setRectBound({100, 100, 299, 199});
  struct Place {
    GripKind kind;
    int index;
    float left, top;
  };
  // Each grip centred on its point: Left = Round(x - Int(W / 2)), halves away from zero. The
  // rotate grips lie (1 - cos(Pi/4)) / 2 of the diagonal in from their corners.
  const Place places[] = {
      {GripKind::Corner, 0, 295, 96},  {GripKind::Corner, 1, 295, 195},
      {GripKind::Corner, 2, 96, 195},  {GripKind::Corner, 3, 96, 96},
      {GripKind::Side, 0, 196, 96},    {GripKind::Side, 1, 295, 146},
      {GripKind::Side, 2, 196, 195},   {GripKind::Side, 3, 96, 146},
      {GripKind::Rotate, 0, 266, 110}, {GripKind::Rotate, 1, 266, 181},
      {GripKind::Rotate, 2, 125, 181}, {GripKind::Rotate, 3, 125, 110},
      {GripKind::Move, 0, 194, 144},
  };
  for (const Place& p : places) {
    EXPECT_EQ(tool.Grip(p.kind, p.index).Left(), p.left) << static_cast<int>(p.kind) << p.index;
    EXPECT_EQ(tool.Grip(p.kind, p.index).Top(), p.top) << static_cast<int>(p.kind) << p.index;
  }
  EXPECT_TRUE(tool.HitTest(200, 150));   // the move grip
  EXPECT_FALSE(tool.HitTest(150, 150));  // inside the stencil, on no grip
  EXPECT_EQ(scene.ControlAt(150, 150), nullptr);
  EXPECT_EQ(scene.ControlAt(200, 150), &tool);
  tool.setEditMode(false);
  EXPECT_TRUE(tool.HitTest(200, 150));  // hidden grips still take the mouse

  // A quarter turn carries the grips with it: the top side grip goes to the left side.
  tool.setRotationAngle(Pi / 2);
  const modAPI::DoublePoint top = GripPoint(tool.Corner(), GripKind::Side, 0);
  EXPECT_NEAR(top.X, 150, 1e-9);
  EXPECT_NEAR(top.Y, 149.5, 1e-9);
}
