#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/SyntheticDrag.h"
#include "platform/Input.h"
#include "platform/Monitors.h"
#include "platform/SyntheticInput.h"

using platform::MouseInput;
using platform::POINTAPI;
using platform::WindowHandle;

namespace {

// Records every step of the drag, its own and the platform's, in one list.
struct Recorder : SyntheticDragHost {
  std::vector<std::string> log;
  modAPI::DoubleRect rect{10.5, 20.4, 110.5, 80.6};
  POINTAPI controlPos{3, 4};
  POINTAPI worksheetOrigin{-1280, 50};  // a worksheet on a monitor left of the primary
  bool lens = true, frame = true, mainNormal = true;
  std::int32_t mainLeft = 900;

  modAPI::DoubleRect StencilRect() const override { return rect; }
  POINTAPI ControlPosition() const override { return controlPos; }
  POINTAPI WorksheetToScreen(POINTAPI c) const override {
    return {c.x + worksheetOrigin.x, c.y + worksheetOrigin.y};
  }
  void SetTemplateMode() override { log.push_back("template"); }
  void ShowMouseAction() override { log.push_back("animation"); }
  bool LensVisible() const override { return lens; }
  void setLensVisible(bool v) override {
    lens = v;
    log.push_back(v ? "lens shown" : "lens hidden");
  }
  bool FrameVisible() const override { return frame; }
  void setFrameVisible(bool v) override {
    frame = v;
    log.push_back(v ? "frame shown" : "frame hidden");
  }
  bool MainWindowNormal() const override { return mainNormal; }
  std::int32_t MainWindowLeft() const override { return mainLeft; }
  void setMainWindowLeft(std::int32_t left) override {
    mainLeft = left;
    log.push_back("main left " + std::to_string(left));
  }
};

std::string Text(POINTAPI p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

class SyntheticDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetMonitorLayoutOverride(std::vector<platform::MonitorInfo>{
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
        {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false}});
    platform::SetCursorOverride(POINTAPI{700, 300});
    platform::SetWindowFromPointOverride([this](POINTAPI p) {
      // The lookup must see the pointer already on the point asked about.
      host.log.push_back("lookup " + Text(p) + " pointer " + Text(platform::GetCursorPos()));
      return WindowHandle::Foreign(77);
    });
    previous_ = platform::SetSyntheticInputResponder(
        {[this](const std::vector<MouseInput>& inputs) {
           for (const MouseInput& i : inputs) {
             switch (i.kind) {
               case MouseInput::Kind::LeftDown: host.log.push_back("down"); break;
               case MouseInput::Kind::LeftUp: host.log.push_back("up"); break;
               case MouseInput::Kind::MoveTo: host.log.push_back("move " + Text(i.point)); break;
             }
           }
           return true;
         },
         [this](WindowHandle w) {
           host.log.push_back("activate " + std::to_string(w.ForeignId()));
           return true;
         }});
  }
  void TearDown() override {
    platform::SetSyntheticInputResponder(previous_);
    platform::SetWindowFromPointOverride({});
    platform::SetCursorOverride(std::nullopt);
    platform::SetMonitorLayoutOverride(std::nullopt);
  }
  Recorder host;
  platform::SyntheticInputResponder previous_;
};

TEST_F(SyntheticDragTest, PlaysTheDragInOrderAndPutsEverythingBack) {
  SyntheticDrag::ApplyMouseAction(host);
  // Corners round halves away from zero: (11, 20) and (111, 81), plus the control's place,
  // plus the worksheet's origin on the left monitor (negative screen pixels stay as they are).
  const std::vector<std::string> expected{
      "template",          "animation",
      "lookup -1266,74 pointer -1266,74",
      "activate 77",       "lens hidden",
      "frame hidden",      "main left 1920",
      "down",              "move -1166,135",
      "up",                "main left 900",
      "frame shown",       "lens shown"};
  EXPECT_EQ(host.log, expected);
  EXPECT_EQ(platform::GetCursorPos(), (POINTAPI{700, 300}));
}

TEST_F(SyntheticDragTest, HiddenWindowsStayHiddenAndAMinimisedMainWindowStays) {
  host.lens = false;
  host.frame = false;
  host.mainNormal = false;
  SyntheticDrag::ApplyMouseAction(host);
  for (const std::string& step : host.log) {
    EXPECT_EQ(step.find("lens"), std::string::npos) << step;
    EXPECT_EQ(step.find("frame"), std::string::npos) << step;
    EXPECT_EQ(step.find("main"), std::string::npos) << step;
  }
  EXPECT_EQ(host.lens, false);
  EXPECT_EQ(host.frame, false);
  EXPECT_EQ(host.mainLeft, 900);
  EXPECT_EQ(platform::GetCursorPos(), (POINTAPI{700, 300}));
}

TEST_F(SyntheticDragTest, ATurnedStencilStillDragsBetweenItsUnturnedCorners) {
  // Only the rectangle counts; the host is asked for nothing about the angle.
  host.rect = {0, 0, 99, 49};
  host.controlPos = {0, 0};
  host.worksheetOrigin = {0, 0};
  SyntheticDrag::ApplyMouseAction(host);
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "lookup 0,0 pointer 0,0"), host.log.end());
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "move 99,49"), host.log.end());
}

TEST(MouseActionPreview, ShowsTheArrowOnlyAfterTheDelayAndHidesItOnLeaving) {
  std::vector<bool> calls;
  MouseActionPreview preview([&](bool on) { calls.push_back(on); });
  EXPECT_EQ(preview.tmrDelayMousePreview().Interval(), 777);
  EXPECT_FALSE(preview.tmrDelayMousePreview().Enabled());

  // Leaving before the delay: the timer stops, no arrow shows.
  preview.MouseIn();
  EXPECT_TRUE(preview.tmrDelayMousePreview().Enabled());
  preview.MouseOut();
  EXPECT_FALSE(preview.tmrDelayMousePreview().Enabled());
  EXPECT_EQ(calls, (std::vector<bool>{false}));

  // Lingering: one tick shows it once and stops the timer; leaving removes it.
  calls.clear();
  preview.MouseIn();
  preview.tmrDelayMousePreview().Fire();
  EXPECT_FALSE(preview.tmrDelayMousePreview().Enabled());
  preview.MouseOut();
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

}  // namespace
