#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MlStringModule.h"
#include "dialogs/LensServices.h"
#include "dialogs/frmLens.h"
#include "mainwindow/ToolbarLink.h"
#include "platform/Menu.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

namespace {

bool Shows(const platform::PopupMenu& menu, std::int32_t id) { return menu.FindItem(id) != nullptr; }

TEST(ToolbarLink, TheWorksheetAndTheMagnifierReachTheMenusThroughTheLink) {
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  frmMenu::unload();
  std::vector<std::string> modes;
  MainWindowHooks hooks;
  hooks.setMode = [&](AppMode m, bool) { modes.push_back(std::to_string(ToNumber(m))); };
  {
    ToolbarLink link(hooks, {});
    link.Register();
    ASSERT_NE(RegisteredWorksheetNeighbours().menu, nullptr);

    // The worksheet's menu shows the one window item it names, and a chosen mode item
    // reaches the main window.
    platform::ScriptedMenus menus({frmMenu::IdOf(frmMenu::Id::mnuModeTemplate)});
    RegisteredWorksheetNeighbours().menu->ShowWorksheetMenu(true, false, {1, 2});
    ASSERT_EQ(menus.Asked().size(), 1u);
    EXPECT_TRUE(Shows(menus.Asked()[0].menu, frmMenu::IdOf(frmMenu::Id::mnuWindowNormal)));
    EXPECT_FALSE(Shows(menus.Asked()[0].menu, frmMenu::IdOf(frmMenu::Id::mnuWindowMaximized)));
    EXPECT_EQ(modes, std::vector<std::string>{"1"});

    // The magnifier's marks land on the menu form, and its mode switch on the main window.
    frmLens& lens = frmLens::instance();
    lens.setFactor(1);
    EXPECT_TRUE(frmMenu::instance().mnuLensFactor[0].Checked);
    EXPECT_FALSE(frmMenu::instance().mnuLensGrid.Enabled);
    lens.setFactor(5);
    EXPECT_TRUE(frmMenu::instance().mnuLensFactor[4].Checked);
    EXPECT_FALSE(frmMenu::instance().mnuLensFactor[0].Checked);
    EXPECT_TRUE(frmMenu::instance().mnuLensGrid.Enabled);
    GetLensServices()->SetMode(2, false);
    EXPECT_EQ(modes, (std::vector<std::string>{"1", "2"}));
    lens.setFactor(4);
  }
  // Gone with the link: nothing is left pointing at it.
  EXPECT_EQ(RegisteredWorksheetNeighbours().menu, nullptr);
  GetLensServices()->SetMode(0, false);
  EXPECT_EQ(modes.size(), 2u);
  frmLens::unload();
  frmMenu::unload();
}

TEST(ToolbarLink, TheMenuBringsAMaximisedWorksheetBackOntoItsFrame) {
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  ToolbarLink link(MainWindowHooks{}, {});
  link.Register();
  frmResizer& frame = frmResizer::instance();
  frmWorksheet& worksheet = frmWorksheet::instance();
  frame.Show(platform::vbModeless);
  frame.Move(100, 80, 500, 300);
  const auto choose = [](frmMenu::Id item, bool normalShown) {
    platform::ScriptedMenus menus({frmMenu::IdOf(item)});
    RegisteredWorksheetNeighbours().menu->ShowWorksheetMenu(normalShown, !normalShown, {0, 0});
  };

  choose(frmMenu::Id::mnuWindowMaximized, false);
  ASSERT_TRUE(worksheet.MaxSized());
  ASSERT_FALSE(frame.Visible());

  choose(frmMenu::Id::mnuWindowNormal, true);
  EXPECT_FALSE(worksheet.MaxSized());
  EXPECT_TRUE(frame.Visible());
  // Inside the frame's outer rectangle, not over the whole screen.
  EXPECT_GT(worksheet.Left(), frame.Left());
  EXPECT_GT(worksheet.Top(), frame.Top());
  EXPECT_LT(worksheet.Left() + worksheet.Width(), frame.Left() + frame.Width());
  EXPECT_LT(worksheet.Top() + worksheet.Height(), frame.Top() + frame.Height());
  frmResizer::unload();
  frmMenu::unload();
}

}  // namespace
