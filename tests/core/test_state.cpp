#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/Rounding.h"
#include "core/modAPI_geometry.h"
#include "core/modAPI_state.h"
#include "core/modMain_cascade.h"

using namespace modAPI;

namespace {

class Grid : public ::testing::Test {
 protected:
  void TearDown() override {
    GridSizeX = DefaultGridSize;
    GridSizeY = DefaultGridSize;
    GridOffsetX = 0;
    GridOffsetY = 0;
  }
  static DoublePoint Snap(double x, double y) {
    SnapToGrid(x, y);
    return DoublePoint{x, y};
  }
};

}  // namespace

TEST_F(Grid, SnapToNearestGridPoint) {
  EXPECT_EQ(Snap(24.9, 25), (DoublePoint{0, 50}));  // a half goes away from zero
  EXPECT_EQ(Snap(-25, 0), (DoublePoint{-50, 0}));
  EXPECT_EQ(Snap(-24.9, -76), (DoublePoint{0, -100}));
  GridOffsetX = 10;
  GridOffsetY = 10;
  EXPECT_EQ(Snap(34, 36), (DoublePoint{10, 60}));
  EXPECT_EQ(Snap(-16, -14), (DoublePoint{-40, 10}));
  GridSizeX = 20;
  GridSizeY = 30;
  GridOffsetX = 5;
  GridOffsetY = 0;
  EXPECT_EQ(Snap(16, 44), (DoublePoint{25, 30}));
}

TEST_F(Grid, ValuesStayInTheDialogsRange) {
  GridSizeX = 0;
  GridSizeY = -7;
  GridOffsetX = -1;
  GridOffsetY = 5000;
  EXPECT_EQ(GridSizeX, 4);
  EXPECT_EQ(GridSizeY, 4);
  EXPECT_EQ(GridOffsetX, 0);
  EXPECT_EQ(GridOffsetY, 199);
  GridSizeX = vb::CLng(std::strtod("1E400", nullptr));  // an absurd value from an edited file
  EXPECT_EQ(GridSizeX, 200);
  double x = 1E300, y = -1E300;
  SnapToGrid(x, y);
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_TRUE(std::isfinite(y));
  GridSizeY = 0;
  GridOffsetY = 0;
  EXPECT_EQ(Snap(3, 3).Y, 4);
}

TEST(PatternLookup, NeedsTheCatalogue) {
  ASSERT_FALSE(PatternCatalogueReady);
  EXPECT_EQ(PatternIndexFromId(6), -1);
  EXPECT_EQ(PatternIdFromIndex(0), -1);

  PatternCatalogue.resize(19);
  const int ids[] = {1, 2, 3, 4, 5, 6, 7, 14, 8, 9, 10, 15, 11, 12, 13, 16, 17, 18, 19};
  for (int i = 0; i < 19; ++i) PatternCatalogue[static_cast<std::size_t>(i)].ID = ids[i];
  EXPECT_EQ(PatternIndexFromId(6), -1);  // built but not ready yet
  PatternCatalogueReady = true;
  EXPECT_EQ(PatternIndexFromId(6), 5);
  EXPECT_EQ(PatternIndexFromId(14), 7);
  EXPECT_EQ(PatternIndexFromId(15), 11);
  EXPECT_EQ(PatternIndexFromId(20), -1);
  EXPECT_EQ(PatternIndexFromId(0), -1);
  EXPECT_EQ(PatternIdFromIndex(7), 14);
  EXPECT_EQ(PatternIdFromIndex(19), -1);
  EXPECT_EQ(PatternIdFromIndex(-1), -1);
  PatternCatalogue[9].ID = 6;  // a duplicate: the lowest index wins
  EXPECT_EQ(PatternIndexFromId(6), 5);

  PatternCatalogue.clear();
  PatternCatalogueReady = false;
}

TEST(CascadeOffset, ClimbsAndWraps) {
  modMain::CascadeOffset = 0;
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(modMain::NextCascadeOffset(1000, 700), 24 * i);
  EXPECT_NEAR(modMain::NextCascadeOffset(1000, 700), -700 / 2.3, 1e-9);  // 312 > 304.35
  EXPECT_NEAR(modMain::NextCascadeOffset(1000, 700), -700 / 2.3 + 24, 1e-9);
  // The worksheet's size is rounded to whole pixels, halves to even.
  modMain::CascadeOffset = 0;
  EXPECT_EQ(modMain::NextCascadeOffset(54.5, 1000), -54 / 2.3);  // 54, not 55: 24 > 23.48
  // An unsized worksheet still gives a finite offset.
  modMain::CascadeOffset = 0;
  EXPECT_EQ(modMain::NextCascadeOffset(0, 0), 0);
  EXPECT_EQ(modMain::NextCascadeOffset(std::nan(""), 0), 0);
  modMain::CascadeOffset = 0;
}
