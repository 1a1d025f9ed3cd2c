#include <gtest/gtest.h>

#include "core/MlStringModule.h"
#include "core/modAPI_format.h"
#include "core/modAPI_state.h"
#include "core/modMain.h"
#include "dialogs/frmLens.h"
#include "mainwindow/ModeRules.h"
#include "mainwindow/frmSettings.h"
#include "platform/Language.h"
#include "platform/MsgBox.h"
#include "support/TempFolder.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

using namespace platform;

namespace {

TEST(ModeRules, WhatEachModeMakesOfTheWindows) {
  struct Case {
    AppMode mode;
    bool maxSized, withBorder;
    bool toolbar, pauseMin, templateMin, colour, shown, clickable, frame, normalButton, top;
  };
  const Case cases[] = {
      {AppMode::Edit, false, false, true, true, true, true, true, true, true, false, true},
      {AppMode::Edit, true, false, true, true, true, true, true, true, false, true, true},
      {AppMode::Template, false, false, true, true, false, false, true, false, false, false, false},
      {AppMode::Template, false, true, true, true, false, false, true, false, true, false, false},
      {AppMode::Template, true, false, true, true, false, false, true, false, false, false, false},
      {AppMode::Template, true, true, true, true, false, false, true, false, false, true, false},
      {AppMode::Pause, false, true, false, false, true, false, false, false, false, false, false},
      {AppMode::Pause, true, true, false, false, true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const ModeView v = PlanMode(c.mode, c.maxSized, c.withBorder);
    const ModeView want{c.toolbar, c.pauseMin, c.templateMin, c.colour, c.shown,
                        c.clickable, c.frame, c.normalButton, c.top};
    EXPECT_EQ(v, want) << ToNumber(c.mode) << " maxSized " << c.maxSized << " border "
                       << c.withBorder;
  }
}

TEST(ModeRules, OpacitiesRoundHalfToEven) {
  EXPECT_EQ(OpacityForTransparency(0), 255);
  EXPECT_EQ(OpacityForTransparency(25), 191);
  EXPECT_EQ(OpacityForTransparency(50), 128);  // 127.5
  EXPECT_EQ(OpacityForTransparency(95), 13);
}

TEST(ModeRules, TheWindowCollapsesOutsideEditModeAndComesBackAtItsEditHeight) {
  FormHeightState s;
  constexpr std::int32_t kCollapsed = 150;
  // Edit -> Template -> Pause -> Edit.
  std::int32_t h = SetFormHeightForMode(s, AppMode::Template, AppMode::Edit, vbNormal, 600, kCollapsed);
  EXPECT_EQ(h, kCollapsed);
  EXPECT_EQ(s.editModeFormHeight, 600 * 15);
  h = SetFormHeightForMode(s, AppMode::Pause, AppMode::Template, vbNormal, h, kCollapsed);
  EXPECT_EQ(h, kCollapsed);
  EXPECT_EQ(s.editModeFormHeight, 600 * 15);
  EXPECT_EQ(SetFormHeightForMode(s, AppMode::Edit, AppMode::Pause, vbNormal, h, kCollapsed), 600);
  // A window the user resized while collapsed keeps its height.
  EXPECT_EQ(SetFormHeightForMode(s, AppMode::Edit, AppMode::Template, vbNormal, 300, kCollapsed),
            300);
  // A height of more than 32767 twips (2184 pixels) survives.
  SetFormHeightForMode(s, AppMode::Template, AppMode::Edit, vbNormal, 3000, kCollapsed);
  EXPECT_EQ(s.editModeFormHeight, 45000);
  EXPECT_EQ(SetFormHeightForMode(s, AppMode::Edit, AppMode::Template, vbNormal, kCollapsed,
                                 kCollapsed),
            3000);
  // No height known: the window stays as it is.
  FormHeightState none;
  EXPECT_EQ(SetFormHeightForMode(none, AppMode::Edit, AppMode::Pause, vbNormal, kCollapsed,
                                 kCollapsed),
            kCollapsed);
  // Minimised: nothing now, the change waits; maximised: nothing.
  EXPECT_EQ(SetFormHeightForMode(s, AppMode::Pause, AppMode::Edit, vbMinimized, 600, kCollapsed), 600);
  EXPECT_TRUE(s.modeHeightPending);
  EXPECT_EQ(SetFormHeightForMode(s, AppMode::Pause, AppMode::Edit, vbMaximized, 600, kCollapsed), 600);
  EXPECT_FALSE(s.modeHeightPending);
}

TEST(ModeRules, AStoredEditHeightEndsOnTheMonitorAndNeverBelowTheMinimum) {
  // Monitor bottom 1080, window top 100: at most 980 pixels.
  EXPECT_EQ(LimitEditModeHeight(2000 * 15, 100, 1080, 150), 980 * 15);
  EXPECT_EQ(LimitEditModeHeight(500 * 15, 100, 1080, 150), 500 * 15);
  EXPECT_EQ(LimitEditModeHeight(50 * 15, 100, 1080, 150), 150 * 15);
  // A window below its monitor's bottom still gets its minimum.
  EXPECT_EQ(LimitEditModeHeight(500 * 15, 1070, 1080, 150), 150 * 15);
  EXPECT_EQ(LimitEditModeHeight(0, 100, 1080, 150), 0);
  // A second monitor below the first: its own bottom counts.
  EXPECT_EQ(LimitEditModeHeight(1500 * 15, 1200, 2160, 150), 960 * 15);
}

class MainWindowModes : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUserLanguageNameOverride(QStringLiteral("English"));
    RegisterMainWindowServices();
    TempFolder::Write(temp_.Path(QStringLiteral("config/Kelvaro/Kelvaro.ini")),
                      "[Options]\r\nWorksheetColor= 5197647\r\n");
  }
  void TearDown() override {
    frmSettings::unload();
    platform::SetUserLanguageNameOverride(std::nullopt);
    modAPI::TemplateWithBorder = false;
  }
  TempFolder temp_;
};

// Each mode and minimise flag as the main window applies it.
TEST_F(MainWindowModes, EveryModeWithAndWithoutMinimising) {
  ScriptedMessageBoxes boxes;
  frmSettings& form = frmSettings::instance();
  form.Show();
  const std::int32_t full = form.Height();
  ASSERT_GT(full, modMain::SettingsMinHeight);
  struct Case {
    AppMode mode;
    bool minimise;
    const char* caption;
    bool toolbar;
    bool frame;
    std::int32_t height;  // 0: the full height
  };
  const Case cases[] = {
      {AppMode::Template, false, "Kelvaro - Template", true, false, modMain::SettingsMinHeight},
      {AppMode::Pause, false, "Kelvaro - Pause", false, false, modMain::SettingsMinHeight},
      {AppMode::Edit, false, "Kelvaro - Edit", true, true, 0},
      {AppMode::Edit, false, "Kelvaro - Edit", true, true, 0},  // again: everything again
      {AppMode::Pause, true, "Kelvaro - Pause", false, false, modMain::SettingsMinHeight},
      {AppMode::Template, true, "Kelvaro - Template", true, false, modMain::SettingsMinHeight},
      {AppMode::Edit, true, "Kelvaro - Edit", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    form.setWindowState(vbNormal);
    form.SetMode(c.mode, c.minimise);
    EXPECT_EQ(form.Mode(), c.mode);
    EXPECT_EQ(form.Caption(), QString::fromLatin1(c.caption));
    EXPECT_EQ(form.WindowState(), c.minimise ? vbMinimized : vbNormal);
    for (const AppMode m : kAppModes) {
      EXPECT_EQ(form.GetSystemMenu().Find(modMain::ModeCommand(m))->Enabled(), m != c.mode);
      EXPECT_EQ(form.btnMode[static_cast<std::size_t>(ToNumber(m))].Value(), m == c.mode);
    }
    EXPECT_EQ(form.cmdAddGrid.Enabled(), c.toolbar);
    EXPECT_EQ(form.chkReferenceLines.Enabled(), c.toolbar);
    EXPECT_TRUE(form.chkLens.Enabled());
    EXPECT_EQ(form.cmdPauseMin.Visible(), c.mode != AppMode::Pause);
    EXPECT_EQ(form.cmdTemplateMin.Visible(), c.mode != AppMode::Template);
    EXPECT_EQ(frmResizer::instance().Visible(), c.frame);
    if (c.frame) {
      const auto attributes = frmResizer::instance().GetLayeredAttributes();
      EXPECT_EQ(frmResizer::instance().ExStyle(), WS_EX_LAYERED);
      EXPECT_EQ(attributes.flags, LWA_COLORKEY);
      EXPECT_EQ(attributes.colorKey, frmResizer::instance().BackColor());
    }
    EXPECT_EQ(frmLens::instance().CurrentMode(), ToNumber(c.mode));
    // The worksheet: shown and taking the mouse in Edit mode with the picker's colour,
    // click-through in Template mode, hidden in Pause.
    const frmWorksheet& sheet = frmWorksheet::instance();
    EXPECT_EQ(sheet.Visible(), c.mode != AppMode::Pause);
    EXPECT_EQ(sheet.Clickable(), c.mode == AppMode::Edit);
    EXPECT_EQ(sheet.ClickThrough(), c.mode != AppMode::Edit);
    EXPECT_EQ(sheet.ClickAlpha(), 191);
    EXPECT_EQ(sheet.Alpha(), 128);
    EXPECT_EQ(sheet.BackColor(), 0x4F4F4Fu);
    if (!c.minimise) {
      EXPECT_EQ(form.Height(), c.height == 0 ? full : c.height);
    }
  }
  // A switch while minimised waits for the window to come back.
  form.setWindowState(vbNormal);
  form.SetMode(AppMode::Edit, false);
  form.SetMode(AppMode::Template, true);
  form.SetMode(AppMode::Edit, false);  // minimised: the collapsed height stays
  form.setWindowState(vbNormal);
  EXPECT_EQ(form.Height(), full);

  // Template with the border option shows the frame.
  modAPI::TemplateWithBorder = true;
  form.SetMode(AppMode::Template, false);
  EXPECT_TRUE(frmResizer::instance().Visible());
}

TEST_F(MainWindowModes, FunctionKeysSwitchAndShiftAloneMinimises) {
  frmSettings& form = frmSettings::instance();
  form.Show();
  struct Case {
    std::int16_t key, shift;
    AppMode mode;
    bool minimised;
  };
  const Case cases[] = {{115, 0, AppMode::Template, false}, {114, 0, AppMode::Pause, false},
                        {113, 1, AppMode::Edit, false},     {114, 1, AppMode::Pause, true},
                        {115, 3, AppMode::Template, false}, {115, 1, AppMode::Template, true},
                        {113, 0, AppMode::Edit, false}};
  for (const Case& c : cases) {
    form.setWindowState(vbNormal);
    // The key goes on to the control with the focus as well.
    EXPECT_EQ(form.DispatchKeyDown(c.key, c.shift), c.key);
    EXPECT_EQ(form.Mode(), c.mode) << c.key << " " << c.shift;
    EXPECT_EQ(form.WindowState() == vbMinimized, c.minimised) << c.key << " " << c.shift;
  }
}

TEST_F(MainWindowModes, TheSlidersSetTheOpacitiesAndALanguageChangeRenamesTheMenu) {
  frmSettings& form = frmSettings::instance();
  form.SetMode(AppMode::Pause, false);
  MlStringModule::SetLanguage(MlStringModule::LanguageGerman);
  form.RefreshRuntimeStrings();
  EXPECT_EQ(form.GetSystemMenu().Find(1010)->caption, QStringLiteral("Bearbeiten"));
  EXPECT_EQ(form.GetSystemMenu().Find(1011)->caption, QStringLiteral("Vorlage"));
  EXPECT_FALSE(form.GetSystemMenu().Find(1012)->Enabled());
  EXPECT_TRUE(form.GetSystemMenu().Find(1010)->Enabled());
  EXPECT_EQ(form.Caption(), QStringLiteral("Kelvaro - Pause"));
  EXPECT_EQ(form.btnMode[0].Caption(), QStringLiteral("Bearbeiten"));
  EXPECT_EQ(modAPI::SpecialRatioDescriptions[0], QStringLiteral("Quadrat"));
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  form.RefreshRuntimeStrings();
  EXPECT_EQ(form.GetSystemMenu().Find(1010)->caption, QStringLiteral("Edit"));
  EXPECT_EQ(modAPI::SpecialRatioDescriptions[0], QStringLiteral("square"));
}

}  // namespace
