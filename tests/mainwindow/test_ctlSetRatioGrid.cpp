#include <gtest/gtest.h>

#include <cmath>

#include "../worksheet/CatalogueFixture.h"
#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "mainwindow/PanelServices.h"
#include "mainwindow/StencilSteps.h"
#include "mainwindow/ctlSetRatioGrid.h"
#include "platform/Locale.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Menu.h"
#include "platform/SyntheticInput.h"
#include "worksheet/ctlRatioGrid.h"

using modAPI::DoubleRect;
using StencilSteps::MoveStep;

namespace {

// The windows around an automatic mouse action: a worksheet at (100, 50) on the screen and
// nothing in the way (the drag's own tests cover the windows stepping aside).
struct DragWindowsLog : SyntheticDragWindows {
  std::vector<std::string> log;
  platform::POINTAPI WorksheetToScreen(platform::POINTAPI c) const override {
    return {c.x + 100, c.y + 50};
  }
  void SetTemplateMode() override { log.push_back("template"); }
  bool LensVisible() const override { return false; }
  void setLensVisible(bool) override { log.push_back("lens touched"); }
  bool FrameVisible() const override { return false; }
  void setFrameVisible(bool) override { log.push_back("frame touched"); }
  bool MainWindowNormal() const override { return false; }
  std::int32_t MainWindowLeft() const override { return 0; }
  void setMainWindowLeft(std::int32_t) override { log.push_back("main moved"); }
};

class RatioServices : public PanelServices {
 public:
  bool GetColor(std::int32_t&) override { return false; }
  bool GetLineStyle(std::int32_t&) override { return false; }
  bool SelectUnits(ctlMeasure&) override { return false; }
  bool EditRatio(double current, double& wanted) override {
    asked = current;
    if (answer <= 0) return false;
    wanted = answer;
    return true;
  }
  bool SelectPattern(PatternSlots& patterns, std::int32_t& selectedSlot) override {
    ++patternAsked;
    if (!acceptPattern) return false;
    patterns[1].Pattern = 3;
    selectedSlot = 1;
    return true;
  }
  platform::PictureRef GetPatternPicture(const PatternSlots& patterns, std::int32_t w,
                                         std::int32_t h) override {
    pictureSize = {w, h};
    pictureSlot1 = patterns[1].Pattern;
    return platform::Picture::Bitmap(platform::Image(w, h));
  }
  platform::PictureRef GetLinePicture(std::int32_t) override { return {}; }
  bool MainWindowWasForeground() override { return false; }
  void RememberForegroundWindow() override {}
  void SelectTool(const platform::WindowlessControl*) override {}
  void SetFocusToSelectedControl() override {}
  bool MainWindowDisabled() override { return false; }
  platform::POINTAPI ControlPosition(const platform::WindowlessControl* tool) override {
    positionAsked = tool;
    return {3, 4};
  }
  SyntheticDragWindows& DragWindows() override { return drag; }
  DragWindowsLog drag;
  const platform::WindowlessControl* positionAsked = nullptr;
  double answer = 0;
  double asked = 0;
  bool acceptPattern = false;
  int patternAsked = 0;
  std::pair<std::int32_t, std::int32_t> pictureSize{0, 0};
  std::int32_t pictureSlot1 = -2;
};

// A stencil on a 1920 x 1080 worksheet bound to a panel whose clocks are in the test's hands.
class SetRatioGridTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    modAPI::SpecialRatioValues = {1, 3.0 / 4, 2.0 / 3};
    modAPI::SpecialRatioNames = {"1:1", "3:4", "2:3"};
    modAPI::SpecialRatioNamesInverse = {"1:1", "4:3", "3:2"};
    modAPI::SpecialRatioDescriptions = QStringList{QString(), "TV", QString()};
    RegisterPanelServices(&services);
    tool.SetDefaultProperties();
    scene.Add(tool);
    tool.Move(0, 0, 1920, 1080);
    panel.setClock([this] { return now; });
    panel.setRepeatClock(&fast);
    panel.setRefControl(&tool);
    panel.InitializeFinished();
  }
  void TearDown() override {
    RegisterPanelServices(nullptr);
    platform::SetDecimalSeparatorForTests(QChar());
    modAPI::SpecialRatioValues.clear();
    modAPI::SpecialRatioNames.clear();
    modAPI::SpecialRatioNamesInverse.clear();
    modAPI::SpecialRatioDescriptions.clear();
    CatalogueTest::TearDown();
  }
  void Show(const DoubleRect& r) {
    tool.setRectBound(r);
    now += 1;
    panel.ShowAllProps(false);
  }
  double CentreX() const { return modAPI::RectCenter(tool.RectBound()).X; }

  RatioServices services;
  double now = 1000;
  platform::Timer fast{40, false};
  platform::WindowlessContainer scene;
  ctlRatioGrid tool;
  ctlSetRatioGrid panel;
};

TEST_F(SetRatioGridTest, ReadOutsCountTheCentreAsThePixelBeforeTheMiddle) {
  Show({0, 0, 9, 9});
  EXPECT_EQ(panel.lblCenterX().Caption(), QString("X = 4.0 "));
  EXPECT_EQ(panel.lblCenterY().Caption(), QString("Y = 4.0 "));
  EXPECT_EQ(panel.lblSizeWidth().Caption(), QString("W = 10 "));
  EXPECT_EQ(panel.lblSizeHeight().Caption(), QString("H = 10 "));
  EXPECT_EQ(panel.lblPositionLeft().Caption(), QString("left = 0 "));
  EXPECT_EQ(panel.lblPositionRight().Caption(), QString("right = 9 "));
  EXPECT_EQ(panel.lblRatioDescription().Caption(), QString("1:1 "));
  EXPECT_EQ(panel.lblAngle1().Caption(), QString::fromUtf8("0.0\u00b0 "));

  Show({0, 0, 399, 299});
  EXPECT_EQ(panel.lblRatioWH().Caption(), QString("W:H = 1.333 "));
  EXPECT_EQ(panel.lblRatioHW().Caption(), QString("H:W = 0.7500 "));
  EXPECT_EQ(panel.lblRatioDescription().Caption(), QString("4:3  (TV) "));
  Show({0, 0, 400, 299});
  EXPECT_EQ(panel.lblRatioDescription().Caption(), QString()) << "300/401 is not 0.75 at 3 digits";

  platform::SetDecimalSeparatorForTests(',');
  tool.setRotationAngle(modAPI::Pi / 2);
  Show({10.4, 20.6, 19.4, 29.6});
  EXPECT_EQ(panel.lblCenterX().Caption(), QString("X = 14,0 "));
  EXPECT_EQ(panel.lblAngle1().Caption(), QString::fromUtf8("90,0\u00b0 "));
  EXPECT_EQ(panel.lblAngle2().Caption(), QString("1,571 rad "));
}

TEST_F(SetRatioGridTest, RefreshesAreThrottledHarderWhileNoStepButtonIsHeld) {
  Show({0, 0, 99, 49});
  now += 0.05;
  tool.setRectBound({0, 0, 199, 49});
  panel.Mine_Change();
  EXPECT_EQ(panel.lblSizeWidth().Caption(), QString("W = 100 "));
  EXPECT_TRUE(panel.tmrShowProps().Enabled());
  panel.tmrShowProps().Fire();
  EXPECT_EQ(panel.lblSizeWidth().Caption(), QString("W = 200 "));

  // Held: a step 40 ms after the last refresh shows at once.
  panel.cmdMove(1).DispatchMouseDown(1, 0, 2, 2);
  now += 0.05;
  for (int i = 0; i < 11; ++i) fast.Fire();
  EXPECT_EQ(panel.lblCenterX().Caption(), QString("X = 101.0 "));
  panel.cmdMove(1).DispatchMouseUp(1, 0, 2, 2);
}

TEST_F(SetRatioGridTest, StepTable) {
  modAPI::GridSizeX = 50;
  modAPI::GridSizeY = 50;
  const DoubleRect box{100, 100, 199, 149};  // spans 99 x 49
  struct Case {
    const char* what;
    DoubleRect from;
    double angle;
    StencilSteps::Step step;
    std::int16_t shift;
    DoubleRect want;
  };
  using S = StencilSteps::Step;
  const double q = 99.0 / 49;
  const Case cases[] = {
      {"move right keeps the size", box, 0, S::MoveRight, 0, {101, 100, 200, 149}},
      {"move right on the grid snaps the centre", {73.5, 100, 172.5, 149}, 0, S::MoveRight, 2,
       {100.5, 75.5, 199.5, 124.5}},
      {"a 22 span cannot narrow", {0, 0, 22, 50}, 0, S::Narrower, 0, {0, 0, 22, 50}},
      {"a 24 span narrows once", {0, 0, 24, 50}, 0, S::Narrower, 0, {1, 0, 23, 50}},
      {"left edge blocked at 22", {0, 0, 22, 50}, 0, S::LeftEdgeRight, 0, {0, 0, 22, 50}},
      {"right edge blocked at 22", {0, 0, 22, 50}, 0, S::RightEdgeLeft, 0, {0, 0, 22, 50}},
      {"wider", box, 0, S::Wider, 0, {99, 100, 200, 149}},
      {"larger keeps the ratio", box, 0, S::Larger, 0, {99, 100 - 1 / q, 200, 149 + 1 / q}},
      {"smaller stops above 22", {0, 0, 44, 22}, 0, S::Smaller, 0, {0, 0, 44, 22}},
      // Turned a quarter, the stencil's left side faces the screen's bottom: growing it to
      // the left keeps its right side (the screen's top) in place.
      {"quarter turn left edge", box, modAPI::Pi / 2, S::LeftEdgeLeft, 0,
       {99.5, 100.5, 199.5, 149.5}},
  };
  for (const Case& c : cases) {
    const DoubleRect got = MoveStep(c.from, c.angle, static_cast<std::int32_t>(c.step), c.shift);
    EXPECT_NEAR(got.Left, c.want.Left, 1e-9) << c.what;
    EXPECT_NEAR(got.Top, c.want.Top, 1e-9) << c.what;
    EXPECT_NEAR(got.Right, c.want.Right, 1e-9) << c.what;
    EXPECT_NEAR(got.Bottom, c.want.Bottom, 1e-9) << c.what;
  }
  // With a grid of 50 a centre at 123 moved right on the grid lands at 150, then at 200.
  DoubleRect r{73, 100, 173, 150};
  r = MoveStep(r, 0, 1, 1);
  EXPECT_DOUBLE_EQ(modAPI::RectCenter(r).X, 150);
  r = MoveStep(r, 0, 1, 1);
  EXPECT_DOUBLE_EQ(modAPI::RectCenter(r).X, 200);
  EXPECT_EQ(StencilSteps::ZeroAngleFor(3), modAPI::Pi / 2) << "Ctrl is tested first";
}

TEST_F(SetRatioGridTest, AHeldStepRepeatsFromTheEleventhTickAndStopsWhenHiddenOrReleased) {
  tool.setRectBound({0, 0, 99, 49});
  const double x0 = CentreX();
  OrvaneButtonXP& right = panel.cmdMove(1);
  right.DispatchMouseDown(1, 0, 2, 2);
  EXPECT_DOUBLE_EQ(CentreX(), x0 + 1) << "one step at once";
  for (int i = 0; i < 10; ++i) fast.Fire();
  EXPECT_DOUBLE_EQ(CentreX(), x0 + 1);
  fast.Fire();
  EXPECT_DOUBLE_EQ(CentreX(), x0 + 2) << "first repeat on the 11th tick";
  fast.Fire();
  fast.Fire();
  EXPECT_DOUBLE_EQ(CentreX(), x0 + 4) << "then every tick";
  right.DispatchMouseUp(1, 0, 2, 2);
  EXPECT_FALSE(panel.StepHeld());
  EXPECT_TRUE(panel.cmdUndo().Enabled()) << "the release stores the hold";
  fast.Fire();
  EXPECT_DOUBLE_EQ(CentreX(), x0 + 4);

  // Rotation with Shift: every third tick after the delay.
  panel.cmdAngle(1).DispatchMouseDown(1, 1, 2, 2);
  const double a1 = tool.RotationAngle();
  EXPECT_NEAR(a1, 2 * modAPI::Pi - modAPI::Pi / 16, 1e-9);
  for (int i = 0; i < 11; ++i) fast.Fire();
  const double a2 = tool.RotationAngle();
  EXPECT_NEAR(a2, a1 - modAPI::Pi / 16, 1e-9);
  fast.Fire();
  fast.Fire();
  EXPECT_EQ(tool.RotationAngle(), a2);
  fast.Fire();
  EXPECT_NEAR(tool.RotationAngle(), a2 - modAPI::Pi / 16, 1e-9);

  // A button that is hidden while held can no longer be released: the repeat stops.
  panel.cmdAngle(1).setVisible(false);
  const double a3 = tool.RotationAngle();
  for (int i = 0; i < 5; ++i) fast.Fire();
  EXPECT_EQ(tool.RotationAngle(), a3);
  EXPECT_FALSE(panel.StepHeld());

  // A mode change or the loss of the activation ends a hold and stores it.
  right.DispatchMouseDown(1, 0, 2, 2);
  const double x1 = CentreX();
  panel.ReleaseHeldStep();
  EXPECT_FALSE(panel.StepHeld());
  for (int i = 0; i < 12; ++i) fast.Fire();
  EXPECT_DOUBLE_EQ(CentreX(), x1);
  right.DispatchMouseUp(1, 0, 2, 2);

  // Hiding the tool disables the step buttons and ends a hold at once.
  right.DispatchMouseDown(1, 0, 2, 2);
  panel.setPause(true);
  EXPECT_FALSE(panel.StepHeld());
  EXPECT_FALSE(right.Enabled());
  EXPECT_TRUE(panel.cmdDelete().Enabled());
}

TEST_F(SetRatioGridTest, RatioEditKeepsHeightAndCentre) {
  tool.setRectBound({100, 100, 199, 200});  // 101 pixels high
  services.answer = 2;
  panel.cmdEditRatio().Click.Raise();
  EXPECT_NEAR(services.asked, 100.0 / 101, 1e-12);
  const DoubleRect r = tool.RectBound();
  EXPECT_NEAR(r.Right - r.Left, 201, 1e-9);
  EXPECT_NEAR((r.Left + r.Right) / 2, 149.5, 1e-9);
  EXPECT_EQ(r.Top, 100);
  EXPECT_TRUE(panel.cmdUndo().Enabled());
}

TEST_F(SetRatioGridTest, KeysOnTheToolAndTheSetAngleButton) {
  int deletes = 0;
  auto sub = panel.DeleteMe.Subscribe([&] { ++deletes; });
  tool.setRectBound({0, 0, 99, 49});
  tool.setRotationAngle(1);
  panel.Mine_KeyDownFiltered(platform::vbKeyEnd, 2);
  EXPECT_EQ(tool.RotationAngle(), 1);
  panel.Mine_KeyDownFiltered(platform::vbKeyEnd, 0);
  EXPECT_EQ(tool.RotationAngle(), 0);
  EXPECT_NE(tool.RectBound().Left, 0) << "default size and position";
  panel.Mine_KeyDownFiltered(platform::vbKeyDelete, 0);
  EXPECT_EQ(deletes, 1);

  panel.cmdAngleZero().DispatchMouseDown(1, 3, 2, 2);
  panel.cmdAngleZero().DispatchMouseUp(1, 3, 2, 2);
  panel.cmdAngleZero().Click.Raise();
  EXPECT_DOUBLE_EQ(tool.RotationAngle(), modAPI::Pi / 2);

  platform::ScriptedMenus menus({1});
  panel.Mine_MouseUp(2, 0, 0, 0);
  ASSERT_EQ(menus.Asked().size(), 1u);
  EXPECT_EQ(menus.Asked()[0].menu.Entries()[0].caption, QString("Remove stencil tool "));
  EXPECT_EQ(deletes, 2);
}

TEST_F(SetRatioGridTest, PatternsAreChosenOnACopyAndShownAsOnePicture) {
  panel.ShowPattern();
  EXPECT_EQ(services.pictureSize, (std::pair<std::int32_t, std::int32_t>{45, 29}));
  panel.cmdSelectPattern().Click.Raise();
  EXPECT_EQ(tool.PatternList()[1].Pattern, -1) << "cancelled";
  EXPECT_FALSE(panel.cmdUndo().Enabled());
  services.acceptPattern = true;
  panel.cmdSelectPattern().Click.Raise();
  EXPECT_EQ(tool.PatternList()[1].Pattern, 3);
  EXPECT_EQ(services.pictureSlot1, 3) << "the picture shows the new patterns";
  EXPECT_TRUE(panel.cmdUndo().Enabled());
  EXPECT_EQ(panel.PatternSlot(), 1);
}

TEST_F(SetRatioGridTest, TheMouseActionButtonDragsAcrossTheBoundStencilAndPreviewsOnLingering) {
  std::vector<std::string>& log = services.drag.log;
  platform::SetCursorOverride(platform::POINTAPI{700, 300});
  platform::SetWindowFromPointOverride([](platform::POINTAPI) { return platform::WindowHandle::Foreign(9); });
  const platform::SyntheticInputResponder previous = platform::SetSyntheticInputResponder(
      {[&log](const std::vector<platform::MouseInput>& inputs) {
         for (const platform::MouseInput& i : inputs) {
           if (i.kind == platform::MouseInput::Kind::MoveTo)
             log.push_back("move " + std::to_string(i.point.x) + "," + std::to_string(i.point.y));
           else
             log.push_back(i.kind == platform::MouseInput::Kind::LeftDown ? "down" : "up");
         }
         return true;
       },
       [](platform::WindowHandle) { return true; }});

  tool.setRectBound({10.5, 20.4, 110.5, 80.6});
  panel.cmdSendMouseInput().Click.Raise();
  // The tool's unturned corners, rounded, plus its control's place and the worksheet's origin.
  EXPECT_EQ(services.positionAsked, &tool);
  const std::vector<std::string> expected{"template", "down", "move 214,135", "up"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(platform::GetCursorPos(), (platform::POINTAPI{700, 300}));

  // Lingering on the button shows the arrow on the tool once the delay has passed.
  std::int16_t shift = 0;
  panel.cmdSendMouseInput().MouseIn.Raise(shift);
  EXPECT_FALSE(tool.PreviewMouseAction());
  panel.tmrDelayMousePreview().Fire();
  EXPECT_TRUE(tool.PreviewMouseAction());
  panel.cmdSendMouseInput().MouseOut.Raise(shift);
  EXPECT_FALSE(tool.PreviewMouseAction());

  // A hidden tool's button is greyed with the others.
  panel.setPause(true);
  EXPECT_FALSE(panel.cmdSendMouseInput().Enabled());

  platform::SetSyntheticInputResponder(previous);
  platform::SetWindowFromPointOverride({});
  platform::SetCursorOverride(std::nullopt);
}

// The title lies on its band: the band is painted into the panel's own surface first, and the
// title over it.
TEST_F(SetRatioGridTest, TheTitleShowsOnItsBand) {
  Show({0, 0, 99, 49});
  const platform::Image& surface = panel.Surface();
  int title = 0, band = 0;
  for (std::int32_t y = 0; y < 17; ++y)
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const std::uint32_t c = surface.Pixel(x, y);
      if (c == 0xC0FFFF) ++title;
      if (c == 0x1F1F1F) ++band;  // the band's dark corner
    }
  EXPECT_GT(title, 5) << "no title text on the band " << surface.Width();
  EXPECT_GT(band, 0) << "no band behind the title";
}

// The size and rotate step buttons at the left of the "Size" and "Angle" rows cover the start of
// those rows: the headings begin right of the buttons, so no piece of their text peeks out
// around them, and each heading still fits whole in both languages.
TEST_F(SetRatioGridTest, HeadingsBesideTheStepButtonsShowWholeRightOfThem) {
  const auto rightOf = [](const OrvaneButtonXP& b) { return vb::CLng(b.Left() + b.Width()); };
  const struct {
    const platform::Label& heading;
    std::int32_t top, buttonsEnd;
  } rows[] = {{panel.lblSize(), 120, rightOf(panel.cmdMove(17))},
              {panel.lblAngle(), 192, rightOf(panel.cmdAngle(1))}};
  for (const std::int32_t language : {MlStringModule::LanguageEnglish, MlStringModule::LanguageGerman}) {
    MlStringModule::GetLanguageSupport().ChangeLanguage(language);
    Show({0, 0, 99, 49});
    const platform::Image& surface = panel.Surface();
    for (const auto& row : rows) {
      const std::string what = row.heading.Caption().toStdString();
      int covered = 0, beside = 0;
      for (std::int32_t y = row.top; y < row.top + 15; ++y)
        for (std::int32_t x = 0; x < 108; ++x)
          if ((surface.Pixel(x, y) & 0xFFFFFF) != 0x606060) ++(x < row.buttonsEnd ? covered : beside);
      EXPECT_EQ(covered, 0) << what << ": text under or around the step buttons";
      EXPECT_GT(beside, 20) << what << ": heading not shown";
      EXPECT_GE(row.heading.Left(), row.buttonsEnd) << what;
      EXPECT_LE(platform::MeasureText(row.heading.Font(), row.heading.Caption().trimmed()).Width,
                row.heading.Width())
          << what << " does not fit";
    }
  }
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
}

}  // namespace
