#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "dialogs/frmLens.h"
#include "mainwindow/frmMenu.h"
#include "platform/Menu.h"

using platform::PopupMenu;
using Id = frmMenu::Id;

namespace {

// The menu as lines: "-" a separator, "> caption" a submenu with its lines indented, items
// as their caption with " [x]" when checked and " (grey)" when greyed, and their id.
void Flatten(const PopupMenu& menu, const std::string& indent, std::vector<std::string>& out) {
  for (const PopupMenu::Entry& e : menu.Entries()) {
    switch (e.kind) {
      case PopupMenu::EntryKind::Separator: out.push_back(indent + "-"); break;
      case PopupMenu::EntryKind::SubMenu:
        out.push_back(indent + "> " + e.caption.toStdString());
        Flatten(*e.subMenu, indent + "  ", out);
        break;
      case PopupMenu::EntryKind::Item:
        out.push_back(indent + std::to_string(e.id) + " " + e.caption.toStdString() +
                      (e.state.checked ? " [x]" : "") + (e.state.greyed ? " (grey)" : ""));
        break;
    }
  }
}

std::vector<std::string> Lines(const PopupMenu& menu) {
  std::vector<std::string> out;
  Flatten(menu, "", out);
  return out;
}

struct Calls : MenuCommands {
  std::vector<std::string> log;
  bool crossHair = false;
  void ShowWorksheetMaximized() override { log.push_back("maximized"); }
  void ShowWorksheetNormal() override { log.push_back("normal"); }
  void SetMode(AppMode m, bool minimize) override {
    log.push_back("mode " + std::to_string(ToNumber(m)) + (minimize ? " min" : ""));
  }
  void AddNewControl(std::int32_t kind) override { log.push_back("add " + std::to_string(kind)); }
  void SetGrid(bool v) override { log.push_back(std::string("grid ") + (v ? "1" : "0")); }
  bool CrossHairEnabled() const override { return crossHair; }
  void SetCrossHair(bool v) override { log.push_back(std::string("cross ") + (v ? "1" : "0")); }
  void SetReferenceLines(bool v) override { log.push_back(std::string("ref ") + (v ? "1" : "0")); }
  void SetCircleCompass(bool v) override { log.push_back(std::string("compass ") + (v ? "1" : "0")); }
  void SetLens(bool v) override { log.push_back(std::string("lens ") + (v ? "1" : "0")); }
  void ShowOptions(std::int32_t tab) override { log.push_back("options " + std::to_string(tab)); }
  void ShowHelp() override { log.push_back("help"); }
};

class frmMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frmMenu::unload();
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
    RegisterMenuCommands(&calls);
  }
  void TearDown() override {
    RegisterMenuCommands(nullptr);
    frmMenu::unload();
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  }
  Calls calls;
};

const std::vector<std::string> kLensLinesEnglish{
    "13 Visible", "-", "> Magnification", "  101 1 X", "  102 2 X", "  103 3 X", "  104 4 X",
    "  105 5 X", "  106 6 X", "  107 7 X", "  108 8 X", "  109 9 X", "  110 10 X", "-",
    "14 Attach to mouse", "-", "15 Mouse pointer visible", "16 \"Hot spot\" mark visible",
    "17 Grid visible", "18 Top and left scales visible", "19 Bottom and right scales visible",
    "-", "20 Options..."};

TEST_F(frmMenuTest, TheTreeInBothLanguagesWithOneWindowItemAndTheKeysShown) {
  struct Case {
    std::int32_t language;
    bool maxSized;
    std::vector<std::string> head;  // up to the Magnifier submenu
    std::vector<std::string> lens;  // its first items
    std::vector<std::string> tail;  // after it
  };
  const Case cases[] = {
      {MlStringModule::LanguageEnglish, false,
       {"1 Maximized window without title bar", "-", "3 Pause", "4 Template Mode", "-",
        "5 Add new stencil tool", "6 Add new measurement tool", "-", "> Magnifier"},
       {"  13 Visible", "  -", "  > Magnification", "    101 1 X"},
       {"7 Grid visible", "8 Cross hair visible", "9 Reference lines enabled",
        "10 Circle compass enabled", "-", "11 Options...\tF12", "12 Help...\tF1"}},
      {MlStringModule::LanguageGerman, true,
       {"2 Normales Fenster mit veränderbarer Größe", "-", "3 Pause", "4 Vorlagenmodus", "-",
        "5 Neues Schablonenwerkzeug hinzufügen", "6 Neues Messwerkzeug hinzufügen", "-",
        "> Lupe"},
       {"  13 Sichtbar", "  -", "  > Vergrößerung", "    101 1 X"},
       {"7 Raster sichtbar", "8 Fadenkreuz sichtbar", "9 Hilfslinien eingeschaltet",
        "10 Zirkel eingeschaltet", "-", "11 Optionen...\tF12", "12 Hilfe...\tF1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    frmMenu::unload();
    MlStringModule::SetLanguage(c.language);
    platform::ScriptedMenus menus({0});
    frmMenu::instance().ShowWorksheetMenu(c.maxSized, !c.maxSized, {30, 40});
    ASSERT_EQ(menus.Asked().size(), 1u);
    EXPECT_EQ(menus.Asked()[0].point, (platform::POINTAPI{30, 40}));
    const std::vector<std::string> lines = Lines(menus.Asked()[0].menu);
    ASSERT_EQ(lines.size(), c.head.size() + kLensLinesEnglish.size() + c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.head.size()), c.head);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + c.head.size(),
                                       lines.begin() + c.head.size() + c.lens.size()),
              c.lens);
    EXPECT_EQ(std::vector<std::string>(lines.end() - c.tail.size(), lines.end()), c.tail);
    EXPECT_TRUE(calls.log.empty()) << "a dismissed menu did something";
  }
}

TEST_F(frmMenuTest, ALanguageChangeRecaptionsAtOnceButTheFactorsStay) {
  frmMenu& menu = frmMenu::instance();
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageGerman);
  EXPECT_EQ(menu.mnuLens.Caption, QString("Lupe"));
  EXPECT_EQ(menu.mnuLensHotSpot.Caption, QString("\"Hotspot\"-Markierung sichtbar"));
  EXPECT_EQ(menu.mnuLensOptions.Caption, QString("Optionen..."));
  EXPECT_EQ(menu.mnuLensFactor[9].Caption, QString("10 X"));
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
  EXPECT_EQ(Lines(menu.BuildLensMenu()), kLensLinesEnglish);
}

TEST_F(frmMenuTest, TheLensMenuShowsTheMagnifiersStateAndTheSameInTheWorksheetMenu) {
  frmMenu& menu = frmMenu::instance();
  menu.SetLensMenuFactor(1);
  menu.SetLensMenuGridEnabled(false);
  menu.SetLensMenuStick(true);
  menu.SetLensMenuChecks(true, false, true, false, true);
  menu.mnuLensVisible.Checked = true;
  const std::vector<std::string> expected{
      "13 Visible [x]", "-", "> Magnification", "  101 1 X [x]", "  102 2 X", "  103 3 X",
      "  104 4 X", "  105 5 X", "  106 6 X", "  107 7 X", "  108 8 X", "  109 9 X", "  110 10 X",
      "-", "14 Attach to mouse [x]", "-", "15 Mouse pointer visible",
      "16 \"Hot spot\" mark visible [x]", "17 Grid visible [x] (grey)",
      "18 Top and left scales visible", "19 Bottom and right scales visible [x]", "-",
      "20 Options..."};
  platform::ScriptedMenus menus({frmMenu::IdOf(Id::mnuLensGrid), 0});
  menu.PopupMenu_mnuLens({5, 6});
  // The greyed grid item cannot be chosen: nothing happened.
  menu.ShowWorksheetMenu(false, true, {7, 8});
  ASSERT_EQ(menus.Asked().size(), 2u);
  EXPECT_EQ(Lines(menus.Asked()[0].menu), expected);
  std::vector<std::string> sub = Lines(menus.Asked()[1].menu);
  const auto at = std::find(sub.begin(), sub.end(), "> Magnifier");
  ASSERT_NE(at, sub.end());
  std::vector<std::string> inner(at + 1, at + 1 + static_cast<std::ptrdiff_t>(expected.size()));
  for (std::string& line : inner) line.erase(0, 2);
  EXPECT_EQ(inner, expected);
  EXPECT_TRUE(calls.log.empty());

  // Any factor other than 1 enables the grid item again; only the factor's item is checked.
  menu.SetLensMenuFactor(7);
  menu.SetLensMenuGridEnabled(true);
  const std::vector<std::string> lines = Lines(menu.BuildLensMenu());
  EXPECT_EQ(lines[9], "  107 7 X [x]");
  EXPECT_EQ(lines[3], "  101 1 X");
  EXPECT_EQ(lines[18], "17 Grid visible [x]");
}

TEST_F(frmMenuTest, EachItemGoesToItsOwner) {
  frmMenu& menu = frmMenu::instance();
  menu.mnuGridVisible.Checked = true;
  menu.mnuLensVisible.Checked = false;
  calls.crossHair = true;
  modAPI::ShowReferenceLines = false;
  modAPI::CircleCompass = true;
  const std::pair<Id, const char*> cases[] = {
      {Id::mnuWindowMaximized, "maximized"},
      {Id::mnuWindowNormal, "normal"},
      {Id::mnuModePause, "mode 2"},
      {Id::mnuModeTemplate, "mode 1"},
      {Id::mnuAddGrid, "add 0"},
      {Id::mnuAddMeasure, "add 1"},
      {Id::mnuGridVisible, "grid 0"},  // the opposite of its check mark
      {Id::mnuCrossHairVisible, "cross 0"},  // the opposite of the worksheet's switch
      {Id::mnuReferenceLinesEnabled, "ref 1"},
      {Id::mnuCircleCompassEnabled, "compass 0"},
      {Id::mnuOptions, "options 1"},  // the background-grid tab
      {Id::mnuHelp, "help"},
      {Id::mnuLensVisible, "lens 1"},
      {Id::mnuLensOptions, "options 2"},  // the magnifier's tab
  };
  for (const auto& [id, expected] : cases) {
    calls.log.clear();
    platform::ScriptedMenus menus({frmMenu::IdOf(id)});
    const bool lensItem = id == Id::mnuLensVisible || id == Id::mnuLensOptions;
    if (lensItem) {
      menu.PopupMenu_mnuLens({0, 0});
    } else {
      menu.ShowWorksheetMenu(id == Id::mnuWindowNormal, id != Id::mnuWindowNormal, {0, 0});
    }
    EXPECT_EQ(calls.log, std::vector<std::string>{expected}) << frmMenu::IdOf(id);
  }
  modAPI::CircleCompass = false;
}

TEST_F(frmMenuTest, TheMagnifiersItemsReachTheMagnifier) {
  frmLens& lens = frmLens::instance();
  frmMenu& menu = frmMenu::instance();
  lens.setFactor(4);
  const bool stick = lens.Sticked(), cursor = lens.CursorOn;
  {
    platform::ScriptedMenus menus({frmMenu::FactorId(6), frmMenu::IdOf(Id::mnuLensStick),
                                   frmMenu::IdOf(Id::mnuLensCursor)});
    menu.PopupMenu_mnuLens({0, 0});
    menu.PopupMenu_mnuLens({0, 0});
    menu.PopupMenu_mnuLens({0, 0});
  }
  EXPECT_EQ(lens.Factor(), 6);
  EXPECT_EQ(lens.Sticked(), !stick);
  EXPECT_EQ(lens.CursorOn, !cursor);
  lens.mnuLensCursor_Click();
  lens.setSticked(stick);
  lens.setFactor(4);
  frmLens::unload();
}

}  // namespace
