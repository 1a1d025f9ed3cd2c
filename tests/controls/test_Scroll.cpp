#include <gtest/gtest.h>

#include <cmath>

#include "controls/ScrollModel.h"
#include "platform/PropertyBag.h"
#include "platform/Timer.h"

using Part = ScrollModel::Part;

namespace {

// The host's configuration: Min 0, Max negative, a bar 21 x 200. Arrows 21 high, the track
// T = 160 pixels from row 20 to row 179, a thumb of 26 pixels for a page of 20 against 100.
struct Scroll : ::testing::Test {
  platform::Timer clock{40, false};  // ticks only when a test fires them
  ScrollModel s;
  int changes = 0;
  platform::Event<>::Subscription sub = s.Change.Subscribe([this] { ++changes; });
  void SetUp() override {
    s.setClock(&clock);
    s.InitProperties();
    s.Resize(21, 200);
    s.setMax(-100);
    s.setLargeChange(20);
    changes = 0;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) clock.Fire();
  }
};

}  // namespace

TEST(ScrollClamp, MinAndMaxInEitherOrder) {
  struct Case {
    std::int32_t min, max, assigned, stored;
  };
  const Case cases[] = {{0, -500, 10, 0},   {0, -500, -600, -500}, {0, -500, -250, -250},
                        {0, 100, -5, 0},    {0, 100, 150, 100},    {0, 100, 50, 50},
                        {7, 7, 9, 7},       {INT32_MIN, INT32_MAX, 5, 5}};
  for (const Case& c : cases) {
    ScrollModel s;
    s.setMin(c.min);
    s.setMax(c.max);
    s.setValue(c.assigned);
    EXPECT_EQ(s.Value(), c.stored) << c.min << ".." << c.max << " <- " << c.assigned;
  }
}

TEST_F(Scroll, LayoutOfArrowsAndThumb) {
  EXPECT_EQ(s.cmdTL(), (ScrollModel::Box{0, 0, 21, 21}));
  EXPECT_EQ(s.cmdBR(), (ScrollModel::Box{0, 179, 21, 21}));
  EXPECT_EQ(s.cmdMove(), (ScrollModel::Box{0, 20, 21, 26}));
  EXPECT_EQ(s.shapeMiddle(), (ScrollModel::Box{0, 4, 21, 192}));
  s.setValue(-100);
  EXPECT_EQ(s.cmdMove().Top, 20 + 134);  // overlaps the bottom arrow by one pixel
  s.setValue(-50);
  EXPECT_EQ(s.cmdMove().Top, 20 + 67);
  // A bar shorter than twice its width gets arrows of half its height.
  s.Resize(21, 30);
  EXPECT_EQ(s.cmdTL().Height, 15);
  EXPECT_EQ(s.cmdBR().Top, 15);
}

TEST_F(Scroll, ChangeOnlyOnARealChange) {
  s.setValue(0);
  s.setValue(50);  // clamped to the 0 it already had
  EXPECT_EQ(changes, 0);
  s.setValue(-30);
  s.setValue(-200);
  EXPECT_EQ(changes, 2);
  // A page against the top arrow at the top end: no Change, but the repeat keeps ticking.
  s.setValue(0);
  changes = 0;
  s.ArrowMouseDown(Part::TopArrow);
  Ticks(30);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(s.Repeating());
  s.ArrowMouseUp();
  EXPECT_FALSE(s.Repeating());
}

TEST_F(Scroll, LineStepsRepeatFromTheEleventhTick) {
  s.setValue(-50);
  s.ArrowMouseDown(Part::TopArrow);  // one step at once, towards Min
  EXPECT_EQ(s.Value(), -49);
  Ticks(10);
  EXPECT_EQ(s.Value(), -49);
  Ticks(1);
  EXPECT_EQ(s.Value(), -48);
  Ticks(2);
  EXPECT_EQ(s.Value(), -46);
  s.ArrowMouseDown(Part::BottomArrow);  // a second press binds again: ticks stay single
  EXPECT_EQ(s.Value(), -47);
  Ticks(12);
  EXPECT_EQ(s.Value(), -49);
  s.ArrowMouseUp();
  Ticks(20);
  EXPECT_EQ(s.Value(), -49);
}

TEST_F(Scroll, PageStepsRepeatEveryFourthTickAndStopAtThePointer) {
  s.SurfaceMouseDown(100);  // below the thumb (20..46)
  EXPECT_EQ(s.Value(), -20);
  EXPECT_EQ(s.cmdMove().Top, 47);
  Ticks(11);
  EXPECT_EQ(s.Value(), -40);  // thumb 74..100: it has reached the pointer
  Ticks(3);
  EXPECT_EQ(s.Value(), -40);
  Ticks(8);
  EXPECT_EQ(s.Value(), -40);
  s.SurfaceMouseMove(150);  // the pointer moves beyond the thumb: steps resume
  Ticks(4);
  EXPECT_EQ(s.Value(), -60);
  s.SurfaceMouseUp();
  Ticks(20);
  EXPECT_EQ(s.Value(), -60);
  // Above the thumb the page goes up.
  s.SurfaceMouseDown(30);
  EXPECT_EQ(s.Value(), -40);
  s.SurfaceMouseUp();
  // On the thumb's edge, or on an arrow, a press does not step.
  const ScrollModel::Box thumb = s.cmdMove();
  s.SurfaceMouseDown(static_cast<float>(thumb.Top + thumb.Height));
  s.SurfaceMouseDown(static_cast<float>(thumb.Top));
  s.SurfaceMouseDown(10);
  EXPECT_EQ(s.Value(), -40);
  EXPECT_FALSE(s.Repeating());
}

TEST_F(Scroll, ThumbDragMapsTheTravelToTheRange) {
  s.ThumbMouseDown(5);
  s.ThumbMouseMove(1, 5 + 67);  // half the travel of 134
  EXPECT_EQ(s.Value(), -50);
  s.ThumbMouseMove(2, 5 + 30);  // not the left button alone: nothing
  EXPECT_EQ(s.Value(), -50);
  s.ThumbMouseMove(1, 500);
  EXPECT_EQ(s.Value(), -100);
  EXPECT_EQ(changes, 2);
}

TEST_F(Scroll, AListThatFitsNeverDividesByZero) {
  // The host's state when its panels fit: Max 0, Value 0; with LargeChange 0 as well.
  for (std::int32_t page : {20, 0}) {
    s.setLargeChange(page);
    s.setMax(0);
    s.setValue(0);
    EXPECT_EQ(s.cmdMove().Top, 20);
    EXPECT_EQ(s.cmdMove().Height, 160);  // the whole track
    s.ThumbMouseDown(5);
    s.ThumbMouseMove(1, 60);  // no travel: nothing happens
    EXPECT_EQ(s.Value(), 0);
  }
}

TEST_F(Scroll, ThumbMinimumAndHiding) {
  s.setMax(-100000);
  s.setLargeChange(1);
  EXPECT_EQ(s.cmdMove().Height, 12);
  EXPECT_TRUE(s.ThumbVisible());
  s.Resize(21, 30);  // track of 2 pixels
  EXPECT_FALSE(s.ThumbFits());
  EXPECT_FALSE(s.ThumbVisible());
  s.Resize(21, 200);
  s.setEnabled(false);
  EXPECT_FALSE(s.ArrowsEnabled());
  EXPECT_FALSE(s.ThumbVisible());
  s.SurfaceMouseDown(150);
  s.KeyDown(Part::TopArrow, 40);
  EXPECT_EQ(s.Value(), 0);
  s.setValue(-5);  // code still can
  EXPECT_EQ(s.Value(), -5);
}

TEST_F(Scroll, Keys) {
  s.setSmallChange(-3);  // stored as 3
  EXPECT_EQ(s.SmallChange(), 3);
  s.setValue(-50);
  s.KeyDown(Part::TopArrow, 32);  // Space on the top arrow
  EXPECT_EQ(s.Value(), -47);
  s.KeyDown(Part::BottomArrow, 32);
  EXPECT_EQ(s.Value(), -50);
  s.KeyDown(Part::Thumb, 32);  // Space on the thumb does nothing
  EXPECT_EQ(s.Value(), -50);
  s.KeyDown(Part::Thumb, 40);  // Down
  EXPECT_EQ(s.Value(), -53);
  s.KeyDown(Part::Thumb, 33);  // PageUp
  EXPECT_EQ(s.Value(), -33);
  s.KeyDown(Part::TopArrow, 34);  // PageDown
  EXPECT_EQ(s.Value(), -53);
  EXPECT_FALSE(s.Repeating());
  // Steps never overflow a Long.
  s.setMin(INT32_MAX);
  s.setMax(INT32_MIN);
  s.setSmallChange(INT32_MIN);
  s.setValue(INT32_MAX);
  s.KeyDown(Part::TopArrow, 38);
  EXPECT_EQ(s.Value(), INT32_MAX);
}

TEST(ScrollBag, TakenAsStoredAndWrittenWithDefaults) {
  platform::PropertyBag bag;
  bag.WriteLong(QStringLiteral("LargeChange"), -7, 1);
  bag.WriteLong(QStringLiteral("Value"), 500, 0);
  bag.WriteBool(QStringLiteral("Enabled"), false, true);
  ScrollModel s;
  s.Resize(21, 200);
  s.ReadProperties(bag);
  EXPECT_EQ(s.LargeChange(), -7);
  EXPECT_EQ(s.Value(), 500);
  EXPECT_FALSE(s.ThumbVisible());
  EXPECT_TRUE(std::isfinite(static_cast<double>(s.cmdMove().Top)));
  platform::PropertyBag out;
  s.WriteProperties(out);
  EXPECT_EQ(out.Count(), 3u);
}

#include "controls/Scroll.h"
#include "platform/Colors.h"

TEST(ScrollControl, ButtonsFollowTheModelAndDriveIt) {
  platform::Timer clock(40, false);
  ::Scroll s;
  s.setRepeatClock(&clock);
  s.InitProperties();
  s.Move(0, 0, 21, 200);
  s.setMax(-100);
  s.setLargeChange(20);
  s.setValue(-50);
  int changes = 0;
  auto sub = s.Change.Subscribe([&] { ++changes; });
  EXPECT_EQ(s.cmdTL.Height(), 21);
  EXPECT_EQ(s.cmdBR.Top(), 179);
  EXPECT_EQ(s.cmdMove.Top(), 87);
  EXPECT_EQ(s.cmdMove.Height(), 26);
  // A held top arrow: one step at once, the next on the eleventh tick, none after release.
  s.cmdTL.DispatchMouseDown(1, 0, 5, 5);
  EXPECT_EQ(s.Value(), -49);
  for (int i = 0; i < 11; ++i) clock.Fire();
  EXPECT_EQ(s.Value(), -48);
  s.cmdTL.DispatchMouseUp(1, 0, 5, 5);
  for (int i = 0; i < 11; ++i) clock.Fire();
  EXPECT_EQ(s.Value(), -48);
  EXPECT_EQ(s.cmdMove.Top(), s.Model().cmdMove().Top);
  // Keys on the thumb, a press on the track, a drag of the thumb.
  s.cmdMove.DispatchKeyDown(34, 0);  // PageDown
  EXPECT_EQ(s.Value(), -68);
  s.DispatchMouseDown(1, 0, 10, 30);  // above the thumb
  EXPECT_EQ(s.Value(), -48);
  s.DispatchMouseUp(1, 0, 10, 30);
  s.cmdMove.DispatchMouseDown(1, 0, 5, 5);
  s.cmdMove.DispatchMouseMove(1, 0, 5, 5 + 500);
  EXPECT_EQ(s.Value(), -100);
  EXPECT_EQ(changes, 5);
  // The track is drawn on the bar's own surface.
  EXPECT_EQ(s.Surface().Pixel(10, 100), ::Scroll::kTrackFill);
  EXPECT_EQ(s.Surface().Pixel(0, 100), ::Scroll::kTrackBorder);
  EXPECT_EQ(s.Surface().Pixel(10, 2), ::Scroll::kBackColor);
  s.setEnabled(false);
  EXPECT_FALSE(s.cmdTL.Enabled());
  EXPECT_FALSE(s.cmdBR.Enabled());
  EXPECT_FALSE(s.cmdMove.Visible());
}

TEST(ScrollControl, DisabledArrowsShowAnEtchedGlyphThatStaysLegible) {
  ::Scroll s;
  s.InitProperties();
  s.Move(0, 0, 21, 200);
  s.setMax(-100);
  const auto count = [](const OrvaneButtonXP& b, std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < b.Surface().Height(); ++y)
      for (int x = 0; x < b.Surface().Width(); ++x) n += b.Surface().Pixel(x, y) == colour;
    return n;
  };
  const std::uint32_t shadow = platform::GetSysColor(platform::COLOR_BTNSHADOW);
  const std::uint32_t highlight = platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT);
  for (const bool enabled : {false, true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    s.setEnabled(enabled);
    for (const OrvaneButtonXP* arrow : {&s.cmdTL, &s.cmdBR}) {
      EXPECT_EQ(arrow->Enabled(), enabled);
      const std::uint32_t face = arrow->Surface().Pixel(3, 3);
      if (enabled) {
        EXPECT_GE(count(*arrow, 0), 10);  // the black glyph
        continue;
      }
      // The glyph in the shadow colour, its copy in the highlight colour, both set off from
      // the face by a clear step in every channel.
      EXPECT_GE(count(*arrow, shadow), 10);
      EXPECT_GE(count(*arrow, highlight), 3);
      for (const int shift : {0, 8, 16}) {
        const int f = static_cast<int>((face >> shift) & 0xFF);
        EXPECT_GE(f - static_cast<int>((shadow >> shift) & 0xFF), 32);
        EXPECT_GE(static_cast<int>((highlight >> shift) & 0xFF) - f, 32);
      }
    }
  }
}
