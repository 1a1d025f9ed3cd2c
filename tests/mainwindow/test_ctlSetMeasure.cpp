#include <gtest/gtest.h>

#include "../worksheet/MeasureFixture.h"
#include "core/MlStringModule.h"
#include "mainwindow/PanelServices.h"
#include "mainwindow/ctlSetMeasure.h"
#include "platform/Locale.h"
#include "platform/Menu.h"

namespace {

class FakePanelServices : public PanelServices {
 public:
  bool GetColor(std::int32_t& colour) override {
    ++colourAsked;
    if (acceptWith < 0) return false;
    colour = acceptWith;
    return true;
  }
  bool GetLineStyle(std::int32_t&) override { return false; }
  bool SelectUnits(ctlMeasure&) override { return false; }
  bool EditRatio(double, double&) override { return false; }
  bool SelectPattern(PatternSlots&, std::int32_t&) override { return false; }
  platform::PictureRef GetPatternPicture(const PatternSlots&, std::int32_t, std::int32_t) override {
    return {};
  }
  platform::PictureRef GetLinePicture(std::int32_t) override { return {}; }
  bool MainWindowWasForeground() override { return foreground; }
  void RememberForegroundWindow() override { foreground = true; }
  void SelectTool(const platform::WindowlessControl* tool) override { selected = tool; }
  void SetFocusToSelectedControl() override { ++focusToSelected; }
  bool MainWindowDisabled() override { return false; }

  std::int32_t acceptWith = -1;
  int colourAsked = 0;
  bool foreground = false;
  const platform::WindowlessControl* selected = nullptr;
  int focusToSelected = 0;
};

// A panel bound to a measurement tool whose line a runs 100 pixels up to the junction at
// (100, 200) and whose line b runs 200 pixels from the right to it; the panel's clock is in
// the test's hands.
class SetMeasureTest : public MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    MlStringModule::SetLanguage(9);
    RegisterPanelServices(&services);
    tool.setLineA({100, 300, 100, 200});
    tool.setLineB({300, 200, 100, 200});
    tool.History.Add(true);
    panel.setClock([this] { return now; });
    panel.setRefControl(&tool);
    panel.setNumber(3);
  }
  void TearDown() override {
    RegisterPanelServices(nullptr);
    platform::SetDecimalSeparatorForTests(QChar());
    MeasureTest::TearDown();
  }
  // Past the throttle, so that the next change refreshes at once.
  void Later() { now += 1; }

  FakePanelServices services;
  double now = 1000;
  ctlSetMeasure panel;
};

TEST_F(SetMeasureTest, ReadOutsFollowTheAngleAndLengthModesInBothSeparators) {
  struct Case {
    QChar separator;
    std::int32_t angleMode, lengthMode;
    double factor;
    const char *lengthA, *lengthB, *angleA, *vertB, *ratioA;
  };
  const Case cases[] = {
      {'.', 0, 0, 1, "a = 101.0 ", "b = 201.0 ", "ab = 90.00\u00b0 ", "90.00\u00b0 ", "a:b = 0.5025 "},
      {'.', 1, 1, 0.5, "a = 50.5 cm ", "b = 100.5 cm ", "ab = 1.5708 rad ", "1.5708 rad ",
       "a:b = 0.5025 "},
      {'.', 0, 2, 1, "a = 1.0 cm ", "b = 1.9901 cm ", "ab = 90.00\u00b0 ", "90.00\u00b0 ",
       "a:b = 0.5025 "},
      {',', 0, 0, 1, "a = 101,0 ", "b = 201,0 ", "ab = 90,00\u00b0 ", "90,00\u00b0 ", "a:b = 0,5025 "},
      {',', 1, 1, 0.5, "a = 50,5 cm ", "b = 100,5 cm ", "ab = 1,5708 rad ", "1,5708 rad ",
       "a:b = 0,5025 "},
      {',', 1, 2, 2, "a = 2,0 cm ", "b = 3,9802 cm ", "ab = 1,5708 rad ", "1,5708 rad ",
       "a:b = 0,5025 "},
  };
  for (const Case& c : cases) {
    platform::SetDecimalSeparatorForTests(c.separator);
    tool.setAngleMode(c.angleMode);
    tool.LengthMode = c.lengthMode;
    tool.LengthFactor = c.factor;
    tool.LengthUnit = QStringLiteral("cm");
    panel.ShowAllProps(true);
    const QString where = QString("%1 angle %2 length %3").arg(c.separator).arg(c.angleMode).arg(c.lengthMode);
    EXPECT_EQ(panel.lblLengthA().Caption(), QString::fromUtf8(c.lengthA)) << where.toStdString();
    EXPECT_EQ(panel.lblLengthB().Caption(), QString::fromUtf8(c.lengthB)) << where.toStdString();
    EXPECT_EQ(panel.lblAngleA().Caption(), QString::fromUtf8(c.angleA)) << where.toStdString();
    EXPECT_EQ(panel.lblAngleVertB().Caption(), QString::fromUtf8(c.vertB)) << where.toStdString();
    EXPECT_EQ(panel.lblRatioA().Caption(), QString::fromUtf8(c.ratioA)) << where.toStdString();
  }
}

TEST_F(SetMeasureTest, ChangesWithinATenthOfASecondWaitForTheTimerWhichShowsTheLastState) {
  Later();
  tool.setLineA({100, 250, 100, 200});
  panel.Mine_Change();
  EXPECT_EQ(panel.lblLengthA().Caption(), QString("a = 51.0 "));
  EXPECT_FALSE(panel.tmrShowProps().Enabled());

  now += 0.05;
  tool.setLineA({100, 240, 100, 200});
  panel.Mine_Change();
  EXPECT_EQ(panel.lblLengthA().Caption(), QString("a = 51.0 ")) << "held back";
  EXPECT_TRUE(panel.tmrShowProps().Enabled());
  EXPECT_EQ(panel.tmrShowProps().Interval(), 110);

  now += 0.11;
  panel.tmrShowProps().Fire();
  EXPECT_EQ(panel.lblLengthA().Caption(), QString("a = 41.0 "));
  EXPECT_FALSE(panel.tmrShowProps().Enabled());

  // Exactly a tenth of a second after that refresh goes through at once.
  now += 0.1;
  tool.setLineA({100, 230, 100, 200});
  panel.Mine_Change();
  EXPECT_EQ(panel.lblLengthA().Caption(), QString("a = 31.0 "));
}

TEST_F(SetMeasureTest, TurningActiveDarkensThePanelAndAsksToBeShownOnce) {
  int shown = 0;
  auto sub = panel.ShowMe.Subscribe([&] { ++shown; });
  EXPECT_EQ(panel.BackColor(), 0x606060);
  Later();
  tool.setSelected(true);  // raises Change
  EXPECT_TRUE(panel.IsActive());
  EXPECT_EQ(panel.BackColor(), 0x4A4A4A);
  EXPECT_EQ(panel.lblTitle().ForeColor(), 0xE6FF);
  EXPECT_EQ(panel.gradTitle().ColorTopLeft(), 0);
  EXPECT_EQ(shown, 1);
  Later();
  tool.setLineA({100, 250, 100, 200});
  panel.Mine_Change();
  EXPECT_EQ(shown, 1);
  Later();
  tool.setSelected(false);
  EXPECT_EQ(panel.BackColor(), 0x606060);
  EXPECT_EQ(panel.lblTitle().ForeColor(), 0xC0FFFF);
  Later();
  tool.setSelected(true);
  EXPECT_EQ(shown, 2);
}

TEST_F(SetMeasureTest, FocusSelectsTheToolOnlyWhenTheMainWindowWasAlreadyActive) {
  panel.PanelGotFocus();
  EXPECT_EQ(services.focusToSelected, 1);
  EXPECT_EQ(services.selected, nullptr);
  panel.PanelGotFocus();
  EXPECT_EQ(services.selected, &tool);
}

TEST_F(SetMeasureTest, ModeButtonsAndLabelSwitchesShowAndChangeTheTool) {
  EXPECT_TRUE(panel.optMode(0).Value());
  EXPECT_EQ(panel.optMode(0).BackColor(), 0xA8BB);
  EXPECT_EQ(panel.optMode(1).BackColor(), 0x707070);
  EXPECT_FALSE(panel.cmdUndo().Enabled());

  Later();
  panel.optMode(1).Click.Raise();
  EXPECT_FALSE(tool.Connected());
  EXPECT_TRUE(panel.optMode(1).Value());
  EXPECT_TRUE(panel.cmdUndo().Enabled()) << "disconnecting is an undo step";

  Later();
  panel.chkShowAngle().Click.Raise();
  EXPECT_FALSE(tool.LabelsAngleVisible());
  EXPECT_FALSE(panel.chkShowAngle().Value());
  EXPECT_EQ(panel.chkShowAngle().BackColor(), 0x707070);

  Later();
  panel.cmdUndo().Click.Raise();
  EXPECT_TRUE(tool.Connected());
  EXPECT_TRUE(panel.cmdRedo().Enabled());
}

TEST_F(SetMeasureTest, HidingKeepsOnlyHideAndDeleteUsableAndShowingRestoresUndoAsFarAsPossible) {
  panel.setPause(true);
  EXPECT_FALSE(tool.Visible());
  EXPECT_TRUE(panel.cmdPause().Value());
  EXPECT_TRUE(panel.cmdPause().Enabled());
  EXPECT_TRUE(panel.cmdDelete().Enabled());
  for (OrvaneButtonXP* b : {&panel.cmdUndo(), &panel.cmdRedo(), &panel.cmdDefaultPos(),
                            &panel.optMode(0), &panel.chkShowAngle(), &panel.cmdColorA(),
                            &panel.cmdLineStyle(), &panel.cmdUnits()})
    EXPECT_FALSE(b->Enabled());
  // A refresh while hidden does not bring undo back.
  tool.setLineA({100, 250, 100, 200});
  tool.History.Add(false);
  Later();
  panel.Mine_Change();
  EXPECT_FALSE(panel.cmdUndo().Enabled());

  panel.cmdPause().Click.Raise();
  EXPECT_TRUE(tool.Visible());
  EXPECT_TRUE(panel.cmdDefaultPos().Enabled());
  EXPECT_TRUE(panel.cmdUndo().Enabled());
  EXPECT_FALSE(panel.cmdRedo().Enabled());
}

TEST_F(SetMeasureTest, ColourLettersTurnWhiteBelowAFifthOfFullLuminance) {
  panel.setColorA(0xFFFFFF);
  EXPECT_EQ(panel.cmdColorA().ForeColor(), 0);
  EXPECT_EQ(tool.ColorA(), 0xFFFFFF);
  panel.setColorB(0x000000);
  EXPECT_EQ(panel.cmdColorB().ForeColor(), 0xFFFFFF);

  services.acceptWith = 0x0000FF;
  panel.cmdColorA().Click.Raise();
  EXPECT_EQ(tool.ColorA(), 0x0000FF);
  services.acceptWith = -1;
  panel.cmdColorB().Click.Raise();
  EXPECT_EQ(tool.ColorB(), 0) << "a cancelled dialog keeps the colour";
  EXPECT_FALSE(panel.cmdUndo().Enabled()) << "colours are no undo steps";
}

TEST_F(SetMeasureTest, DeleteKeyAndTheRightClickMenuAskToDelete) {
  int asked = 0;
  auto sub = panel.DeleteMe.Subscribe([&] { ++asked; });
  panel.Mine_KeyDownFiltered(platform::vbKeyDelete, 2);
  EXPECT_EQ(asked, 0);
  panel.Mine_KeyDownFiltered(platform::vbKeyDelete, 0);
  EXPECT_EQ(asked, 1);

  platform::ScriptedMenus menus({1});
  panel.Mine_MouseUp(1, 0, 0, 0);
  EXPECT_TRUE(menus.Asked().empty());
  panel.Mine_MouseUp(2, 0, 0, 0);
  ASSERT_EQ(menus.Asked().size(), 1u);
  ASSERT_EQ(menus.Asked()[0].menu.Entries().size(), 1u);
  EXPECT_EQ(menus.Asked()[0].menu.Entries()[0].caption, QString("Remove measurement tool 3"));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(panel.lblTitle().Caption(), QString("Measurement Tool 3"));
  EXPECT_EQ(tool.Number(), 3);
}

// The read-outs are plain text like the stencil panel's: no outline around the characters,
// which would close the gap of a decimal point ("8.85" reading as "8:85").
TEST_F(SetMeasureTest, ReadOutsArePlainTextWithoutAnOutline) {
  Later();
  panel.ShowAllProps(true);
  const platform::Image& surface = panel.Surface();
  ASSERT_GE(surface.Height(), 140);
  int text = 0, outline = 0;
  for (std::int32_t y = 48; y < 135; ++y)
    for (std::int32_t x = 4; x < 353; ++x) {
      const std::uint32_t c = surface.Pixel(x, y) & 0xFFFFFF;
      if (c == 0) ++outline;  // the outline colour; text on the grey never blends to black
      else if (c != 0x606060) ++text;
    }
  EXPECT_GT(text, 200) << "no read-out text drawn";
  EXPECT_EQ(outline, 0) << "read-outs are drawn with an outline";
}

}  // namespace
