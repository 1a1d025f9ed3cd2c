#include <gtest/gtest.h>

#include <vector>

#include "dialogs/ColorPic.h"
#include "dialogs/frmColor.h"
#include "platform/Dialog.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

constexpr std::int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The colour dialog's picker: palette 1, cells 16 x 18.
struct Picker {
  ColorPic pic;
  int changed = 0;
  int confirmed = 0;
  platform::Event<>::Subscription a, b;
  Picker() {
    pic.setPictureIndex(1);
    pic.setSizeFactorX(16);
    pic.setSizeFactorY(18);
    a = pic.RGBChanged.Subscribe([this] { ++changed; });
    b = pic.DoubleClick.Subscribe([this] { ++confirmed; });
  }
};

TEST(ColorPic, PalettesHoldTheirExactColours) {
  EXPECT_EQ(ColorPic::Palette(0).Columns, 5);
  EXPECT_EQ(ColorPic::Palette(1).Columns, 9);
  EXPECT_EQ(ColorPic::Palette(1).Rows, 5);
  EXPECT_EQ(ColorPic::Palette(2).Columns, 45);
  struct Cell { int palette, column, row; std::int32_t colour; };
  const std::vector<Cell> cells = {
      {0, 0, 0, Rgb(245, 245, 245)}, {0, 3, 0, Rgb(79, 79, 79)},   {0, 4, 0, Rgb(23, 23, 23)},
      {1, 0, 0, Rgb(127, 0, 0)},     {1, 1, 0, Rgb(127, 79, 0)},   {1, 6, 0, Rgb(90, 0, 127)},
      {1, 8, 0, Rgb(0, 0, 0)},       {1, 0, 1, Rgb(191, 0, 0)},    {1, 6, 3, Rgb(218, 127, 255)},
      {1, 8, 3, Rgb(212, 212, 212)}, {1, 8, 4, Rgb(255, 255, 255)}, {1, 1, 4, Rgb(255, 231, 191)},
      {2, 1, 0, Rgb(255, 128, 128)}, {2, 27, 0, Rgb(0, 96, 255)},  {2, 29, 0, Rgb(0, 47, 127)},
      {2, 44, 0, Rgb(0, 0, 0)},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(ColorPic::CellColor(c.palette, c.column, c.row), c.colour)
        << c.palette << " " << c.column << " " << c.row;
  EXPECT_EQ(ColorPic::CellColor(1, 9, 0), -1);
  EXPECT_EQ(ColorPic::CellColor(0, 0, 1), -1);
}

TEST(ColorPic, NearestCellMarksTheFirstOfEquallyNearCellsAndKeepsTheColour) {
  Picker p;
  p.pic.setRGBColor(Rgb(200, 10, 10));
  EXPECT_EQ(p.pic.MarkerX(), 0);
  EXPECT_EQ(p.pic.MarkerY(), 18);  // row 1: RGB(191,0,0)
  EXPECT_EQ(p.pic.RGBColor(), Rgb(200, 10, 10));
  EXPECT_EQ(p.changed, 0);

  ColorPic greys;  // palette 0, cells 4 x 4: 225 lies halfway between 245 and 205
  greys.setRGBColor(Rgb(225, 225, 225));
  EXPECT_EQ(greys.MarkerX(), 0);

  p.pic.SetRGBColorToCurrentPixelColor();
  EXPECT_EQ(p.pic.RGBColor(), Rgb(191, 0, 0));
  EXPECT_EQ(p.changed, 0);
}

TEST(ColorPic, SettersClampAndTheControlFitsItsPalette) {
  Picker p;
  p.pic.setRGBColor(0x1000000);
  EXPECT_EQ(p.pic.RGBColor(), 0xFFFFFF);
  p.pic.setRGBColor(-1);
  EXPECT_EQ(p.pic.RGBColor(), 0);
  p.pic.setRGBColor(static_cast<std::int32_t>(0x8000000F));  // a system colour
  EXPECT_EQ(p.pic.RGBColor(), 0);
  EXPECT_EQ(p.pic.Width(), 9 * 16 + 2);
  EXPECT_EQ(p.pic.Height(), 5 * 18 + 2);
  p.pic.setSizeFactorX(0);
  EXPECT_EQ(p.pic.SizeFactorX(), 1);
  EXPECT_EQ(p.pic.Width(), 9 + 2);
  p.pic.setSizeFactorX(500);
  EXPECT_EQ(p.pic.SizeFactorX(), 100);
  EXPECT_EQ(p.pic.Width(), 902);
}

TEST(ColorPic, PickingWithTheMouseClampsToTheEdgeCells) {
  Picker p;
  p.pic.DispatchMouseDown(1, 0, 40, 40);  // column 2, row 2
  EXPECT_EQ(p.pic.RGBColor(), Rgb(255, 255, 0));
  p.pic.DispatchMouseMove(1, 0, -30, -5);
  EXPECT_EQ(p.pic.RGBColor(), Rgb(127, 0, 0));
  EXPECT_EQ(p.pic.MarkerX(), 0);
  EXPECT_EQ(p.pic.MarkerY(), 0);
  p.pic.DispatchMouseMove(1, 0, 2000, 60);  // far right, row 3
  EXPECT_EQ(p.pic.RGBColor(), Rgb(212, 212, 212));
  p.pic.DispatchMouseUp(1, 0, 2000, 60);
  EXPECT_EQ(p.changed, 4);
  EXPECT_EQ(p.confirmed, 0);
  p.pic.DispatchMouseMove(0, 0, 10, 10);  // no button: nothing
  EXPECT_EQ(p.changed, 4);
}

TEST(ColorPic, KeysMoveTheMarkerAndEnterConfirms) {
  Picker p;
  p.pic.setRGBColor(Rgb(0, 0, 0));  // column 8, row 0
  ASSERT_EQ(p.pic.MarkerX(), 8 * 16);
  p.pic.DispatchKeyDown(platform::vbKeyRight, 0);
  EXPECT_EQ(p.pic.MarkerX(), 8 * 16);
  EXPECT_EQ(p.changed, 1);  // raised again at the edge
  p.pic.DispatchKeyDown(platform::vbKeyDown, 0);
  EXPECT_EQ(p.pic.RGBColor(), Rgb(125, 125, 125));
  p.pic.DispatchKeyDown(platform::vbKeyLeft, 1);
  EXPECT_EQ(p.pic.RGBColor(), Rgb(191, 0, 191));
  p.pic.DispatchKeyDown(platform::vbKeyReturn, 0);
  EXPECT_EQ(p.confirmed, 1);
  EXPECT_EQ(p.pic.RGBColor(), Rgb(191, 0, 191));
  p.pic.DispatchKeyDown('A', 0);
  EXPECT_EQ(p.changed, 3);
}

TEST(ColorPic, DoubleClickConfirmsAfterTheLastPick) {
  Picker p;
  std::vector<int> order;
  auto s1 = p.pic.RGBChanged.Subscribe([&] { order.push_back(1); });
  auto s2 = p.pic.DoubleClick.Subscribe([&] { order.push_back(2); });
  p.pic.DispatchMouseDown(1, 0, 20, 20);
  p.pic.DispatchMouseUp(1, 0, 20, 20);
  p.pic.DispatchDblClick(1, 0, 20, 20);
  p.pic.DispatchMouseUp(1, 0, 20, 20);
  EXPECT_EQ(order, (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(p.pic.RGBColor(), Rgb(191, 119, 0));
}

TEST(ColorPic, MarkerBlinksWhileFocusedAndResumesWhereItStopped) {
  Picker p;
  const auto& blink = ColorPic::BlinkColors();
  EXPECT_EQ(blink[0], 0u);
  EXPECT_EQ(blink[7], 0x001D20u);   // RGB(32,29,0)
  EXPECT_EQ(blink[10], 0x00CAE0u);  // RGB(224,202,0)
  EXPECT_EQ(blink[11], 0x00E6FFu);
  EXPECT_EQ(blink[18], 0x00E6FFu);
  EXPECT_EQ(blink[21], 0x00393Fu);  // RGB(63,57,0)
  p.pic.Timer1().Fire();  // no focus: nothing
  EXPECT_EQ(p.pic.BlinkIndex(), 0);
  p.pic.DispatchFocusIn();
  EXPECT_TRUE(p.pic.Timer1().Enabled());
  for (int i = 0; i < 9; ++i) p.pic.Timer1().Fire();
  EXPECT_EQ(p.pic.MarkerBorderColor(), blink[8]);
  p.pic.DispatchFocusOut();
  EXPECT_FALSE(p.pic.Timer1().Enabled());
  EXPECT_EQ(p.pic.MarkerBorderColor(), ColorPic::MarkerIdleColor);
  p.pic.DispatchFocusIn();
  p.pic.Timer1().Fire();
  EXPECT_EQ(p.pic.MarkerBorderColor(), blink[9]);
  // The marker frames the marked cell (black, column 8) in its colour.
  ASSERT_EQ(p.pic.MarkerX(), 8 * 16);
  EXPECT_EQ(p.pic.Surface().Pixel(8 * 16, 0), blink[9]);
  EXPECT_EQ(p.pic.Surface().Pixel(8 * 16 + 17, 19), blink[9]);
  EXPECT_EQ(p.pic.Surface().Pixel(8 * 16 + 5, 5), 0u);
  EXPECT_EQ(p.pic.Surface().Pixel(5, 5), static_cast<std::uint32_t>(Rgb(127, 0, 0)));
}

// --- the dialog ---

class ColorDialog : public dialogtest::DialogTest {
 protected:
  frmColor& dlg = frmColor::instance();
};

TEST_F(ColorDialog, OkReturnsThePickedColourAndCancellingWaysLeaveTheCallersOne) {
  struct Case {
    const char* name;
    std::function<void(frmColor&)> act;
    std::int32_t expected;
  };
  const std::int32_t start = Rgb(200, 10, 10);
  const std::vector<Case> cases = {
      {"OK without picking", [](frmColor& d) { d.cmdOK_Click(); }, start},
      {"pick, OK",
       [](frmColor& d) {
         d.ColorPicker.DispatchMouseDown(1, 0, 40, 40);
         d.ColorPicker.DispatchMouseUp(1, 0, 40, 40);
         d.cmdOK_Click();
       },
       Rgb(255, 255, 0)},
      {"double click",
       [](frmColor& d) {
         d.ColorPicker.DispatchMouseDown(1, 0, 20, 80);
         d.ColorPicker.DispatchMouseUp(1, 0, 20, 80);
         d.ColorPicker.DispatchDblClick(1, 0, 20, 80);
         d.ColorPicker.DispatchMouseUp(1, 0, 20, 80);
       },
       Rgb(255, 231, 191)},
      {"Enter",
       [](frmColor& d) {
         d.ColorPicker.DispatchKeyDown(platform::vbKeyUp, 0);
         std::int16_t key = platform::vbKeyReturn;
         d.Form_KeyDown(key, 0);
       },
       Rgb(127, 0, 0)},
      {"pick, Esc",
       [](frmColor& d) {
         d.ColorPicker.DispatchMouseDown(1, 0, 40, 40);
         d.ColorPicker.DispatchMouseUp(1, 0, 40, 40);
         std::int16_t key = platform::vbKeyEscape;
         d.Form_KeyDown(key, 0);
         EXPECT_EQ(key, 0);
       },
       start},
      {"close box", [](frmColor& d) { d.SendMessage(platform::WM_CLOSE); }, start},
  };
  for (const Case& c : cases) {
    std::int32_t colour = start;
    dialogtest::WhileOpen open(dlg, [&] { c.act(dlg); });
    frmColor::instance().GetColor(colour);
    EXPECT_TRUE(open.Ran()) << c.name;
    EXPECT_EQ(colour, c.expected) << c.name;
    EXPECT_FALSE(dlg.Visible()) << c.name;
  }
}

TEST(FocusTimer, GivesTheFocusOnlyWhileTheDialogIsShown) {
  platform::Form form;
  int given = 0;
  FocusTimer timer(form, [&] { ++given; });
  timer.Start();
  timer.Tick();  // not even loaded
  form.Load();
  timer.Start();
  timer.Tick();  // loaded, hidden: closed before the tick came
  EXPECT_EQ(given, 0);
  EXPECT_FALSE(timer.Running());
  form.Show();
  timer.Start();
  timer.Tick();
  EXPECT_EQ(given, 1);
  EXPECT_FALSE(timer.Running());  // once only
  form.Unload();
}

TEST_F(ColorDialog, ClosingStopsTheFocusTimer) {
  std::int32_t colour = 0;
  dialogtest::WhileOpen open(dlg, [&] {
    EXPECT_TRUE(dlg.tmrFocus.Running());
    std::int16_t key = platform::vbKeyEscape;
    dlg.Form_KeyDown(key, 0);
  });
  dlg.GetColor(colour);
  EXPECT_FALSE(dlg.tmrFocus.Running());
}

TEST_F(ColorDialog, TextsFollowTheLanguage) {
  EXPECT_EQ(dlg.Caption(), "Select Color");
  EXPECT_EQ(dlg.cmdOK.Caption(), "OK");
  dialogtest::SetLanguage(MlStringModule::LanguageGerman);
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageGerman);
  EXPECT_EQ(dlg.Caption(), QString::fromUtf8("Farbe auswählen"));
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
  EXPECT_EQ(dlg.Caption(), "Select Color");
}

}  // namespace
