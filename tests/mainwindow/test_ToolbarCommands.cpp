#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "controls/OrvaneButtonXP.h"
#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "mainwindow/ToolbarCommands.h"
#include "mainwindow/frmMenu.h"
#include "platform/Clipboard.h"
#include "platform/Monitors.h"
#include "platform/MsgBox.h"
#include "platform/Opener.h"
#include "platform/ProgramFiles.h"
#include "platform/ScreenCapture.h"
#include "support/TempFolder.h"

namespace {

struct FakeHost : ToolbarHost {
  std::vector<std::string> log;
  bool grid = false, crossHair = false, lens = false, mainNormal = true, mainEnabled = true;
  AppMode mode = AppMode::Edit;
  std::int32_t mainLeft = 500;
  platform::RECT worksheet{-40, 10, 60, 70};
  std::uint32_t backColor = 0;
  std::vector<bool> enlargeResets;

  bool GridEnabled() const override { return grid; }
  void setGridEnabled(bool on) override { grid = on; }
  void RefreshGrid() override { log.push_back("refresh grid"); }
  bool CrossHairEnabled() const override { return crossHair; }
  void setCrossHairEnabled(bool on) override {
    crossHair = on;
    log.push_back(on ? "cross-hair on" : "cross-hair off");
  }
  platform::RECT WorksheetRect() const override { return worksheet; }
  void setWorksheetBackColor(std::uint32_t c) override { backColor = c; }
  void RefreshWorksheet() override { log.push_back("refresh worksheet"); }
  bool LensVisible() const override { return lens; }
  void ShowLens() override {
    lens = true;
    log.push_back("lens shown");
  }
  void HideLens() override {
    lens = false;
    log.push_back("lens hidden");
  }
  AppMode Mode() const override { return mode; }
  void SetMode(AppMode m, bool minimize) override {
    mode = m;
    log.push_back("mode " + std::to_string(ToNumber(m)) + (minimize ? " min" : ""));
  }
  void ShowOptionsDialog(std::int32_t tab) override { log.push_back("options " + std::to_string(tab)); }
  bool MainWindowNormal() const override { return mainNormal; }
  bool MainWindowEnabled() const override { return mainEnabled; }
  std::int32_t MainWindowLeft() const override { return mainLeft; }
  const platform::Form* MainWindowForm() const override { return nullptr; }
  const platform::Form* LensForm() const override { return nullptr; }
  std::vector<const platform::Form*> CrossHairForms() const override { return {}; }
  void setMainWindowLeft(std::int32_t left) override {
    mainLeft = left;
    log.push_back("main left " + std::to_string(left));
  }
  void EnlargeButtonUnderCursor(bool reset) override { enlargeResets.push_back(reset); }
};

// The menu's calls go to the toolbar, as the main window routes them.
struct MenuToToolbar : MenuCommands {
  ToolbarCommands& t;
  FakeHost& h;
  MenuToToolbar(ToolbarCommands& toolbar, FakeHost& host) : t(toolbar), h(host) {}
  void ShowWorksheetMaximized() override {}
  void ShowWorksheetNormal() override {}
  void SetMode(AppMode m, bool minimize) override { h.SetMode(m, minimize); }
  void AddNewControl(std::int32_t) override {}
  void SetGrid(bool v) override { t.SetGrid(v); }
  bool CrossHairEnabled() const override { return h.CrossHairEnabled(); }
  void SetCrossHair(bool v) override { t.SetCrossHair(v); }
  void SetReferenceLines(bool v) override { t.SetReferenceLines(v); }
  void SetCircleCompass(bool v) override { t.SetCircleCompass(v); }
  void SetLens(bool v) override { t.SetLens(v); }
  void ShowOptions(std::int32_t tab) override { t.ShowOptions(tab); }
  void ShowHelp() override { t.ShowHelp(); }
};

class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frmMenu::unload();
    modAPI::CircleCompass = false;
    modAPI::ShowReferenceLines = false;
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
    RegisterMenuCommands(&menuCommands);
  }
  void TearDown() override {
    RegisterMenuCommands(nullptr);
    frmMenu::unload();
    modAPI::CircleCompass = false;
    modAPI::ShowReferenceLines = false;
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  }

  // Every button and every check mark shows its state.
  void ExpectInStep(const char* path) {
    SCOPED_TRACE(path);
    const frmMenu& menu = frmMenu::instance();
    const bool states[] = {host.grid, host.lens, modAPI::CircleCompass, modAPI::ShowReferenceLines,
                           host.crossHair};
    const OrvaneButtonXP* buttons[] = {&chkGrid, &chkLens, &chkCircleCompass, &chkReferenceLines,
                                       &chkCrossHair};
    const MenuItem* items[] = {&menu.mnuGridVisible, &menu.mnuLensVisible,
                               &menu.mnuCircleCompassEnabled, &menu.mnuReferenceLinesEnabled,
                               &menu.mnuCrossHairVisible};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(buttons[i]->Value(), states[i]) << i;
      EXPECT_EQ(buttons[i]->BackColor(), states[i] ? 0x00A8BB : 0x707070) << i;
      EXPECT_EQ(items[i]->Checked, states[i]) << i;
    }
  }

  FakeHost host;
  OrvaneButtonXP chkGrid, chkLens, chkCircleCompass, chkReferenceLines, chkCrossHair;
  ToolbarCommands toolbar{host, {&chkGrid, &chkLens, &chkCircleCompass, &chkReferenceLines, &chkCrossHair}};
  MenuToToolbar menuCommands{toolbar, host};
};

TEST_F(ToolbarTest, TogglesAndCheckMarksStayInStepOnEveryPath) {
  // Start-up: the states read from the settings file, then one refresh.
  host.grid = true;
  toolbar.SetCircleCompass(true);
  toolbar.SetLens(true);
  toolbar.UpdateToggleStates();
  ExpectInStep("settings file");
  EXPECT_TRUE(toolbar.LensToggleOn());

  // The toolbar's buttons, each click turning its state over.
  for (OrvaneButtonXP* b : {&chkGrid, &chkLens, &chkCircleCompass, &chkReferenceLines, &chkCrossHair})
    b->Click.Raise();
  EXPECT_FALSE(host.grid);
  EXPECT_FALSE(host.lens);
  EXPECT_FALSE(modAPI::CircleCompass);
  EXPECT_TRUE(modAPI::ShowReferenceLines);
  EXPECT_TRUE(host.crossHair);
  ExpectInStep("toolbar");

  // The context menu's items, each turning its state over again.
  using Id = frmMenu::Id;
  for (Id id : {Id::mnuGridVisible, Id::mnuLensVisible, Id::mnuCircleCompassEnabled,
                Id::mnuReferenceLinesEnabled, Id::mnuCrossHairVisible})
    frmMenu::instance().Click(frmMenu::IdOf(id));
  EXPECT_TRUE(host.grid);
  EXPECT_TRUE(host.lens);
  EXPECT_TRUE(modAPI::CircleCompass);
  EXPECT_FALSE(modAPI::ShowReferenceLines);
  EXPECT_FALSE(host.crossHair);
  ExpectInStep("menu");

  // A grid toggle from the menu and one from the toolbar leave both equal.
  frmMenu::instance().Click(frmMenu::IdOf(Id::mnuGridVisible));
  chkGrid.Click.Raise();
  EXPECT_TRUE(host.grid);
  ExpectInStep("menu then toolbar");
}

TEST_F(ToolbarTest, TheMagnifierToggleChangesOnlyWhatDiffersButAlwaysRefreshes) {
  host.lens = true;
  toolbar.SetLens(true);
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(chkLens.Value());
  host.lens = false;
  toolbar.SetLens(false);
  EXPECT_TRUE(host.log.empty());
  EXPECT_FALSE(chkLens.Value());
  // The grid is drawn again after the marks show the new state.
  toolbar.SetGrid(true);
  EXPECT_EQ(host.log, std::vector<std::string>{"refresh grid"});
}

TEST_F(ToolbarTest, HelpOpensTheInstalledPageOfEachLanguageThenPauses) {
  // A page of the same name in the current directory must never be the one opened.
  TempFolder cwd;
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(cwd.Path(QString())));
  for (const char* name : {"help_en.html", "help_de.html"}) {
    QFile f(QDir(cwd.Path(QString())).filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Case {
    std::int32_t language;
    const char* page;
    bool openerTakesIt;
  };
  for (const Case& c : {Case{MlStringModule::LanguageEnglish, "help_en.html", true},
                        Case{MlStringModule::LanguageGerman, "help_de.html", true},
                        Case{MlStringModule::LanguageGerman, "help_de.html", false}}) {
    SCOPED_TRACE(c.page);
    MlStringModule::SetLanguage(c.language);
    host.log.clear();
    host.mode = AppMode::Edit;
    platform::ScriptedOpener opener(c.openerTakesIt);
    platform::ScriptedMessageBoxes boxes;
    frmMenu::instance().Click(frmMenu::IdOf(frmMenu::Id::mnuHelp));
    ASSERT_EQ(opener.Asked().size(), 1u);
    const QString expected = platform::ProgramFilePath(QString::fromUtf8(c.page));
    EXPECT_EQ(opener.Asked()[0].target, expected);
    EXPECT_TRUE(opener.Asked()[0].isFile);
    EXPECT_TRUE(QFileInfo(expected).isAbsolute());
    EXPECT_NE(QFileInfo(expected).absolutePath(), QFileInfo(cwd.Path(QString())).absoluteFilePath());
    EXPECT_EQ(platform::LocalFileUrl(expected),
              QStringLiteral("file://") + platform::ProgramFolder() + u'/' + QString::fromUtf8(c.page));
    // Paused even when the opener refused, and then the user learns where the page lies.
    EXPECT_EQ(host.log, std::vector<std::string>{"mode 2"});
    if (c.openerTakesIt) {
      EXPECT_TRUE(boxes.Asked().empty());
    } else {
      // The page is there: what is missing is a program to open it with.
      ASSERT_EQ(boxes.Asked().size(), 1u);
      EXPECT_EQ(boxes.Asked()[0].prompt,
                QStringLiteral("Die Hilfeseite kann nicht angezeigt werden: Es wurde kein Programm "
                               "zum Öffnen von Dokumenten gefunden (xdg-open aus dem Paket "
                               "xdg-utils). Die Seite ist:\n") + expected);
      EXPECT_EQ(boxes.Asked()[0].Icon(), platform::vbExclamation);
    }
  }
  QDir::setCurrent(previous);
}

TEST_F(ToolbarTest, OptionsOpenOnTheTabTheCallerAsks) {
  toolbar.ShowOptions(0);
  frmMenu::instance().Click(frmMenu::IdOf(frmMenu::Id::mnuOptions));
  frmMenu::instance().Click(frmMenu::IdOf(frmMenu::Id::mnuLensOptions));
  EXPECT_EQ(host.log, (std::vector<std::string>{"options 0", "options 1", "options 2"}));
}

TEST_F(ToolbarTest, TheScreenshotCopiesTheWorksheetsAreaWithTheLensAndCrossHairAway) {
  // A screen whose top-left pixel lies at (-100, 0): the worksheet reaches onto a monitor
  // left of the primary one.
  platform::SetMonitorLayoutOverride(std::vector<platform::MonitorInfo>{
      {{0, 0, 800, 600}, {0, 0, 800, 560}, true}, {{-100, 0, 0, 600}, {-100, 0, 0, 600}, false}});
  platform::Image screen(900, 600);
  for (std::int32_t y = 0; y < 600; ++y)
    for (std::int32_t x = 0; x < 900; ++x) screen.SetPixel(x, y, static_cast<std::uint32_t>(x * 7 + y * 1031));
  platform::ScreenCapture::SetScreenOverride(&screen, {-100, 0});

  host.lens = true;
  host.crossHair = true;
  toolbar.UpdateToggleStates();
  host.log.clear();
  toolbar.cmdScreenshot_Click();
  platform::ScreenCapture::SetScreenOverride(nullptr);

  EXPECT_EQ(host.log, (std::vector<std::string>{"main left 800", "lens hidden", "cross-hair off",
                                                "main left 500", "lens shown", "cross-hair on"}));
  const platform::Image shot = platform::GetClipboardImage();
  ASSERT_EQ(shot.Width(), 100);
  ASSERT_EQ(shot.Height(), 60);
  for (std::int32_t y = 0; y < 60; y += 7)
    for (std::int32_t x = 0; x < 100; x += 9)
      ASSERT_EQ(shot.Pixel(x, y), screen.Pixel(x + 60, y + 10)) << x << "," << y;

  // A minimised main window stays, and hidden windows stay hidden.
  host.mainNormal = false;
  toolbar.SetLens(false);
  toolbar.SetCrossHair(false);
  host.log.clear();
  toolbar.cmdScreenshot_Click();
  EXPECT_TRUE(host.log.empty());
  platform::SetMonitorLayoutOverride(std::nullopt);
}

TEST_F(ToolbarTest, TheWorksheetColourWaitsForEditModeAndTheTimerResetsWhileDisabled) {
  host.mode = AppMode::Template;
  toolbar.colorWorksheet_RGBChanged(0x123456);
  EXPECT_EQ(host.backColor, 0u);
  host.mode = AppMode::Edit;
  toolbar.colorWorksheet_RGBChanged(0x123456);
  EXPECT_EQ(host.backColor, 0x123456u);
  EXPECT_EQ(host.log, std::vector<std::string>{"refresh worksheet"});

  EXPECT_EQ(toolbar.tmrButtonBig().Interval(), 44);
  EXPECT_FALSE(toolbar.tmrButtonBig().Enabled());
  toolbar.StartButtonTimer();
  EXPECT_TRUE(toolbar.tmrButtonBig().Enabled());
  toolbar.tmrButtonBig().Fire();
  host.mainEnabled = false;
  toolbar.tmrButtonBig().Fire();
  EXPECT_EQ(host.enlargeResets, (std::vector<bool>{false, true}));
  toolbar.tmrButtonBig().setEnabled(false);
}

}  // namespace
