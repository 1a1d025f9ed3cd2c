#include <gtest/gtest.h>

#include "mainwindow/PanelList.h"

using PanelList::ScrollState;

namespace {

ScrollState Bar(std::int32_t viewport, std::int32_t content, std::int32_t top = 0) {
  ScrollState s;
  s.viewportHeight = viewport;
  s.contentHeight = content;
  s.contentTop = top;
  return PanelList::UpdateBar(s);
}

}  // namespace

TEST(PanelList, StackingLeavesNoGapsAndEndsWithTheContentHeight) {
  EXPECT_EQ(PanelList::Stack({157, 229, 157}), (std::vector<std::int32_t>{0, 157, 386, 543}));
  EXPECT_EQ(PanelList::Stack({}), (std::vector<std::int32_t>{0}));
}

TEST(PanelList, TheBarCoversOnlyWhatDoesNotFit) {
  const ScrollState s = Bar(400, 1000, -700);
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.max, -600);
  EXPECT_EQ(s.largeChange, 400);
  EXPECT_EQ(s.contentTop, -600) << "kept inside the new range";
  const ScrollState fits = Bar(400, 400, -50);
  EXPECT_FALSE(fits.enabled);
  EXPECT_EQ(fits.contentTop, 0);
}

TEST(PanelList, OneNotchIsEightStepsOfSevenPixelsAndStopsAtTheEnds) {
  ScrollState s = Bar(400, 1000);
  EXPECT_EQ(PanelList::WheelNotch(s, true),
            (std::vector<std::int32_t>{-7, -14, -21, -28, -35, -42, -49, -56}));
  EXPECT_TRUE(PanelList::WheelNotch(s, false).empty()) << "already at the top";
  s.contentTop = -590;
  EXPECT_EQ(PanelList::WheelNotch(s, true), (std::vector<std::int32_t>{-597, -600}));
  s.contentTop = -600;
  EXPECT_TRUE(PanelList::WheelNotch(s, true).empty());
  s.contentTop = -10;
  EXPECT_EQ(PanelList::WheelNotch(s, false), (std::vector<std::int32_t>{-3, 0}));
  EXPECT_TRUE(PanelList::WheelNotch(Bar(400, 300), true).empty()) << "a disabled bar";
}

TEST(PanelList, APanelIsScrolledIntoViewByItsNearerEdge) {
  const ScrollState s = Bar(400, 1000, -100);
  struct Case {
    const char* what;
    std::int32_t top, height, want;
  };
  const Case cases[] = {
      {"in view stays", 150, 157, -100},
      {"below: bottom on the viewport's bottom", 400, 157, 400 - 557},
      {"above: top on the viewport's top", 50, 157, -50},
      {"taller than the viewport: its top", 300, 450, -300},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelList::IntoView(s, c.top, c.height), c.want) << c.what;
}

TEST(PanelList, TheWindowFollowsItsContentOnlyWhileItFittedAndStaysOnItsScreen) {
  PanelList::FitRequest r;
  r.listTop = 100;
  r.margin = 4;
  r.frameHeight = 30;
  r.oldContentHeight = 157;
  r.viewportHeight = 160;
  r.newContentHeight = 386;
  r.windowTop = 40;
  r.screenBottom = 1024;
  r.minHeight = 126;
  EXPECT_EQ(PanelList::FitWindowHeight(r), 100 + 386 + 4 + 30);
  r.viewportHeight = 300;  // the user made it taller
  EXPECT_EQ(PanelList::FitWindowHeight(r), std::nullopt);
  r.force = true;
  EXPECT_EQ(PanelList::FitWindowHeight(r), 520);
  r.newContentHeight = 5000;
  EXPECT_EQ(PanelList::FitWindowHeight(r), 1024 - 40) << "clamped to the screen";
  r.windowTop = 1000;  // near the bottom of its monitor
  EXPECT_EQ(PanelList::FitWindowHeight(r), 126) << "never below the toolbar's height";
}
