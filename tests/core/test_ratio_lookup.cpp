#include <gtest/gtest.h>

#include <cmath>

#include "core/MlStringModule.h"
#include "core/modAPI_format.h"
#include "support/ProportionFixture.h"

using namespace modAPI;

namespace {

// The table as the main window fills it in English: 18 rows, values at most 1 and descending.
class SpecialRatios : public ::testing::Test {
 protected:
  void SetUp() override {
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
    FillSpecialRatioTable();
  }
  void TearDown() override { ClearSpecialRatioTable(); }
};

}  // namespace

TEST_F(SpecialRatios, FindsTheNearestRow) {
  struct Case {
    double ratio;
    int index;
    bool inverted;
  };
  const Case cases[] = {
      {1, 0, true},              // exactly 1 counts as inverted
      {0.9999999999, 0, false},  // the threshold itself is not inverted
      {0.75, 3, false},
      {4.0 / 3, 3, true},
      {-0.75, 3, false},  // looked up by its absolute value
      {-4.0 / 3, 3, true},
      {0.62, 8, false},
      {1.62, 8, true},
      {0.01, 17, false},
      {0, 17, false},
      {1E308, 17, true},
  };
  for (const auto& c : cases) {
    bool inverted = !c.inverted;
    EXPECT_EQ(FindSpecialRatio(c.ratio, inverted), c.index) << c.ratio;
    EXPECT_EQ(inverted, c.inverted) << c.ratio;
  }
}

TEST_F(SpecialRatios, TieGoesToTheLowerRow) {
  // Values whose midpoints are exact in binary, so both distances are equal.
  SpecialRatioValues = {1, 0.75, 0.5, 0.25};
  bool inverted = true;
  EXPECT_EQ(FindSpecialRatio(0.625, inverted), 1);
  EXPECT_FALSE(inverted);
  EXPECT_EQ(FindSpecialRatio(0.375, inverted), 2);
}

TEST_F(SpecialRatios, SnapKeepsOrientationAndSign) {
  double ratio = 0;
  EXPECT_EQ(SnapToSpecialRatio(-3, 4, ratio), -0.75);
  EXPECT_EQ(ratio, -0.75);
  EXPECT_DOUBLE_EQ(SnapToSpecialRatio(41, 31, ratio), 4.0 / 3);
  EXPECT_DOUBLE_EQ(SnapToSpecialRatio(-41, 31, ratio), -4.0 / 3);
  EXPECT_EQ(SnapToSpecialRatio(5, 5, ratio), 1);
  EXPECT_EQ(SnapToSpecialRatio(5, 0, ratio), 0.2);  // no divisor: ratio 0, smallest value
  EXPECT_EQ(ratio, 0);
}

TEST_F(SpecialRatios, NameWithDescription) {
  EXPECT_EQ(SpecialRatioName(1, false, " ", true), "4:5");  // no description, no separator
  EXPECT_EQ(SpecialRatioName(1, true, " ", true), "5:4");
  EXPECT_EQ(SpecialRatioName(8, false, " ", true), "(root(5)-1):2 (kelvaro section)");
  EXPECT_EQ(SpecialRatioName(8, true, " - ", false), "2:(root(5)-1) - kelvaro section");
  EXPECT_EQ(SpecialRatioName(-1, false, " ", true), "");
  EXPECT_EQ(SpecialRatioName(18, false, " ", true), "");
}

TEST(SpecialRatioTable, EmptyTableFindsNothing) {
  ASSERT_TRUE(SpecialRatioValues.empty());
  bool inverted = true;
  EXPECT_EQ(FindSpecialRatio(0.5, inverted), -1);
  EXPECT_FALSE(inverted);
  double ratio = 0;
  EXPECT_EQ(SnapToSpecialRatio(1, 2, ratio), 0.5);
  EXPECT_EQ(SpecialRatioName(0, false, " ", true), "");
}
