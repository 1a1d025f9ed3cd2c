// Coalescing a panel's repaints: at once without a hold, once at the end of the outermost
// hold when something asked, not at all when nothing did.

#include <gtest/gtest.h>

#include "mainwindow/PanelPaint.h"

namespace {

TEST(PanelPaintTest, PaintsAtOnceUnlessHeldThenOnceWhenTheOutermostHoldEnds) {
  int paints = 0;
  PanelPaint paint([&paints] { ++paints; });
  paint.Request();
  paint.Request();
  EXPECT_EQ(paints, 2);

  {
    const PanelPaint::Hold outer(paint);
    paint.Request();
    {
      const PanelPaint::Hold inner(paint);
      paint.Request();
      paint.Request();
    }
    EXPECT_EQ(paints, 2) << "the inner hold's end is not the burst's end";
    EXPECT_TRUE(paint.Held());
  }
  EXPECT_EQ(paints, 3);
  EXPECT_FALSE(paint.Held());

  { const PanelPaint::Hold unused(paint); }
  EXPECT_EQ(paints, 3) << "a hold nothing asked for paints nothing";
  paint.Request();
  EXPECT_EQ(paints, 4);
}

// A paint may itself change the panel (and ask again); the hold has ended by then, so the
// request paints at once rather than being lost.
TEST(PanelPaintTest, ARequestDuringTheFinalPaintIsNotLost) {
  int paints = 0;
  PanelPaint* self = nullptr;
  PanelPaint paint([&] {
    if (++paints == 1) self->Request();
  });
  self = &paint;
  {
    const PanelPaint::Hold hold(paint);
    paint.Request();
  }
  EXPECT_EQ(paints, 2);
}

}  // namespace
