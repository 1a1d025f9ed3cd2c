// The circle compass as a state machine over press, drag and release.
#include <gtest/gtest.h>

#include <cmath>

#include "core/modAPI_state.h"
#include "worksheet/CircleCompass.h"

namespace {

class CompassTest : public ::testing::Test {
 protected:
  void SetUp() override { modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2; }
  CircleCompass compass;
};

constexpr std::uint32_t kDark = 0x007F00;    // RGB(0, 127, 0)
constexpr std::uint32_t kBright = 0x00FF00;  // RGB(0, 255, 0)

}  // namespace

TEST_F(CompassTest, ShownOncePastTwelvePixelsAndKeptWhenDraggedBack) {
  compass.Press(1, 100, 100, true, 0xFFFFFF);
  EXPECT_EQ(compass.CenterX(), 100);
  EXPECT_EQ(compass.Current().centre, (CircleCompass::Box{99, 99, 3}));
  struct Step {
    float x, y;
    bool visible;
    std::int32_t r1, r2;
  };
  const Step steps[] = {
      {110, 100, false, 10, 6},   // 10 pixels: nothing yet
      {112, 100, false, 12, 7},
      {112.5f, 100, true, 13, 8},  // 12.5 rounds away from zero to 13
      {100, 102, true, 4, 2},      // back to 2 pixels: still shown, both radii at their least
      {130, 140, true, 50, 31},
  };
  for (const Step& s : steps) {
    compass.Drag(1, s.x, s.y, true);
    const auto& v = compass.Current();
    EXPECT_EQ(v.visible, s.visible) << s.x << "," << s.y;
    EXPECT_EQ(v.outer, (CircleCompass::Box{100 - s.r1, 100 - s.r1, 2 * s.r1 + 1})) << s.x << "," << s.y;
    EXPECT_EQ(v.inner, (CircleCompass::Box{100 - s.r2, 100 - s.r2, 2 * s.r2 + 1})) << s.x << "," << s.y;
  }
  compass.Release();
  EXPECT_FALSE(compass.Current().visible);
}

TEST_F(CompassTest, OtherButtonsAndTheSwitch) {
  compass.Press(1, 10, 10, true, 0xFFFFFF);
  compass.Drag(1, 40, 10, true);
  ASSERT_TRUE(compass.Current().visible);
  compass.Drag(3, 50, 10, true);  // left and right together: not the left button alone
  EXPECT_FALSE(compass.Current().visible);
  compass.Drag(1, 50, 10, true);
  EXPECT_TRUE(compass.Current().visible);
  compass.Press(2, 10, 10, true, 0xFFFFFF);
  EXPECT_FALSE(compass.Current().visible);

  // With the switch off a press does not move the centre and a drag shows nothing.
  compass.Press(1, 300, 300, false, 0xFFFFFF);
  EXPECT_EQ(compass.CenterX(), 10);
  compass.Drag(1, 500, 500, false);
  EXPECT_FALSE(compass.Current().visible);
}

TEST_F(CompassTest, ColoursFollowTheBackground) {
  EXPECT_EQ(CompassColorsFor(0xFFFFFF), (CompassColors{kDark, kBright}));
  EXPECT_EQ(CompassColorsFor(0x000000), (CompassColors{kBright, kDark}));
  EXPECT_EQ(CompassColorsFor(0x00C000), (CompassColors{kDark, kBright}));   // light green
  EXPECT_EQ(CompassColorsFor(0x800000), (CompassColors{kBright, kDark}));   // dark blue
  compass.Press(1, 0, 0, true, 0x000000);
  EXPECT_EQ(compass.Current().colors.border, kBright);
}
