// The options dialog: what each control changes in the worksheet, the magnifier and the
// settings they write, that Cancel changes nothing, and the language switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/SettingsOptions.h"
#include "core/modStorage.h"
#include "dialogs/OptionsServices.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmColor.h"
#include "dialogs/frmLens.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmUnit.h"
#include "support/TempFolder.h"
#include "tests/dialogs/DialogFixture.h"
#include "worksheet/frmWorksheet.h"

namespace {

using lens::HotSpotShape;
using lens::LensDrawMode;
using lens::RulerOrigin;

struct FakeMainWindow : OptionsServices {
  AppMode mode = AppMode::Edit;
  std::vector<std::string> calls;
  AppMode GetMode() const override { return mode; }
  void SetMode(AppMode m, bool minimize) override {
    calls.push_back("SetMode " + std::to_string(ToNumber(m)) + (minimize ? " min" : ""));
  }
  void RefreshRuntimeStrings() override {
    calls.push_back("Refresh " + std::to_string(MlStringModule::Language()));
  }
};

// Everything the dialog may write, as one comparable value.
struct Settings {
  lens::LensSettings lens;
  std::int16_t factor = 0;
  bool sticked = false, rulT = false, rulL = false, rulB = false, rulR = false;
  GridSettings grid;
  std::int32_t sizeX = 0, sizeY = 0, offsetX = 0, offsetY = 0;
  bool templateWithBorder = false;
  std::int32_t language = 0;
  bool operator==(const Settings&) const = default;
};

class OptionsDialog : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterOptionsServices(&main);
    modStorage::SettingsIni.setPath(folder.Path("Kelvaro.ini"));
    modStorage::SettingsIni.setCurrentSection("Options");
    languageEvents = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
        [this] { main.calls.push_back("LanguageChange"); });
    Reset();
  }
  void TearDown() override {
    languageEvents.Reset();
    frmLens::unload();
    RegisterOptionsServices(nullptr);
    modStorage::SettingsIni.setPath(QString());
    modAPI::TemplateWithBorder = false;
    MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
    DialogTest::TearDown();
  }
  // The state every case starts from: the magnifier with its defaults, a lined grid of 50.
  void Reset() {
    frmLens::unload();
    QFile::remove(folder.Path("Kelvaro.ini"));  // a case's saved keys must not reach the next
    modStorage::SettingsIni.setPath(folder.Path("Kelvaro.ini"));
    frmLens::instance();
    frmWorksheet& sheet = frmWorksheet::instance();
    sheet.setGridStyle(kGridLines);
    sheet.setGridLineWidth(2);
    sheet.setGridColor(0x7D7D7D);
    modAPI::GridSizeX = modAPI::GridSizeY = 50;
    modAPI::GridOffsetX = modAPI::GridOffsetY = 0;
    modAPI::TemplateWithBorder = false;
    main = FakeMainWindow{};
    RegisterOptionsServices(&main);
  }
  static Settings Now() {
    frmLens& l = frmLens::instance();
    Settings s;
    s.lens = static_cast<const lens::LensSettings&>(l);
    s.factor = l.Factor();
    s.sticked = l.Sticked();
    s.rulT = l.RulTOn();
    s.rulL = l.RulLOn();
    s.rulB = l.RulBOn();
    s.rulR = l.RulROn();
    s.grid = frmWorksheet::instance().CurrentGrid();
    s.sizeX = modAPI::GridSizeX;
    s.sizeY = modAPI::GridSizeY;
    s.offsetX = modAPI::GridOffsetX;
    s.offsetY = modAPI::GridOffsetY;
    s.templateWithBorder = modAPI::TemplateWithBorder;
    s.language = MlStringModule::Language();
    return s;
  }

 public:
  // A key of the magnifier as the settings file holds it after the next save.
  std::int32_t SavedLensKey(const char* key) {
    frmLens::instance().WriteSettings(modStorage::SettingsIni);
    return modStorage::SettingsIni.LongValue(QString::fromLatin1(key), -12345);
  }

 protected:
  frmOptions& dlg() { return frmOptions::instance(); }
  void Run(std::int32_t tab, const std::function<void(frmOptions&)>& act) {
    dialogtest::WhileOpen open(dlg(), [&] { act(dlg()); });
    dlg().ShowForm(tab);
    EXPECT_TRUE(open.Ran());
    EXPECT_FALSE(dlg().Visible());
  }
  static void DragSlider(ctlSlider& s, float to) {
    s.setValue(to);
    s.Change.Raise();  // what the thumb raises when the user lets it go there
  }

  TempFolder folder;
  FakeMainWindow main;
  platform::Event<>::Subscription languageEvents;
};

TEST_F(OptionsDialog, EachControlReachesItsOwnerAndTheSettingsOnOk) {
  // Each case opens on the tab of its control: a hidden control takes no clicks.
  const struct Case {
    const char* name;
    std::int32_t tab;
    std::function<void(frmOptions&)> change;
    std::function<void(OptionsDialog&)> check;
  } cases[] = {
      {"grid dots", 1, [](frmOptions& d) { d.optGridMode[0].UserClick(); },
       [](OptionsDialog&) { EXPECT_EQ(frmWorksheet::instance().GridStyle(), kGridDots); }},
      {"grid line style", 1, [](frmOptions& d) { d.GridLineSelect.setLineIndex(0); },
       [](OptionsDialog&) { EXPECT_EQ(frmWorksheet::instance().GridLineWidth(), 0); }},
      {"grid colour", 1, [](frmOptions& d) { d.colpicGrid.setRGBColor(0x0000FF); },
       [](OptionsDialog&) { EXPECT_EQ(frmWorksheet::instance().GridColor(), 0x0000FFu); }},
      // Coupled (50 = 50): Y follows X; a dragged fraction rounds halves to even.
      {"grid size coupled", 1, [](frmOptions& d) { DragSlider(d.sldGridSizeX, 30.5f); },
       [](OptionsDialog&) {
         EXPECT_EQ(modAPI::GridSizeX, 30);
         EXPECT_EQ(modAPI::GridSizeY, 30);
       }},
      {"grid size apart", 1,
       [](frmOptions& d) {
         d.chkSameGridSizeXY.UserClick();
         DragSlider(d.sldGridSizeY, 21.5f);
       },
       [](OptionsDialog&) {
         EXPECT_EQ(modAPI::GridSizeX, 50);
         EXPECT_EQ(modAPI::GridSizeY, 22);
       }},
      {"grid offset coupled", 1, [](frmOptions& d) { DragSlider(d.sldGridOffsetY, 12); },
       [](OptionsDialog&) {
         EXPECT_EQ(modAPI::GridOffsetX, 12);
         EXPECT_EQ(modAPI::GridOffsetY, 12);
       }},
      {"grid offset by key", 1,
       [](frmOptions& d) {
         d.chkSameGridOffsetXY.UserClick();
         d.sldGridOffsetX.DispatchKeyDown(platform::vbKeyRight, 0);
       },
       [](OptionsDialog&) {
         EXPECT_EQ(modAPI::GridOffsetX, 1);
         EXPECT_EQ(modAPI::GridOffsetY, 0);
       }},
      {"template border", 0, [](frmOptions& d) { d.chkTemplateWithBorder.UserClick(); },
       [](OptionsDialog&) { EXPECT_TRUE(modAPI::TemplateWithBorder); }},
      {"magnified pointer", 2, [](frmOptions& d) { d.chkCursorVisible.UserClick(); },
       [](OptionsDialog& t) {
         EXPECT_FALSE(frmLens::instance().CursorOn);
         EXPECT_EQ(t.SavedLensKey("LensCursorOn"), 0);
       }},
      {"attached", 2, [](frmOptions& d) { d.chkStick.UserClick(); },
       [](OptionsDialog& t) {
         EXPECT_TRUE(frmLens::instance().Sticked());
         EXPECT_EQ(t.SavedLensKey("LensSticked"), -1);
       }},
      {"hot spot hidden", 2, [](frmOptions& d) { d.chkHotSpotVisible.UserClick(); },
       [](OptionsDialog& t) { EXPECT_EQ(t.SavedLensKey("LensHotSpotOn"), 0); }},
      {"hot spot style", 2, [](frmOptions& d) { d.optHotSpotStyle[5].UserClick(); },
       [](OptionsDialog& t) {
         EXPECT_EQ(frmLens::instance().HotSpotStyle, HotSpotShape::FullDiagonals);
         EXPECT_EQ(t.SavedLensKey("LensHotSpotStyle"), 5);
       }},
      {"hot spot inverted", 2, [](frmOptions& d) { d.optHotSpotDrawMode[0].UserClick(); },
       [](OptionsDialog& t) { EXPECT_EQ(t.SavedLensKey("LensHotSpotDrawMode"), 6); }},
      {"hot spot colour mode", 2, [](frmOptions& d) { d.optHotSpotDrawMode[2].UserClick(); },
       [](OptionsDialog& t) { EXPECT_EQ(t.SavedLensKey("LensHotSpotDrawMode"), 13); }},
      {"hot spot colour", 2,
       [](frmOptions& d) {
         dialogtest::WhileOpen colour(frmColor::instance(), [] {
           frmColor::instance().ColorPicker.setRGBColor(0x00FF00);
           frmColor::instance().cmdOK_Click();
         });
         d.cmdHotSpotDrawColor_Click();
         EXPECT_TRUE(colour.Ran());
         EXPECT_EQ(d.HotSpotDrawColor(), 0x00FF00);
       },
       [](OptionsDialog& t) { EXPECT_EQ(t.SavedLensKey("LensHotSpotColor"), 0x00FF00); }},
      {"lens grid hidden", 2, [](frmOptions& d) { d.chkLensGridVisible.UserClick(); },
       [](OptionsDialog& t) { EXPECT_EQ(t.SavedLensKey("LensGridOn"), 0); }},
      {"lens grid colour mode", 2, [](frmOptions& d) { d.optLensGridDrawMode[2].UserClick(); },
       [](OptionsDialog&) { EXPECT_EQ(frmLens::instance().GridDrawMode, LensDrawMode::Color); }},
      {"top and left scales", 2,
       [](frmOptions& d) {
         d.chkTopLeftVisible.UserClick();
         d.optTopLeftRef[3].UserClick();
       },
       [](OptionsDialog& t) {
         frmLens& l = frmLens::instance();
         EXPECT_FALSE(l.RulTOn());
         EXPECT_FALSE(l.RulLOn());
         EXPECT_TRUE(l.RulBOn());
         EXPECT_EQ(l.RulTOrigin, RulerOrigin::AllScreens);
         EXPECT_EQ(l.RulLOrigin, RulerOrigin::AllScreens);
         EXPECT_EQ(t.SavedLensKey("LensRulTOrigin"), 3);
       }},
      {"bottom and right scales", 2,
       [](frmOptions& d) {
         d.chkBottomRightVisible.UserClick();
         d.optBottomRightRef[2].UserClick();
       },
       [](OptionsDialog& t) {
         frmLens& l = frmLens::instance();
         EXPECT_FALSE(l.RulBOn());
         EXPECT_FALSE(l.RulROn());
         EXPECT_TRUE(l.RulTOn());
         EXPECT_EQ(l.RulROrigin, RulerOrigin::PrimaryScreen);
         EXPECT_EQ(t.SavedLensKey("LensRulBOn"), 0);
       }},
      {"magnification", 2, [](frmOptions& d) { DragSlider(d.sldMagnification, 10); },
       [](OptionsDialog& t) {
         EXPECT_EQ(frmLens::instance().Factor(), 10);
         EXPECT_EQ(t.SavedLensKey("LensFactor"), 10);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Run(c.tab, [&](frmOptions& d) {
      c.change(d);
      d.cmdOK_Click();
    });
    c.check(*this);
    EXPECT_TRUE(main.calls.empty());  // Edit mode, same language: nothing of the main window
  }
}

TEST_F(OptionsDialog, OkWithoutChangesKeepsEverythingAndCancelOrEscUndoesEveryEdit) {
  frmLens::instance().setFactor(4);
  const Settings before = Now();
  Run(1, [](frmOptions& d) {
    EXPECT_EQ(d.sldMagnification.Value(), 4);
    EXPECT_EQ(d.gridModeGroup.Selected(), 1);
    EXPECT_EQ(d.languageGroup.Selected(), 0);
    d.cmdOK_Click();
  });
  EXPECT_EQ(Now(), before);

  const auto editEverything = [](frmOptions& d) {
    d.btnTab_Click(frmOptions::GridTab);
    d.optGridMode[0].UserClick();
    d.GridLineSelect.setLineIndex(4);
    d.colpicGrid.setRGBColor(0xFF);
    DragSlider(d.sldGridSizeX, 9);
    DragSlider(d.sldGridOffsetX, 7);
    d.btnTab_Click(frmOptions::GeneralTab);
    d.chkTemplateWithBorder.UserClick();
    d.optLanguage[1].UserClick();
    d.btnTab_Click(frmOptions::MagnifierTab);
    for (platform::CheckBox* c : {&d.chkCursorVisible, &d.chkStick, &d.chkHotSpotVisible,
                                  &d.chkLensGridVisible, &d.chkTopLeftVisible,
                                  &d.chkBottomRightVisible})
      c->UserClick();
    d.optHotSpotStyle[7].UserClick();
    d.optHotSpotDrawMode[2].UserClick();
    d.optLensGridDrawMode[0].UserClick();
    d.optTopLeftRef[2].UserClick();
    d.optBottomRightRef[3].UserClick();
    DragSlider(d.sldMagnification, 9);
    dialogtest::WhileOpen colour(frmColor::instance(), [] {
      frmColor::instance().ColorPicker.setRGBColor(0x00FF00);
      frmColor::instance().cmdOK_Click();
    });
    d.cmdLensGridColor_Click();
  };
  for (const bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancel");
    Run(-1, [&](frmOptions& d) {
      editEverything(d);
      if (esc) {
        std::int16_t key = platform::vbKeyEscape;
        d.Form_KeyDown(key, 0);
        EXPECT_EQ(key, 0);
      } else {
        d.cmdCancel_Click();
      }
    });
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(main.calls.empty());
  }
  // The next showing shows the stored values again, the colour buttons included.
  Run(-1, [&](frmOptions& d) {
    EXPECT_EQ(d.LensGridColor(), before.lens.GridColor);
    EXPECT_EQ(d.gridModeGroup.Selected(), 1);
    EXPECT_EQ(d.hotSpotStyleGroup.Selected(), static_cast<int>(before.lens.HotSpotStyle));
    d.cmdCancel_Click();
  });
}

TEST_F(OptionsDialog, CouplingBoxesFollowTheStoredPairs) {
  modAPI::GridSizeX = 30;
  modAPI::GridSizeY = 50;
  modAPI::GridOffsetX = modAPI::GridOffsetY = 5;
  Run(frmOptions::GridTab, [](frmOptions& d) {
    EXPECT_FALSE(d.chkSameGridSizeXY.Value());
    EXPECT_TRUE(d.chkSameGridOffsetXY.Value());
    DragSlider(d.sldGridSizeX, 40);  // apart: Y stays
    EXPECT_EQ(d.sldGridSizeY.Value(), 50);
    d.chkSameGridSizeXY.UserClick();  // ticking copies X to Y
    EXPECT_EQ(d.sldGridSizeY.Value(), 40);
    d.chkSameGridSizeXY.UserClick();  // unticking changes nothing
    EXPECT_EQ(d.sldGridSizeY.Value(), 40);
    d.cmdOK_Click();
  });
  EXPECT_EQ(modAPI::GridSizeX, 40);
  EXPECT_EQ(modAPI::GridSizeY, 40);
}

// A settings file edited by hand can hold values that no option stands for: the group then
// shows no choice (not the one of an earlier showing), and OK writes the setting's default,
// never the foreign value back.
TEST_F(OptionsDialog, StoredValuesOutsideTheOptionsSelectNothingAndOkWritesDefaults) {
  frmLens& l = frmLens::instance();
  l.HotSpotStyle = HotSpotShape::SquareOpenCross;
  Run(-1, [](frmOptions& d) {
    EXPECT_EQ(d.hotSpotStyleGroup.Selected(), 3);
    d.cmdCancel_Click();
  });
  l.HotSpotStyle = static_cast<HotSpotShape>(12);
  l.HotSpotDrawMode = LensDrawMode::Xor;
  l.GridDrawMode = static_cast<LensDrawMode>(0);
  l.RulTOrigin = l.RulLOrigin = static_cast<RulerOrigin>(9);
  l.RulBOrigin = l.RulROrigin = static_cast<RulerOrigin>(-1);
  l.HotSpotColor = -5;
  l.GridColor = 0x1000000;
  frmWorksheet::instance().setGridStyle(0);
  Run(-1, [](frmOptions& d) {
    for (const platform::OptionGroup* g :
         {&d.gridModeGroup, &d.hotSpotStyleGroup, &d.hotSpotDrawModeGroup,
          &d.lensGridDrawModeGroup, &d.topLeftRefGroup, &d.bottomRightRefGroup})
      EXPECT_EQ(g->Selected(), -1);
    EXPECT_EQ(d.HotSpotDrawColor(), 0xFF0000);
    EXPECT_EQ(d.LensGridColor(), 0xBFBFBF);
    d.cmdOK_Click();
  });
  EXPECT_EQ(frmWorksheet::instance().GridStyle(), kGridLines);
  EXPECT_EQ(l.HotSpotStyle, HotSpotShape::OpenCross);
  EXPECT_EQ(l.HotSpotDrawMode, LensDrawMode::Restrained);
  EXPECT_EQ(l.GridDrawMode, LensDrawMode::Restrained);
  EXPECT_EQ(l.RulTOrigin, RulerOrigin::Worksheet);
  EXPECT_EQ(l.RulLOrigin, RulerOrigin::Worksheet);
  EXPECT_EQ(l.RulBOrigin, RulerOrigin::Magnifier);
  EXPECT_EQ(l.RulROrigin, RulerOrigin::Magnifier);
  EXPECT_EQ(l.HotSpotColor, 0xFF0000);
  EXPECT_EQ(l.GridColor, 0xBFBFBF);
}

// A value read from the settings file is held to a range; that range must be what the dialog
// offers, or a stored value would show as no choice (or a choice would not survive a restart).
TEST_F(OptionsDialog, ItsChoicesSpanTheRangesTheSettingsAreReadWith) {
  frmOptions& d = dlg();
  struct Case {
    const char* key;
    std::int32_t min, max;
  };
  const std::int32_t gridModes = static_cast<std::int32_t>(d.optGridMode.size());
  const Case cases[] = {
      {"GridStyle", kGridDots, kGridDots + gridModes - 1},
      {"GridLineWidth", 0, ctlLineSelect::RowCount - 1},
      {"GridSizeX", d.sldGridSizeX.Min(), d.sldGridSizeX.Max()},
      {"GridSizeY", d.sldGridSizeY.Min(), d.sldGridSizeY.Max()},
      {"GridOffsetX", d.sldGridOffsetX.Min(), d.sldGridOffsetX.Max()},
      {"GridOffsetY", d.sldGridOffsetY.Min(), d.sldGridOffsetY.Max()},
      {"LensFactor", d.sldMagnification.Min(), d.sldMagnification.Max()},
      {"LensHotSpotStyle", 0, frmOptions::HotSpotStyleCount - 1},
      {"LensRulTOrigin", 0, frmOptions::RulerOriginCount - 1},
      {"LensRulBOrigin", 0, frmOptions::RulerOriginCount - 1},
  };
  for (const Case& c : cases) {
    const OptionKey* key = FindOptionKey(QString::fromLatin1(c.key));
    ASSERT_NE(key, nullptr) << c.key;
    EXPECT_TRUE(key->allowed.empty()) << c.key;
    EXPECT_EQ(key->min, c.min) << c.key;
    EXPECT_EQ(key->max, c.max) << c.key;
  }
  // The magnifier draws two modes more than the dialog offers; every offered one is read.
  for (const char* name : {"LensHotSpotDrawMode", "LensGridDrawMode"}) {
    const OptionKey* key = FindOptionKey(QString::fromLatin1(name));
    ASSERT_NE(key, nullptr) << name;
    for (const LensDrawMode mode : frmOptions::DrawModes) {
      EXPECT_NE(std::find(key->allowed.begin(), key->allowed.end(), static_cast<std::int32_t>(mode)),
                key->allowed.end())
          << name << " " << static_cast<int>(mode);
    }
  }
}

TEST_F(OptionsDialog, TabsOpenAsAskedAndTheLastOneStays) {
  const struct {
    std::int32_t preSelect;
    std::int32_t shown;
  } steps[] = {{2, 2}, {-1, 2}, {1, 1}, {-1, 1}, {0, 0}};
  for (const auto& s : steps) {
    Run(s.preSelect, [&](frmOptions& d) {
      EXPECT_EQ(d.CurrentTab(), s.shown);
      for (std::int32_t t = 0; t < frmOptions::TabCount; ++t) {
        EXPECT_EQ(d.PageVisible(t), t == s.shown);
        // The chosen tab is the raised one: an option-look button is drawn pressed while set.
        EXPECT_EQ(d.btnTab[static_cast<std::size_t>(t)].Value(), t != s.shown);
      }
      d.cmdCancel_Click();
    });
  }
  Run(-1, [](frmOptions& d) {
    d.btnTab_Click(1);
    EXPECT_TRUE(d.PageVisible(1));
    EXPECT_FALSE(d.sldMagnification.Visible());
    EXPECT_TRUE(d.sldGridSizeX.Visible());
    d.cmdCancel_Click();
  });
}

TEST_F(OptionsDialog, TemplateModeIsAppliedAgainAfterOk) {
  const struct {
    AppMode mode;
    std::vector<std::string> calls;
  } cases[] = {{AppMode::Edit, {}}, {AppMode::Template, {"SetMode 1"}}, {AppMode::Pause, {}}};
  for (const auto& c : cases) {
    main.calls.clear();
    main.mode = c.mode;
    Run(-1, [](frmOptions& d) { d.cmdOK_Click(); });
    EXPECT_EQ(main.calls, c.calls);
  }
}

TEST_F(OptionsDialog, ALanguageSwitchRenewsTheMainWindowFirstAndReTextsEveryOpenForm) {
  frmAbout::instance();
  frmUnit::instance();
  Run(frmOptions::GeneralTab, [](frmOptions& d) {
    EXPECT_EQ(d.Caption(), "Kelvaro Options");
    d.optLanguage[1].UserClick();
    d.cmdOK_Click();
  });
  EXPECT_EQ(main.calls, (std::vector<std::string>{"Refresh 1031", "LanguageChange"}));
  EXPECT_EQ(MlStringModule::Language(), MlStringModule::LanguageGerman);
  frmOptions& d = dlg();
  EXPECT_EQ(d.Caption(), "Kelvaro Optionen");
  EXPECT_EQ(d.btnTab[0].Caption(), "Allgemein");
  EXPECT_EQ(d.btnTab[2].Caption(), "Lupe");
  EXPECT_EQ(d.cmdCancel.Caption(), "Abbrechen");
  EXPECT_EQ(d.optHotSpotDrawMode[1].Caption(), "Dezent");
  EXPECT_EQ(d.lblLanguage.Caption(), " Language / Sprache ");  // names both languages always
  EXPECT_EQ(frmAbout::instance().Caption(), "Info über Kelvaro");
  EXPECT_EQ(frmAbout::instance().cmdClose.Caption(), "Schließen");
  EXPECT_NE(frmUnit::instance().Caption(), "Select Units");

  // The language shown already: no renewal and no event.
  main.calls.clear();
  Run(-1, [](frmOptions& d) {
    EXPECT_EQ(d.languageGroup.Selected(), 1);
    d.cmdOK_Click();
  });
  EXPECT_TRUE(main.calls.empty());

  Run(frmOptions::GeneralTab, [](frmOptions& d) {
    d.optLanguage[0].UserClick();
    d.cmdOK_Click();
  });
  EXPECT_EQ(main.calls, (std::vector<std::string>{"Refresh 9", "LanguageChange"}));
  EXPECT_EQ(d.Caption(), "Kelvaro Options");
  EXPECT_EQ(d.btnTab[1].Caption(), "Background grid");
}

// Start-up leaves both dialogs unloaded, and the main window's text pass renames only loaded
// ones: a dialog first opened after a language switch takes its caption in that language.
TEST_F(OptionsDialog, ADialogLoadedAfterALanguageSwitchHasItsCaptionInThatLanguage) {
  frmOptions::unload();
  frmAbout::unload();
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageGerman);
  EXPECT_EQ(dlg().Caption(), "Kelvaro Optionen");
  EXPECT_EQ(frmAbout::instance().Caption(), "Info über Kelvaro");
  frmOptions::unload();
  frmAbout::unload();
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
  EXPECT_EQ(dlg().Caption(), "Kelvaro Options");
}

TEST_F(OptionsDialog, EnterIsOkUnlessCancelHasTheFocus) {
  Run(frmOptions::GeneralTab, [](frmOptions& d) {
    d.chkTemplateWithBorder.UserClick();
    std::int16_t key = platform::vbKeyReturn;
    d.Form_KeyDown(key, 0);
  });
  EXPECT_TRUE(modAPI::TemplateWithBorder);
}

TEST(OptionsPictures, EachHotSpotStyleHasItsOwnPicture) {
  std::vector<platform::Image> pictures;
  for (std::int32_t i = 0; i < frmOptions::HotSpotStyleCount; ++i) {
    pictures.push_back(frmOptions::HotSpotStylePicture(static_cast<HotSpotShape>(i)));
    const platform::Image& p = pictures.back();
    bool drawn = false;
    for (std::int32_t y = 0; y < p.Height() && !drawn; ++y)
      for (std::int32_t x = 0; x < p.Width() && !drawn; ++x)
        drawn = p.Pixel(x, y) != DialogLook::Background;
    EXPECT_TRUE(drawn) << i;
    for (std::int32_t j = 0; j < i; ++j) EXPECT_FALSE(pictures[static_cast<std::size_t>(j)] == p) << i << " " << j;
  }
}

}  // namespace

namespace {

TEST_F(OptionsDialog, ClosingTheWindowIsCancelAndKeepsTheDialogLoaded) {
  Run(frmOptions::GeneralTab, [](frmOptions& d) {
    d.chkTemplateWithBorder.UserClick();
    EXPECT_FALSE(d.Unload(platform::vbFormControlMenu));
  });
  EXPECT_FALSE(modAPI::TemplateWithBorder);
  EXPECT_TRUE(frmOptions::loaded());
}

}  // namespace
