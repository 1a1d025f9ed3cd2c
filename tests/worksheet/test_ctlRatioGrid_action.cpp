// The stencil's mouse demonstration: the arrow of the previewed drag, the animation tick by
// tick, its restart, and the stencil drawn turned again once it is over.

#include <gtest/gtest.h>

#include <cmath>

#include "CatalogueFixture.h"
#include "worksheet/ctlRatioGrid.h"

using modAPI::Pi;

namespace {

class StencilActionTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    tool.SetDefaultProperties();
    scene.Add(tool);
    tool.Move(0, 0, 1920, 1080);
    ASSERT_TRUE(tool.setRectBound({100, 100, 299, 199}));
    ASSERT_TRUE(tool.setRotationAngle(Pi / 6));
    repaint = scene.Invalidated.Subscribe([this] { ++repaints; });
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) tool.tmrAction().Fire();
  }
  bool ArrowShown() {
    return tool.lineAction(0).Visible() && tool.lineAction(1).Visible() &&
           tool.lineAction(2).Visible();
  }

  platform::WindowlessContainer scene;
  ctlRatioGrid tool;
  int repaints = 0;
  platform::Event<>::Subscription repaint;
};

}  // namespace

TEST_F(StencilActionTest, PreviewShowsTheArrowOnTheUnturnedDiagonal) {
  tool.setPreviewMouseAction(true);
  EXPECT_TRUE(ArrowShown());
  EXPECT_FALSE(tool.Picture().Rotate);
  const platform::Line& shaft = tool.lineAction(0);
  EXPECT_EQ(shaft.X1(), 100);
  EXPECT_EQ(shaft.Y1(), 100);
  EXPECT_EQ(shaft.X2(), 299);
  EXPECT_EQ(shaft.Y2(), 199);
  // The head strokes: 20 pixels from the tip at 22.5 degrees either side of the shaft, whose
  // direction back from the tip is atan2(99, -199) (153.55 degrees).
  const double back = std::atan2(99.0, -199.0);
  for (int i = 1; i <= 2; ++i) {
    const double a = back + (i == 1 ? -Pi / 8 : Pi / 8);
    const platform::Line& head = tool.lineAction(static_cast<std::size_t>(i));
    EXPECT_EQ(head.X1(), 299);
    EXPECT_EQ(head.Y1(), 199);
    EXPECT_EQ(head.X2(), std::round(299 + 20 * std::cos(a))) << i;
    EXPECT_EQ(head.Y2(), std::round(199 - 20 * std::sin(a))) << i;
  }
  EXPECT_EQ(tool.lineAction(1).X2(), 286);  // (285.866, 183.917)
  EXPECT_EQ(tool.lineAction(1).Y2(), 184);
  EXPECT_EQ(tool.lineAction(2).X2(), 279);  // (279.048, 197.622)
  EXPECT_EQ(tool.lineAction(2).Y2(), 198);

  const int before = repaints;
  tool.setPreviewMouseAction(true);  // its present value: nothing, not even a redraw
  EXPECT_EQ(repaints, before);
  tool.setPreviewMouseAction(false);
  EXPECT_FALSE(tool.lineAction(0).Visible());
  EXPECT_TRUE(tool.Picture().Rotate);
}

TEST_F(StencilActionTest, AnimationRunsItsTicksAndEndsTurnedAgain) {
  tool.ShowMouseAction();
  ASSERT_TRUE(tool.tmrAction().Enabled());
  EXPECT_EQ(tool.tmrAction().Interval(), 50);
  EXPECT_TRUE(ArrowShown());
  EXPECT_FALSE(tool.Picture().Rotate);
  platform::ImageBox& up = tool.imgMouse();
  platform::ImageBox& down = tool.imgMouseLeftDown();
  // Waiting with the bottom-right corner on the stencil's top-left corner.
  const float startLeft = 100 - 34, startTop = 100 - 44;
  EXPECT_EQ(up.Left(), startLeft);
  EXPECT_EQ(up.Top(), startTop);

  struct Row {
    int tick;
    bool upShown, downShown;
  };
  // tick: what shows after it; the glide is checked on its own below.
  const Row rows[] = {{1, true, false},  {6, true, false},  {7, false, true},
                      {9, false, true},  {10, false, true}, {21, false, true},
                      {26, false, true}, {27, true, false}, {32, true, false}};
  double left = startLeft, top = startTop;
  int n = 0;
  for (const Row& r : rows) {
    while (n < r.tick) {
      Tick();
      ++n;
      if (n >= 10 && n <= 21) {
        const double d = 28.5 - n;  // each step a larger share of the way
        left += (34 + 199) / d;
        top += (44 + 99) / d;
      }
    }
    EXPECT_EQ(tool.ActionStep(), r.tick);
    EXPECT_EQ(up.Visible(), r.upShown) << r.tick;
    EXPECT_EQ(down.Visible(), r.downShown) << r.tick;
    EXPECT_NEAR(down.Left(), left, 1e-3) << r.tick;
    EXPECT_NEAR(down.Top(), top, 1e-3) << r.tick;
    EXPECT_EQ(up.Left(), down.Left()) << r.tick;
    EXPECT_TRUE(tool.tmrAction().Enabled()) << r.tick;
    EXPECT_FALSE(tool.Picture().Rotate) << r.tick;
  }
  // The twelve shares add up to about the whole way: the pictures end near (R, B).
  EXPECT_NEAR(down.Left(), 299, 1);
  EXPECT_NEAR(down.Top(), 199, 1);

  const int before = repaints;
  Tick();  // 33: over
  EXPECT_FALSE(tool.tmrAction().Enabled());
  EXPECT_FALSE(up.Visible());
  EXPECT_FALSE(down.Visible());
  EXPECT_FALSE(tool.lineAction(0).Visible());
  // Drawn turned again at once, not only at the next change of the stencil.
  EXPECT_TRUE(tool.Picture().Rotate);
  EXPECT_GT(repaints, before);
}

TEST_F(StencilActionTest, RestartBeginsAgainAndThePreviewWaitsForTheAnimation) {
  tool.ShowMouseAction();
  Tick(15);
  tool.ShowMouseAction();
  EXPECT_EQ(tool.ActionStep(), 0);
  EXPECT_EQ(tool.imgMouse().Left(), 66);
  EXPECT_EQ(tool.imgMouseLeftDown().Left(), 66);
  EXPECT_EQ(tool.imgMouseLeftDown().Top(), 56);
  EXPECT_TRUE(tool.imgMouse().Visible());
  EXPECT_FALSE(tool.imgMouseLeftDown().Visible());

  // Set during the animation, the preview is kept but shows nothing new; the arrow that the
  // end hides stays hidden until the preview is switched off and on again.
  tool.setPreviewMouseAction(true);
  EXPECT_TRUE(tool.PreviewMouseAction());
  Tick(33);
  EXPECT_FALSE(tool.tmrAction().Enabled());
  EXPECT_FALSE(tool.lineAction(0).Visible());
  EXPECT_FALSE(tool.Picture().Rotate);  // the preview still holds the patterns unturned
  tool.setPreviewMouseAction(false);
  tool.setPreviewMouseAction(true);
  EXPECT_TRUE(ArrowShown());
}

TEST_F(StencilActionTest, TheMousePicturesShowTheWorksheetAroundTheMouse) {
  constexpr std::uint32_t sheet = 0x4F4F4F;
  tool.ShowMouseAction();
  for (int tick : {0, 7}) {  // the released mouse, then the pressed one
    SCOPED_TRACE(tick);
    Tick(tick);
    platform::Image surface(400, 300, sheet);
    platform::DeviceContext dc(surface);
    scene.Paint(dc);
    const platform::ImageBox& shown = tick == 0 ? tool.imgMouse() : tool.imgMouseLeftDown();
    ASSERT_TRUE(shown.Visible());
    const auto x = static_cast<std::int32_t>(shown.Left());
    const auto y = static_cast<std::int32_t>(shown.Top());
    // Three corners of the 34 x 44 box and its right edge lie off the mouse (the fourth corner
    // touches the arrow): the worksheet shows there.
    for (const auto& [cx, cy] : {std::pair{0, 0}, std::pair{33, 0}, std::pair{0, 43}, std::pair{33, 30}})
      EXPECT_EQ(surface.Pixel(x + cx, y + cy), sheet) << cx << "," << cy;
    // The body at the back of the mouse is drawn, and so is the left button, dark once pressed.
    EXPECT_NE(surface.Pixel(x + 17, y + 34), sheet);
    const std::uint32_t left = surface.Pixel(x + 10, y + 14);
    const std::uint32_t right = surface.Pixel(x + 24, y + 14);
    EXPECT_NE(left, sheet);
    if (tick == 0) EXPECT_EQ(left, right);
    else EXPECT_NE(left, right);
  }
}
