#include <gtest/gtest.h>

#include <vector>

#include "dialogs/ctlLineSelect.h"
#include "dialogs/frmLineStyle.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

TEST(ctlLineSelect, RowsOfTheDialogsPicker) {
  const auto l = ctlLineSelect::LayoutFor(145, 97);
  EXPECT_EQ(l.Pitch, 19);
  const std::vector<int> tops = {2, 20, 38, 56, 74};
  for (int i = 0; i < 5; ++i) {
    const platform::RECT& r = l.Rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.Top, tops[static_cast<std::size_t>(i)]);
    EXPECT_EQ(r.Left, 2);
    EXPECT_EQ(r.Right - r.Left, 141);
    EXPECT_EQ(r.Bottom - r.Top, 19);
  }
  EXPECT_EQ(l.Focus.Right - l.Focus.Left, 145);
  EXPECT_EQ(l.Focus.Bottom - l.Focus.Top, 95);
}

TEST(ctlLineSelect, EntriesAndTheirPens) {
  struct Row { int style, width; };
  const std::vector<Row> rows = {{platform::PS_DOT, 1}, {platform::PS_DASH, 1},
                                 {platform::PS_SOLID, 1}, {platform::PS_SOLID, 2},
                                 {platform::PS_SOLID, 3}};
  for (int i = 0; i < 5; ++i) {
    const platform::Pen pen = ctlLineSelect::RowPen(i);
    EXPECT_EQ(pen.Style, rows[static_cast<std::size_t>(i)].style) << i;
    EXPECT_EQ(pen.Width, rows[static_cast<std::size_t>(i)].width) << i;
    EXPECT_EQ(pen.Color, ctlLineSelect::LineColor);
  }
  // Drawn: the selected row on black, the others on the dialog grey, each crossed by its line.
  ctlLineSelect pick;
  pick.Move(0, 0, 145, 97);
  pick.setLineIndex(4);
  const auto l = ctlLineSelect::LayoutFor(145, 97);
  const platform::Image& img = pick.Surface();
  EXPECT_EQ(img.Pixel(70, l.Rows[4].Top + 3), ctlLineSelect::SelectedBack);
  EXPECT_EQ(img.Pixel(70, l.Rows[2].Top + 3), ctlLineSelect::RowBack);
  EXPECT_EQ(img.Pixel(4, l.LineY[2]), ctlLineSelect::LineColor);
  EXPECT_EQ(img.Pixel(140, l.LineY[2]), ctlLineSelect::LineColor);
  int on = 0;
  for (int x = 3; x < 142; ++x) on += img.Pixel(x, l.LineY[0]) == ctlLineSelect::LineColor;
  EXPECT_GT(on, 40);  // dotted: about half the row
  EXPECT_LT(on, 100);
}

TEST(ctlLineSelect, MouseAndKeysSelectAndClampRaisingChangedEveryTime) {
  ctlLineSelect pick;
  pick.Move(0, 0, 145, 97);
  int changed = 0, confirmed = 0;
  auto a = pick.Changed.Subscribe([&] { ++changed; });
  auto b = pick.DoubleClick.Subscribe([&] { ++confirmed; });
  EXPECT_EQ(pick.LineIndex(), 2);
  pick.DispatchMouseDown(1, 0, 50, 25);
  EXPECT_EQ(pick.LineIndex(), 1);
  pick.DispatchKeyDown(platform::vbKeyUp, 0);
  pick.DispatchKeyDown(platform::vbKeyLeft, 0);
  EXPECT_EQ(pick.LineIndex(), 0);
  EXPECT_EQ(changed, 3);  // at the top end too
  pick.setLineIndex(9);
  EXPECT_EQ(pick.LineIndex(), 4);
  pick.DispatchKeyDown(platform::vbKeyDown, 0);
  EXPECT_EQ(pick.LineIndex(), 4);
  pick.setLineIndex(-3);
  EXPECT_EQ(pick.LineIndex(), 0);
  pick.DispatchMouseDown(1, 0, 1, 25);  // the margin left of the rows
  EXPECT_EQ(pick.LineIndex(), 0);
  // A double click on row 3: chosen at the first press, confirmed at the second release.
  pick.DispatchMouseDown(1, 0, 50, 60);
  EXPECT_EQ(pick.LineIndex(), 3);
  pick.DispatchMouseUp(1, 0, 50, 60);
  EXPECT_EQ(confirmed, 0);
  pick.DispatchDblClick(1, 0, 50, 60);
  pick.DispatchMouseUp(1, 0, 50, 60);
  EXPECT_EQ(confirmed, 1);
  pick.DispatchKeyDown(platform::vbKeyReturn, 0);
  EXPECT_EQ(confirmed, 2);
  EXPECT_FALSE(pick.FocusShown());
  pick.DispatchFocusIn();
  EXPECT_TRUE(pick.FocusShown());
  pick.DispatchFocusOut();
  EXPECT_FALSE(pick.FocusShown());
}

// The row of black pixels of a sample and how far they reach.
struct Sample {
  int top = -1, bottom = -1, blackInMiddleRow = 0;
};
Sample Measure(const platform::Image& img) {
  Sample s;
  for (int y = 0; y < img.Height(); ++y) {
    int black = 0;
    for (int x = 0; x < img.Width(); ++x) black += img.Pixel(x, y) == 0;
    if (black > 0) {
      if (s.top < 0) s.top = y;
      s.bottom = y;
      s.blackInMiddleRow = std::max(s.blackInMiddleRow, black);
    }
  }
  return s;
}

TEST(frmLineStyle, LinePicturesAcrossTheFullWidth) {
  // The line lies at y = (20 - pen width) / 2, a wide pen centred on it.
  struct Case { int index, top, bottom, minBlack, maxBlack; };
  const std::vector<Case> cases = {{0, 10, 10, 6, 13},   // dotted
                                   {1, 10, 10, 12, 19},  // dashed
                                   {2, 10, 10, 19, 19},  // solid 1
                                   {5, 6, 9, 19, 19},    // solid 4
                                   {7, 4, 9, 19, 19}};   // solid 6
  for (const Case& c : cases) {
    const platform::Image img = frmLineStyle::LinePicture(c.index);
    ASSERT_EQ(img.Width(), 19);
    ASSERT_EQ(img.Height(), 20);
    const Sample s = Measure(img);
    EXPECT_EQ(s.top, c.top) << c.index;
    EXPECT_EQ(s.bottom, c.bottom) << c.index;
    EXPECT_GE(s.blackInMiddleRow, c.minBlack) << c.index;
    EXPECT_LE(s.blackInMiddleRow, c.maxBlack) << c.index;
    EXPECT_EQ(img.Pixel(0, 0), 0xFFFFFFu);
  }
}

TEST(frmLineStyle, IndexesFromDamagedFilesNeverMakeAWildPen) {
  EXPECT_EQ(Measure(frmLineStyle::LinePicture(-1)).top, -1);  // no line
  EXPECT_EQ(Measure(frmLineStyle::LinePicture(-2147483647)).top, -1);
  // The width stops at the picture's height: the line at y 0, its upper half outside.
  const Sample huge = Measure(frmLineStyle::LinePicture(2147483647));
  EXPECT_EQ(huge.top, 0);
  EXPECT_EQ(huge.bottom, 9);
  EXPECT_TRUE(platform::HasImage(frmLineStyle::GetLinePicture(3)));
}

class LineStyleDialog : public dialogtest::DialogTest {
 protected:
  frmLineStyle& dlg = frmLineStyle::instance();
};

TEST_F(LineStyleDialog, ResultsOfOkCancelEscAndDoubleClick) {
  struct Case {
    const char* name;
    std::int32_t start;
    std::function<void(frmLineStyle&)> act;
    std::int32_t expected;
  };
  const auto key = [](frmLineStyle& d, std::int16_t code) {
    std::int16_t k = code;
    d.Form_KeyDown(k, 0);
  };
  const std::vector<Case> cases = {
      {"OK with a 6-pixel line from a file", 7, [](frmLineStyle& d) { d.cmdOK_Click(); }, 4},
      {"Esc with a 6-pixel line from a file", 7,
       [&](frmLineStyle& d) { key(d, platform::vbKeyEscape); }, 7},
      {"arrow, Enter", 2,
       [&](frmLineStyle& d) {
         d.LineSelect.DispatchKeyDown(platform::vbKeyDown, 0);
         key(d, platform::vbKeyReturn);
       },
       3},
      {"double click on row 3", 0,
       [](frmLineStyle& d) {
         d.LineSelect.DispatchMouseDown(1, 0, 50, 60);
         d.LineSelect.DispatchMouseUp(1, 0, 50, 60);
         d.LineSelect.DispatchDblClick(1, 0, 50, 60);
         d.LineSelect.DispatchMouseUp(1, 0, 50, 60);
       },
       3},
      {"pick, close box", 1,
       [](frmLineStyle& d) {
         d.LineSelect.DispatchMouseDown(1, 0, 50, 60);
         d.SendMessage(platform::WM_CLOSE);
       },
       1},
  };
  for (const Case& c : cases) {
    std::int32_t index = c.start;
    dialogtest::WhileOpen open(frmLineStyle::instance(), [&] { c.act(frmLineStyle::instance()); });
    frmLineStyle::instance().GetLineStyle(index);
    EXPECT_TRUE(open.Ran()) << c.name;
    EXPECT_EQ(index, c.expected) << c.name;
    EXPECT_FALSE(frmLineStyle::instance().tmrFocus.Running()) << c.name;
  }
}

}  // namespace
