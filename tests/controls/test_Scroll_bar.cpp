// The scroll bar control over its model: a burst of changes inside a layout hold places the
// buttons once, at the end, where the model puts them.
#include <gtest/gtest.h>

#include "controls/Scroll.h"

namespace {

void ExpectAt(const OrvaneButtonXP& button, const ScrollModel::Box& box, const char* what) {
  EXPECT_EQ(button.Left(), box.Left) << what;
  EXPECT_EQ(button.Top(), box.Top) << what;
  EXPECT_EQ(button.Width(), box.Width) << what;
  EXPECT_EQ(button.Height(), box.Height) << what;
}

}  // namespace

TEST(ScrollBar, ALayoutHoldPlacesTheButtonsOnceWhenItEnds) {
  ::Scroll bar;
  bar.InitProperties();
  bar.Move(0, 0, 21, 200);
  bar.setMax(-100);
  bar.setLargeChange(20);
  ExpectAt(bar.cmdMove, bar.Model().cmdMove(), "before");
  const std::int32_t top = bar.cmdMove.Top(), height = bar.cmdMove.Height();
  {
    const ::Scroll::LayoutHold outer(bar);
    bar.Move(0, 0, 21, 300);
    {
      const ::Scroll::LayoutHold inner(bar);
      bar.setMax(-400);
      bar.setValue(-200);
    }
    // Still held: the buttons wait.
    EXPECT_EQ(bar.cmdMove.Top(), top);
    EXPECT_EQ(bar.cmdMove.Height(), height);
    EXPECT_EQ(bar.cmdBR.Top(), 179);
  }
  ExpectAt(bar.cmdTL, bar.Model().cmdTL(), "top arrow");
  ExpectAt(bar.cmdBR, bar.Model().cmdBR(), "bottom arrow");
  ExpectAt(bar.cmdMove, bar.Model().cmdMove(), "thumb");
  EXPECT_EQ(bar.cmdBR.Top(), 279);
  EXPECT_NE(bar.cmdMove.Top(), top);
  // Without a hold every change places them at once.
  bar.setValue(0);
  ExpectAt(bar.cmdMove, bar.Model().cmdMove(), "unheld");
}
