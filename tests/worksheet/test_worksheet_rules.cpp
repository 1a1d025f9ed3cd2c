// The worksheet's tables and arithmetic: window styles per mode, shortcut keys, tool-array
// indexes, maximised placement per monitor, the frame's inset, placement decisions, the
// cross-hair's timing and lines, and the frame window's own hit test and dragging.
#include <gtest/gtest.h>

#include "platform/WinTypes.h"
#include "worksheet/CrossHairTiming.h"
#include "worksheet/ResizerFrame.h"
#include "worksheet/ToolArray.h"
#include "worksheet/WorksheetPlacement.h"
#include "worksheet/WorksheetStyle.h"

using platform::LWA_ALPHA;
using platform::LWA_COLORKEY;
using platform::POINTAPI;
using platform::RECT;
using platform::WS_EX_LAYERED;
using platform::WS_EX_TRANSPARENT;

TEST(WorksheetStyle, ExactStylesPerMode) {
  struct Case {
    bool clickable;
    std::int32_t alpha, clickAlpha;
    WorksheetWindowStyle expected;
  };
  const Case cases[] = {
      {true, 100, 200, {WS_EX_LAYERED, 0xFFFFFFFFu, 200, LWA_ALPHA}},
      {false, 100, 200, {WS_EX_LAYERED | WS_EX_TRANSPARENT, 0x123456, 100, LWA_COLORKEY | LWA_ALPHA}},
      // Opacities outside a byte are held at its ends, never wrapped.
      {true, 0, 300, {WS_EX_LAYERED, 0xFFFFFFFFu, 255, LWA_ALPHA}},
      {false, -5, 0, {WS_EX_LAYERED | WS_EX_TRANSPARENT, 0x123456, 0, LWA_COLORKEY | LWA_ALPHA}},
      {false, 256, 0, {WS_EX_LAYERED | WS_EX_TRANSPARENT, 0x123456, 255, LWA_COLORKEY | LWA_ALPHA}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowStyleFor(c.clickable, c.alpha, c.clickAlpha, 0x123456), c.expected)
        << c.clickable << " " << c.alpha << " " << c.clickAlpha;
  }
}

TEST(WorksheetStyle, KeyTable) {
  using A = ShortcutAction;
  struct Case {
    std::int16_t key, shift;
    bool clickable;
    Shortcut expected;
  };
  const Case cases[] = {
      {kKeyContextMenu, 0, true, {A::ContextMenu, AppMode::Edit, false, true}},
      {kKeyF1, 0, true, {A::Help, AppMode::Edit, false, true}},
      {kKeyF12, 2, true, {A::Options, AppMode::Edit, false, true}},
      {kKeyF2, 1, true, {A::SetMode, AppMode::Edit, false, false}},  // Shift+F2 never minimises
      {kKeyF3, 0, true, {A::SetMode, AppMode::Pause, false, false}},
      {kKeyF3, 1, true, {A::SetMode, AppMode::Pause, true, false}},
      {kKeyF4, 1, true, {A::SetMode, AppMode::Template, true, false}},
      {kKeyF4, 3, true, {A::SetMode, AppMode::Template, false, false}},  // Shift+Ctrl: not Shift alone
      {kKeyF4, 4, true, {A::SetMode, AppMode::Template, false, false}},
      {65, 0, true, {}},
      {kKeyF4, 1, false, {}},  // nothing at all unless clickable
      {kKeyF1, 0, false, {}},
      {kKeyContextMenu, 0, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortcutFor(c.key, c.shift, c.clickable), c.expected)
        << c.key << " shift " << c.shift << " clickable " << c.clickable;
  }
}

TEST(ToolArray, NewElementsGoAboveTheUpperBoundAndHolesStay) {
  ToolArray<int> array;
  EXPECT_EQ(array.UBound(), -1);
  EXPECT_EQ(array.NextIndex(), 0);
  for (std::int16_t i : {0, 1, 2, 3}) ASSERT_TRUE(array.Load(i, std::make_unique<int>(i)));
  EXPECT_NE(array.Unload(2), nullptr);
  EXPECT_EQ(array.NextIndex(), 4);  // 0, 1 and 3 loaded: the hole at 2 is not reused
  EXPECT_FALSE(array.Exists(2));
  EXPECT_EQ(array[2], nullptr);
  EXPECT_EQ(array[-1], nullptr);
  EXPECT_EQ(array[99], nullptr);
  EXPECT_FALSE(array.Load(3, std::make_unique<int>(0)));  // taken
  EXPECT_NE(array.Unload(3), nullptr);
  EXPECT_EQ(array.UBound(), 1);
  EXPECT_EQ(array.NextIndex(), 2);  // the top element gone: its index comes free again
  EXPECT_EQ(array.Unload(3), nullptr);

  int seen = 0;
  array.ForEach([&](std::int16_t index, int& value) {
    EXPECT_EQ(index, value);
    ++seen;
  });
  EXPECT_EQ(seen, 2);
}

TEST(ToolArray, AFullArrayRefusesANewIndex) {
  ToolArray<int> array;
  ASSERT_TRUE(array.Load(32767, std::make_unique<int>(1)));
  EXPECT_EQ(array.NextIndex(), std::nullopt);
  EXPECT_EQ(array.LBound(), 32767);
}

TEST(WorksheetPlacement, MaxSizedPerMonitor) {
  struct Case {
    const char* name;
    platform::MonitorInfo monitor;
    MaxSizedPlacement expected;
  };
  const Case cases[] = {
      {"primary: restored to its work area",
       {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
       {{0, 0, 1920, 1040}, false}},
      {"primary with a panel on the left",
       {{0, 0, 1280, 1024}, {48, 0, 1280, 1024}, true},
       {{48, 0, 1280, 1024}, false}},
      {"right of the primary: maximised over the monitor",
       {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1000}, false},
       {{1920, 0, 3200, 1024}, true}},
      {"left of the primary: negative coordinates",
       {{-1280, -200, 0, 824}, {-1280, -200, 0, 800}, false},
       {{-1280, -200, 0, 824}, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(MaxSizedPlacementOn(c.monitor), c.expected) << c.name;
}

TEST(WorksheetPlacement, WorksheetLiesFivePixelsInsideTheClientArea) {
  EXPECT_EQ(WorksheetRectOnFrame(POINTAPI{100, 50}, 300, 200), (RECT{105, 55, 395, 245}));
  EXPECT_EQ(WorksheetRectOnFrame(POINTAPI{-600, -20}, 300, 200), (RECT{-595, -15, -305, 175}));
  // Too small for the insets: empty, never negative.
  EXPECT_EQ(WorksheetRectOnFrame(POINTAPI{0, 0}, 6, 4), (RECT{5, 5, 5, 5}));
}

TEST(WorksheetPlacement, Decisions) {
  using S = PlacementStep;
  struct Case {
    bool running, frameMax, frameVisible, wsMax;
    S expected;
  };
  const Case cases[] = {
      {true, true, true, false, S::Skip},       // re-entered from inside a placement
      {true, false, true, false, S::Skip},
      {false, true, true, false, S::Maximize},
      {false, true, false, true, S::Maximize},
      {false, false, true, false, S::Normal},
      {false, false, true, true, S::Normal},    // the frame shown again: back into it
      {false, false, false, true, S::Skip},     // the hidden frame reporting "normal": no bounce
      {false, false, false, false, S::Normal},  // the first placement at load
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecidePlacement(c.running, c.frameMax, c.frameVisible, c.wsMax), c.expected)
        << c.running << c.frameMax << c.frameVisible << c.wsMax;
  }
}

TEST(WorksheetPlacement, SizeMemoAndReentryGuard) {
  FrameSizeMemo memo;
  EXPECT_TRUE(memo.Changed(300, 200));
  EXPECT_FALSE(memo.Changed(300, 200));  // a move alone
  EXPECT_TRUE(memo.Changed(301, 200));
  EXPECT_TRUE(memo.Changed(301, 199));

  bool flag = false;
  {
    ReentryGuard outer(flag);
    EXPECT_TRUE(outer.Entered());
    {
      ReentryGuard inner(flag);
      EXPECT_FALSE(inner.Entered());
    }
    EXPECT_TRUE(flag);  // the inner guard leaves the outer one's flag alone
  }
  EXPECT_FALSE(flag);
}

TEST(CrossHairTiming, MoveGateAndMidnight) {
  struct Case {
    float now, last;
    bool due;
  };
  const Case cases[] = {
      {0.0f, 0.0f, false},        // the same instant
      {10.019f, 10.0f, false},    // under 20 ms
      {10.02f, 10.0f, true},      // 20 ms exactly (single precision)
      {10.5f, 10.0f, true},
      {0.001f, 86399.99f, true},  // past midnight the clock starts again at 0
  };
  for (const Case& c : cases) EXPECT_EQ(CrossHairMoveDue(c.now, c.last, 20), c.due) << c.now << " " << c.last;
  EXPECT_FALSE(OutsideBroadcastDue(10.1f, 10.0f));
  EXPECT_TRUE(OutsideBroadcastDue(10.11f, 10.0f));
  EXPECT_TRUE(OutsideBroadcastDue(0.0f, 86399.5f));
  EXPECT_FALSE(OutsideBroadcastDue(0.05f, 0.0f));
}

TEST(CrossHairTiming, LinesAcrossTheWorksheet) {
  const RECT r{100, 100, 500, 400};
  struct Case {
    POINTAPI p;
    bool horizontalShown, verticalShown;
  };
  const Case cases[] = {
      {{300, 200}, true, true},
      {{300, 50}, false, true},   // above: the horizontal line goes, the vertical stays
      {{50, 200}, true, false},
      {{300, 400}, true, true},   // on the exclusive bottom edge: one pixel below, still shown
      {{500, 401}, false, true},
      {{501, 200}, true, false},
  };
  for (const Case& c : cases) {
    const CrossHairLines lines = CrossHairLinesAt(c.p, r);
    EXPECT_EQ(lines.horizontal.shown, c.horizontalShown) << c.p.x << "," << c.p.y;
    EXPECT_EQ(lines.vertical.shown, c.verticalShown) << c.p.x << "," << c.p.y;
    EXPECT_EQ(lines.horizontal.rect, (RECT{100, c.p.y, 500, c.p.y + 1}));
    EXPECT_EQ(lines.vertical.rect, (RECT{c.p.x, 100, c.p.x + 1, 400}));
  }
}

TEST(ResizerFrame, HitTest) {
  const std::int32_t w = 300, h = 200;
  const RECT close = ResizerCloseBoxRect(w), max = ResizerMaximizeBoxRect(w);
  struct Case {
    std::int32_t x, y;
    FrameHit expected;
  };
  const Case cases[] = {
      {150, 100, FrameHit::Client},
      {50, 12, FrameHit::Caption},
      {close.Left + 2, close.Top + 2, FrameHit::CloseBox},
      {max.Left + 2, max.Top + 2, FrameHit::MaximizeBox},
      {1, 100, FrameHit::Left},
      {298, 100, FrameHit::Right},
      {150, 1, FrameHit::Top},
      {150, 198, FrameHit::Bottom},
      {1, 1, FrameHit::TopLeft},
      {299, 0, FrameHit::TopRight},
      {2, 190, FrameHit::BottomLeft},
      {290, 199, FrameHit::BottomRight},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestFrame(c.x, c.y, w, h), c.expected) << c.x << "," << c.y;
  EXPECT_LT(max.Right, close.Left);
  const RECT client = ResizerClientArea(w, h);
  EXPECT_EQ(client, (RECT{kResizerBorder, kResizerBorder + kResizerTitleHeight, w - kResizerBorder,
                          h - kResizerBorder}));
}

TEST(ResizerFrame, TheRingLeavesTheWorksheetsHole) {
  const std::int32_t w = 308, h = 228;
  const auto ring = ResizerRing(w, h);
  const RECT client = ResizerClientArea(w, h);
  auto inRing = [&](std::int32_t x, std::int32_t y) {
    for (const RECT& r : ring)
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    return false;
  };
  std::int32_t covered = 0;
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) covered += inRing(x, y);
  // Everything but the 290 x 190 hole, each pixel once.
  std::int32_t area = 0;
  for (const RECT& r : ring) area += (r.Right - r.Left) * (r.Bottom - r.Top);
  EXPECT_EQ(covered, w * h - 290 * 190);
  EXPECT_EQ(area, covered);
  EXPECT_TRUE(inRing(client.Left + 4, client.Top + 4));  // the bevel inside the client area
  EXPECT_FALSE(inRing(client.Left + 5, client.Top + 5));
  EXPECT_FALSE(inRing(client.Right - 6, client.Bottom - 6));
  EXPECT_TRUE(inRing(client.Right - 5, client.Bottom - 6));
}
