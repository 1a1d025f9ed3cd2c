#include <gtest/gtest.h>

#include "platform/Form.h"
#include "platform/Monitors.h"
#include "platform/Screen.h"

using namespace platform;

namespace {

// A primary 1920 x 1080 with a panel at its bottom, a 1280 x 1024 monitor to its left and a
// 1920 x 1080 monitor above it, shifted right.
std::vector<MonitorInfo> Layout() {
  return {
      MonitorInfo{RECT{-1280, 56, 0, 1080}, RECT{-1280, 56, 0, 1080}, false},
      MonitorInfo{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, true},
      MonitorInfo{RECT{400, -1080, 2320, 0}, RECT{400, -1050, 2320, 0}, false},
  };
}

struct LayoutGuard {
  explicit LayoutGuard(std::vector<MonitorInfo> layout) { SetMonitorLayoutOverride(std::move(layout)); }
  ~LayoutGuard() { SetMonitorLayoutOverride(std::nullopt); }
};

}  // namespace

TEST(Monitors, PointsFindTheirMonitorOrTheNearest) {
  LayoutGuard guard(Layout());
  const struct {
    POINTAPI p;
    std::int32_t left;  // of the expected monitor
  } cases[] = {
      {{0, 0}, 0},           {{-1, 500}, -1280},    {{-1280, 56}, -1280}, {{1919, 1079}, 0},
      {{400, -1}, 400},      {{2319, -1080}, 400},  {{1920, 500}, 0},     // right of the primary
      {{-5000, 0}, -1280},   {{-640, 20}, -1280},   {{100, -20}, 0},      // gap above the left one
      {{3000, -3000}, 400},  {{0, 5000}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MonitorFromPoint(c.p).bounds.Left, c.left) << c.p.x << "," << c.p.y;
}

TEST(Monitors, RectanglesTakeTheLargestOverlap) {
  LayoutGuard guard(Layout());
  EXPECT_EQ(MonitorFromRect(RECT{-100, 100, 50, 200}).bounds.Left, -1280);
  EXPECT_EQ(MonitorFromRect(RECT{-50, 100, 100, 200}).bounds.Left, 0);
  EXPECT_EQ(MonitorFromRect(RECT{500, -30, 700, 20}).bounds.Left, 400);
  EXPECT_EQ(MonitorFromRect(RECT{-4000, 2000, -3000, 2500}).bounds.Left, -1280) << "nearest";
  EXPECT_EQ(MonitorFromRect(RECT{10, 10, 10, 10}).bounds.Left, 0) << "an empty rectangle";
  EXPECT_EQ(MonitorFromRect(RECT{-2147483647, -2147483647, 2147483647, 2147483647}).bounds.Left, 0)
      << "a rectangle over everything: the largest monitor, the primary on a tie, no overflow";
}

TEST(Monitors, ScreenMetricsFollowTheLayout) {
  LayoutGuard guard(Layout());
  const auto list = Monitors();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0].primary);
  EXPECT_EQ(list[0].bounds, (RECT{0, 0, 1920, 1080}));
  EXPECT_FALSE(list[1].primary || list[2].primary);
  EXPECT_EQ(VirtualScreen(), (RECT{-1280, -1080, 2320, 1080}));
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 2160);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(WorkArea(), (RECT{0, 0, 1920, 1040}));
  EXPECT_EQ(PrimaryScreen(), (RECT{0, 0, 1920, 1080}));

  SetMonitorLayoutOverride(std::vector<MonitorInfo>{
      MonitorInfo{RECT{-800, 0, 0, 600}, RECT{-800, 0, 0, 600}, false},
      MonitorInfo{RECT{0, 0, 800, 600}, RECT{0, 0, 800, 600}, false}});
  EXPECT_EQ(PrimaryScreen(), (RECT{-800, 0, 0, 600})) << "none marked: the first is primary";
}

TEST(Monitors, AFormsMonitorIsWhereMostOfItLies) {
  LayoutGuard guard(Layout());
  Form form;
  form.Move(-700, 300, 600, 400);  // before the window exists
  EXPECT_EQ(MonitorOfForm(form).bounds.Left, -1280);
  form.Move(-100, 300, 600, 400);
  EXPECT_EQ(MonitorOfForm(form).bounds.Left, 0);
}

TEST(Monitors, RealLayoutIsConsistent) {
  const auto list = Monitors();
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(list.front().primary);
  EXPECT_EQ(MonitorCount(), static_cast<std::int32_t>(list.size()));
  EXPECT_EQ(PrimaryScreen(), list.front().bounds);
}
