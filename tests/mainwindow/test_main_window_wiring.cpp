// The main window as the program builds it, with nothing registered in place of its parts:
// what the design-time tools, the units dialog, the context menu and the panel list's scroll
// bar get from the wiring between them.
#include <gtest/gtest.h>

#include "controls/Scroll.h"
#include "core/INIFile.h"
#include "core/MlStringModule.h"
#include "core/modStorage.h"
#include "dialogs/frmUnit.h"
#include "mainwindow/PanelListView.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/frmMenu.h"
#include "mainwindow/frmSettings.h"
#include "platform/Input.h"
#include "platform/Language.h"
#include "platform/MsgBox.h"
#include "platform/SharedPointer.h"
#include "support/TempFolder.h"
#include "tests/dialogs/DialogFixture.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmWorksheet.h"

namespace {

class MainWindowWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUserLanguageNameOverride(QStringLiteral("English"));
    RegisterMainWindowServices();
    folder_ = modStorage::SettingsFolder();
  }
  void TearDown() override {
    frmSettings::unload();
    platform::SetUserLanguageNameOverride(std::nullopt);
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  }
  QString Option(const QString& key) {
    INIFile ini;
    ini.setPath(folder_ + QStringLiteral("/Kelvaro.ini"));
    ini.setCurrentSection(QStringLiteral("Options"));
    return ini.OptionalStringValue(key, QStringLiteral("<none>"));
  }
  static ctlSetRatioGrid& Stencil() { return *frmSettings::instance().Panels().SetRatioGrid()[0]; }
  static ctlSetMeasure& Measure() { return *frmSettings::instance().Panels().SetMeasure()[0]; }

  TempFolder temp_;
  QString folder_;
};

bool SameRect(const modAPI::DoubleRect& a, const modAPI::DoubleRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
bool SameLine(const modAPI::DoubleLine& a, const modAPI::DoubleLine& b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}

// A first start without an autosave file: the design-time tools' starting state is their
// first undo step.
TEST_F(MainWindowWiring, UndoAfterTheFirstChangeGivesBackEachDesignTimeToolsStart) {
  frmSettings& form = frmSettings::instance();
  form.Show();
  ctlRatioGrid& stencil = *Stencil().RefControl();
  ctlMeasure& measure = *Measure().RefControl();
  ASSERT_TRUE(stencil.Visible());
  ASSERT_TRUE(measure.Visible());
  EXPECT_TRUE(Stencil().tmrButtonBig().Enabled());
  EXPECT_TRUE(Measure().tmrButtonBig().Enabled());
  EXPECT_FALSE(Stencil().cmdUndo().Enabled());
  EXPECT_FALSE(Measure().cmdUndo().Enabled());

  // One step to the right, then Undo.
  const modAPI::DoubleRect rect = stencil.RectBound();
  ASSERT_GT(rect.Right - rect.Left, 0);
  Stencil().cmdMove(1).DispatchMouseDown(1, 0, 2, 2);
  Stencil().cmdMove(1).DispatchMouseUp(1, 0, 2, 2);
  ASSERT_FALSE(SameRect(stencil.RectBound(), rect));
  ASSERT_TRUE(Stencil().cmdUndo().Enabled());
  Stencil().cmdUndo().Click.Raise();
  EXPECT_TRUE(SameRect(stencil.RectBound(), rect));
  EXPECT_FALSE(Stencil().cmdUndo().Enabled());

  // Disconnecting the lines, then Undo.
  const modAPI::DoubleLine a = measure.LineA(), b = measure.LineB();
  ASSERT_TRUE(measure.Connected());
  ASSERT_NE(a.X1, a.X2);
  Measure().optMode(1).Click.Raise();
  ASSERT_FALSE(measure.Connected());
  ASSERT_TRUE(Measure().cmdUndo().Enabled());
  Measure().cmdUndo().Click.Raise();
  EXPECT_TRUE(measure.Connected());
  EXPECT_TRUE(SameLine(measure.LineA(), a));
  EXPECT_TRUE(SameLine(measure.LineB(), b));
  EXPECT_FALSE(Measure().cmdUndo().Enabled());
}

// "Use as default for new measurement tools", then a measurement tool from the worksheet's
// context menu and one from the toolbar: both take the new units, and exit keeps them.
// A held mouse keeps only the button that holds it enlarged: while another window holds it (the
// worksheet, all through a drag) no panel's hover timer runs, wherever the pointer goes; a
// pressed panel button keeps its own panel's timer running, and no other.
TEST_F(MainWindowWiring, OnlyThePanelWhoseButtonHoldsTheMouseFollowsTheCapture) {
  frmSettings& form = frmSettings::instance();
  form.Show();
  const platform::RECT r = form.WindowRect();
  platform::SetCursorOverride(platform::POINTAPI{r.Right + 400, r.Bottom + 400});
  const int worksheet = 0;
  struct Case {
    const char* holder;
    platform::WindowHandle capture;
    bool stencil, measure;
  };
  const Case cases[] = {
      {"another window", platform::WindowHandle(&worksheet), false, false},
      {"the stencil panel's undo button", Stencil().cmdUndo().hWnd(), true, false},
      {"the measurement panel's undo button", Measure().cmdUndo().hWnd(), false, true},
      {"nothing, the pointer far away", platform::WindowHandle(), false, false},
  };
  for (const Case& c : cases) {
    platform::SetCapture(c.capture);
    form.EnlargeButtonUnderCursor(false);
    EXPECT_EQ(Stencil().tmrButtonBig().Enabled(), c.stencil) << c.holder;
    EXPECT_EQ(Measure().tmrButtonBig().Enabled(), c.measure) << c.holder;
  }
  platform::ReleaseCapture();
  platform::SetCursorOverride(std::nullopt);
}

// All through a drag on the worksheet, which has every move of the pointer from its own grab,
// the main window's hover tick asks the server nothing after its first pass under the capture.
TEST_F(MainWindowWiring, TheHoverTickAsksNothingWhileTheWorksheetHoldsTheMouse) {
  frmSettings& form = frmSettings::instance();
  form.Show();
  ASSERT_TRUE(frmWorksheet::loaded());
  platform::SetCapture(platform::HandleOf(&frmWorksheet::instance()));
  platform::ForgetSharedPointer();
  const std::uint64_t before = platform::SharedPointerQueries();
  form.EnlargeButtonUnderCursor(false);  // the pass that lets enlarged buttons shrink back
  EXPECT_EQ(platform::SharedPointerQueries(), before + 1);
  for (int tick = 0; tick < 3; ++tick) {
    platform::ForgetSharedPointer();
    form.EnlargeButtonUnderCursor(false);
  }
  EXPECT_EQ(platform::SharedPointerQueries(), before + 1);
  // Released, the next tick asks again.
  platform::ReleaseCapture();
  form.EnlargeButtonUnderCursor(false);
  EXPECT_EQ(platform::SharedPointerQueries(), before + 2);
}

// The main window's unload takes the worksheet and every tool with it, the design-time ones
// too, while the panels live on with the form: none of them may still follow its tool.
TEST_F(MainWindowWiring, NoPanelFollowsAToolThatWentWithTheWorksheet) {
  frmSettings& form = frmSettings::instance();
  form.Show();
  ctlSetRatioGrid& stencil = Stencil();
  ctlSetMeasure& measure = Measure();
  ASSERT_NE(stencil.RefControl(), nullptr);
  ASSERT_NE(measure.RefControl(), nullptr);
  frmSettings::unload();
  ASSERT_FALSE(frmWorksheet::loaded());
  EXPECT_EQ(stencil.RefControl(), nullptr);
  EXPECT_EQ(measure.RefControl(), nullptr);
  // What reached a freed tool before: each panel reads its tool again at a language change.
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageGerman);
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
}

TEST_F(MainWindowWiring, TheUnitsDialogsDefaultReachesEveryNewMeasurementToolAndTheFile) {
  frmSettings& form = frmSettings::instance();
  form.Show();
  frmUnit& dialog = frmUnit::instance();
  dialogtest::WhileOpen open(dialog, [&dialog] {
    dialog.optAngleUnit[1].UserClick();
    dialog.optLengthUnit[1].UserClick();
    dialog.txnFactor.setValue(0.5);
    dialog.cboUnit.UserChoose(2);  // "mm"
    dialog.chkDefault.UserClick();
    dialog.cmdOK_Click();
  });
  Measure().cmdUnits().Click.Raise();
  ASSERT_TRUE(open.Ran());
  EXPECT_EQ(Measure().RefControl()->LengthUnit, QStringLiteral("mm"));

  const auto newest = [] {
    const ToolArray<ctlSetMeasure>& panels = frmSettings::instance().Panels().SetMeasure();
    return panels[panels.UBound()]->RefControl();
  };
  frmMenu::instance().Click(frmMenu::IdOf(frmMenu::Id::mnuAddMeasure));
  const ctlMeasure* fromMenu = newest();
  form.cmdAddMeasure.Click.Raise();
  const ctlMeasure* fromToolbar = newest();
  ASSERT_NE(fromMenu, Measure().RefControl());
  ASSERT_NE(fromToolbar, fromMenu);
  for (const ctlMeasure* tool : {fromToolbar, fromMenu}) {
    EXPECT_EQ(tool->AngleMode(), 1);
    EXPECT_EQ(tool->LengthMode, 1);
    EXPECT_EQ(tool->LengthFactor, 0.5);
    EXPECT_EQ(tool->LengthUnit, QStringLiteral("mm"));
  }

  frmSettings::unload();
  EXPECT_EQ(Option(QStringLiteral("DefaultAngleMode")), QStringLiteral("1"));
  EXPECT_EQ(Option(QStringLiteral("DefaultLengthMode")), QStringLiteral("1"));
  EXPECT_EQ(Option(QStringLiteral("DefaultLengthFactor")), QStringLiteral("0.5"));
  EXPECT_EQ(Option(QStringLiteral("DefaultLengthUnit")), QStringLiteral("mm"));
}

// With more tools than the viewport shows, the scroll bar stands at the viewport's right
// edge beside the panels, and held presses repeat on the main window's clock.
TEST_F(MainWindowWiring, TheListsScrollBarCanBeReachedAndRepeatsHeldPresses) {
  platform::ScriptedMessageBoxes boxes;
  frmSettings& form = frmSettings::instance();
  form.Show();
  PanelListView& list = form.ListView();
  ::Scroll& bar = list.scrInner();
  // Three pages of panels and more.
  for (int i = 0; i < 32 && !(bar.Enabled() && bar.Max() < -3 * bar.LargeChange()); ++i)
    form.cmdAddGrid.Click.Raise();
  ASSERT_TRUE(bar.Enabled()) << "the list never grew taller than its viewport";
  ASSERT_LT(bar.Max(), -3 * bar.LargeChange());
  EXPECT_EQ(bar.Left() + bar.Width(), list.picOuter().ScaleWidth());
  EXPECT_EQ(list.picInner().Width(), ctlSetRatioGrid::PanelWidth);
  EXPECT_GE(bar.Width(), 12);

  // The down arrow: one step at once, the next on the eleventh tick, then one every tick
  // until the release.
  const std::int32_t step = bar.SmallChange();
  ASSERT_EQ(bar.Value(), 0);
  bar.cmdBR.DispatchMouseDown(1, 0, 2, 2);
  EXPECT_EQ(bar.Value(), -step);
  for (int i = 0; i < 10; ++i) form.tmrFast().Fire();
  EXPECT_EQ(bar.Value(), -step);
  form.tmrFast().Fire();
  EXPECT_EQ(bar.Value(), -2 * step);
  form.tmrFast().Fire();
  EXPECT_EQ(bar.Value(), -3 * step);
  bar.cmdBR.DispatchMouseUp(1, 0, 2, 2);
  form.tmrFast().Fire();
  EXPECT_EQ(bar.Value(), -3 * step);
  EXPECT_EQ(list.picInner().Top(), bar.Value());

  // A held press on the track below the thumb pages towards the pointer, every fourth tick.
  bar.setValue(0);
  const float below = static_cast<float>(bar.ScaleHeight() - bar.Width() - 2);
  bar.DispatchMouseDown(1, 0, 2, below);
  const std::int32_t page = bar.LargeChange();
  EXPECT_EQ(bar.Value(), -page);
  for (int i = 0; i < 11; ++i) form.tmrFast().Fire();
  EXPECT_EQ(bar.Value(), -2 * page);
  bar.DispatchMouseUp(1, 0, 2, below);

  // The three buttons say what they do, in the program's language.
  EXPECT_EQ(bar.cmdTL.ToolTipText(), QStringLiteral("Scroll up"));
  EXPECT_EQ(bar.cmdBR.ToolTipText(), QStringLiteral("Scroll down"));
  EXPECT_FALSE(bar.cmdMove.ToolTipText().isEmpty());
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageGerman);
  EXPECT_EQ(bar.cmdTL.ToolTipText(), QStringLiteral("Nach oben blättern"));
  EXPECT_EQ(bar.cmdBR.ToolTipText(), QStringLiteral("Nach unten blättern"));
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
}

}  // namespace
