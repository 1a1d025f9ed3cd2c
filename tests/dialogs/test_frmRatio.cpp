#include <gtest/gtest.h>

#include <vector>

#include "dialogs/frmRatio.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

class RatioDialog : public dialogtest::DialogTest {
 protected:
  frmRatio& dlg() { return frmRatio::instance(); }
  platform::DialogResult Run(double current, double& result,
                             std::function<void(frmRatio&)> act) {
    dialogtest::WhileOpen open(dlg(), [this, act] { act(dlg()); });
    const auto r = dlg().EditRatio(current, result);
    EXPECT_TRUE(open.Ran());
    return r;
  }
  // The name part of a list row, before its padding.
  static QString Name(const QString& row) { return row.section(QChar(u' '), 0, 0).section(QChar(u'\t'), 0, 0); }
  static QString Description(const QString& row) { return row.section(QChar(u'\t'), 1); }
};

TEST_F(RatioDialog, ListsEveryRowWithAlignedDescriptionsInBothOrientationsAndLanguages) {
  struct Expect {
    std::int32_t language;
    bool inverted;
    std::vector<std::pair<QString, QString>> rows;  // index 0, 2, 5, 8, 10, 12
  };
  const std::vector<int> indexes = {0, 2, 5, 8, 10, 12};
  const std::vector<Expect> expects = {
      {MlStringModule::LanguageEnglish, false,
       {{"1:1", "square"}, {"8.5:11", "letter"}, {"1:root(2)", "ISO paper"},
        {"(root(5)-1):2", "kelvaro section"}, {"9:16", "HDTV"}, {"1:2", ""}}},
      {MlStringModule::LanguageEnglish, true,
       {{"1:1", "square"}, {"11:8.5", "letter"}, {"root(2):1", "ISO paper"},
        {"2:(root(5)-1)", "kelvaro section"}, {"16:9", "HDTV"}, {"2:1", ""}}},
      {MlStringModule::LanguageGerman, false,
       {{"1:1", "Quadrat"}, {"8.5:11", "US-Letter"}, {"1:Wurzel(2)", "ISO-Papier"},
        {"(Wurzel(5)-1):2", "Kelvaro-Schnitt"}, {"9:16", "HDTV"}, {"1:2", ""}}},
      {MlStringModule::LanguageGerman, true,
       {{"1:1", "Quadrat"}, {"11:8.5", "US-Letter"}, {"Wurzel(2):1", "ISO-Papier"},
        {"2:(Wurzel(5)-1)", "Kelvaro-Schnitt"}, {"16:9", "HDTV"}, {"2:1", ""}}},
  };
  for (const Expect& e : expects) {
    dialogtest::SetLanguage(e.language);
    double result = 0;
    Run(e.inverted ? 2.0 : 0.5, result, [&](frmRatio& d) {
      ASSERT_EQ(d.lstRatio.ListCount(), 18);
      EXPECT_EQ(d.IsInverted(), e.inverted);
      for (std::size_t k = 0; k < indexes.size(); ++k) {
        const QString row = d.lstRatio.List(indexes[k]);
        EXPECT_EQ(Name(row), e.rows[k].first) << row.toStdString();
        EXPECT_EQ(Description(row), e.rows[k].second) << row.toStdString();
        if (e.rows[k].second.isEmpty()) {
          EXPECT_EQ(row, e.rows[k].first);  // no blanks, no tab
        }
      }
      // Padding evens out the names: all descriptions start after the same width.
      const platform::Font& f = d.lstRatio.Font();
      const int blank = platform::MeasureText(f, " ").Width;
      const int w0 = platform::MeasureText(f, d.lstRatio.List(0).section('\t', 0, 0)).Width;
      const int w8 = platform::MeasureText(f, d.lstRatio.List(8).section('\t', 0, 0)).Width;
      EXPECT_LE(std::abs(w0 - w8), blank);
      d.cmdCancel_Click();
    });
  }
}

TEST_F(RatioDialog, MatchingRowsAreSelectedInTheirOrientation) {
  struct Case { double current; bool inverted; int row; double returned; };
  const std::vector<Case> cases = {{0.75, false, 3, 0.75},
                                   {4.0 / 3, true, 3, 1 / 0.75},
                                   {1.0, true, 0, 1.0},
                                   {9.0 / 16 + 0.0001, false, 10, 9.0 / 16}};
  for (const Case& c : cases) {
    double result = -5;
    const auto r = Run(c.current, result, [&](frmRatio& d) {
      EXPECT_EQ(d.IsInverted(), c.inverted) << c.current;
      EXPECT_EQ(d.lstRatio.ListIndex(), c.row) << c.current;
      EXPECT_TRUE(d.cmdOK.Enabled());
      EXPECT_TRUE(d.shpPreviewNew.Visible());
      d.cmdOK_Click();
    });
    EXPECT_EQ(r, platform::DialogResult::Accepted);
    EXPECT_DOUBLE_EQ(result, c.returned) << c.current;
  }
}

TEST_F(RatioDialog, PreviewBoxesShareHeightAndCentre) {
  double result = 0;
  Run(0.75, result, [](frmRatio& d) {
    EXPECT_EQ(d.PreviewHeight, 41);
    EXPECT_EQ(d.PreviewCentre, (modAPI::DoublePoint{128, 332}));
    for (const platform::Shape* s : {&d.shpPreviewOld[0], &d.shpPreviewOld[1], &d.shpPreviewNew}) {
      EXPECT_FLOAT_EQ(s->Width(), 0.75f * 41);
      EXPECT_EQ(s->Height(), 41);
      EXPECT_NEAR(s->Left() + s->Width() / 2, 128, 1);
    }
    EXPECT_EQ(d.lblPreviewOld.Caption(), "Current W:H = 0.7500");
    EXPECT_EQ(d.lblPreviewNew.Caption(), "New W:H = 0.7500");
    // The other orientation: same row, its other name, the new box turned to the reciprocal.
    d.optInvert[1].UserClick();
    EXPECT_EQ(d.lstRatio.ListIndex(), 3);
    EXPECT_TRUE(d.lstRatio.List(3).startsWith("4:3"));
    EXPECT_FLOAT_EQ(d.shpPreviewNew.Width(), static_cast<float>(41 / 0.75));
    EXPECT_FLOAT_EQ(d.shpPreviewOld[0].Width(), 0.75f * 41);
    d.cmdOK_Click();
  });
  EXPECT_DOUBLE_EQ(result, 1 / 0.75);
}

TEST_F(RatioDialog, WithoutAMatchOnlyARowOrCancelEndsIt) {
  dlg().lstRatio.Clear();  // as at the first opening
  double result = -5;
  auto r = Run(0.7549, result, [](frmRatio& d) {
    EXPECT_EQ(d.lstRatio.ListIndex(), -1);
    EXPECT_FALSE(d.shpPreviewNew.Visible());
    EXPECT_EQ(d.lblPreviewNew.Caption(), "Please select a special ratio.");
    EXPECT_FALSE(d.cmdOK.Enabled());
    d.lstRatio.UserDblClick(-1);  // below the rows: nothing is chosen, the dialog stays
    std::int16_t enter = platform::vbKeyReturn;
    d.Form_KeyDown(enter, 0);
    EXPECT_TRUE(d.Visible());
    std::int16_t esc = platform::vbKeyEscape;
    d.Form_KeyDown(esc, 0);
  });
  EXPECT_EQ(r, platform::DialogResult::Cancelled);
  EXPECT_EQ(result, -5);

  r = Run(0.7549, result, [](frmRatio& d) {
    d.lstRatio.UserDblClick(6);  // selects the row under the pointer and accepts
  });
  EXPECT_EQ(r, platform::DialogResult::Accepted);
  EXPECT_DOUBLE_EQ(result, 2.0 / 3);
  // A later opening without a match keeps the row chosen last.
  r = Run(0.7549, result, [](frmRatio& d) {
    EXPECT_EQ(d.lstRatio.ListIndex(), 6);
    d.cmdCancel_Click();
  });
  EXPECT_EQ(r, platform::DialogResult::Cancelled);
}

TEST_F(RatioDialog, WideOldShapesAreCutOffNotOverflowed) {
  double result = 0;
  Run(10, result, [](frmRatio& d) {
    EXPECT_FLOAT_EQ(d.shpPreviewOld[0].Width(), 410);
    EXPECT_NEAR(d.shpPreviewOld[0].Left() + 205, 128, 1);
    d.cmdCancel_Click();
  });
  Run(1e308, result, [](frmRatio& d) {
    EXPECT_LE(d.shpPreviewOld[0].Width(), frmRatio::MaxPreviewWidth);
    EXPECT_EQ(d.lblPreviewOld.Caption(), "Current W:H = infinite");
    d.cmdCancel_Click();
  });
}

}  // namespace
