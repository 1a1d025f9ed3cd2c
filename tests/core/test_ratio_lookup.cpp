#include <gtest/gtest.h>

#include <cmath>

#include "core/modAPI_format.h"

using namespace modAPI;

namespace {

// The table as the main window fills it: 18 rows, values at most 1 and descending.
class SpecialRatios : public ::testing::Test {
 protected:
  void SetUp() override {
    const double r = (std::sqrt(5.0) - 1) / 2;
    const double s = 1 / std::sqrt(2.0);
    SpecialRatioValues = {1,       4.0 / 5,  8.5 / 11, 3.0 / 4, 9 / 12.5, s,
                          2.0 / 3, 5.0 / 8,  r,        3.0 / 5, 9.0 / 16, 9.0 / 17,
                          1.0 / 2, 9.0 / 21, 2.0 / 5,  1.0 / 3, 1.0 / 4,  1.0 / 5};
    SpecialRatioNames = {"1:1", "4:5",  "8.5:11", "3:4", "9:12.5", "1:sqrt2", "2:3", "5:8", "r:1",
                         "3:5", "9:16", "9:17",   "1:2", "9:21",   "2:5",     "1:3", "1:4", "1:5"};
    SpecialRatioNamesInverse = {"1:1", "5:4",  "11:8.5", "4:3", "12.5:9", "sqrt2:1",
                                "3:2", "8:5",  "1:r",    "5:3", "16:9",   "17:9",
                                "2:1", "21:9", "5:2",    "3:1", "4:1",    "5:1"};
    SpecialRatioDescriptions = QStringList(18, QString());
    SpecialRatioDescriptions[2] = "Letter";
    SpecialRatioDescriptions[8] = "Section";
  }
  void TearDown() override {
    SpecialRatioValues.clear();
    SpecialRatioNames.clear();
    SpecialRatioNamesInverse.clear();
    SpecialRatioDescriptions.clear();
  }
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
  EXPECT_EQ(SpecialRatioName(3, false, " ", true), "3:4");  // no description, no separator
  EXPECT_EQ(SpecialRatioName(3, true, " ", true), "4:3");
  EXPECT_EQ(SpecialRatioName(8, false, " ", true), "r:1 (Section)");
  EXPECT_EQ(SpecialRatioName(8, true, " - ", false), "1:r - Section");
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
