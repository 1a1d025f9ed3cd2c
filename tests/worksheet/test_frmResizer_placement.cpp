// The frame window places the worksheet: on its client area, or maximised without bouncing
// back; its close box pauses the program; its repaint waits for the end of a burst of sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/modAPI_state.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Monitors.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

using namespace platform;

namespace {

class Main : public MainWindowServices {
 public:
  void SetMode(AppMode m, bool minimize) override {
    modes.push_back(std::to_string(ToNumber(m)) + (minimize ? " minimize" : ""));
  }
  void ShowHelp() override {}
  void ShowOptions(std::int32_t) override {}
  void setWorksheetMaxSized(bool v) override { maxSized = v; }
  bool MainWindowShown() const override { return false; }
  RECT MainWindowRect() const override { return {}; }
  void BringMainWindowForward() override {}
  std::vector<std::string> modes;
  bool maxSized = false;
};

class Lens : public MagnifierServices {
 public:
  bool Visible() const override { return false; }
  bool Sticked() const override { return false; }
  void Update() override {}
  void BringToTop() override {}
  void Refresh() override {}
  void SetRefPoint(std::int32_t x, std::int32_t y) override { ref = POINTAPI{x, y}; }
  POINTAPI ref{-1, -1};
};

class ResizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
    RegisterWorksheetNeighbours({&main_, nullptr, &lens_});
    SetMonitorLayoutOverride(std::vector<MonitorInfo>{
        {{0, 0, 1280, 1024}, {0, 0, 1280, 1000}, true},
        {{-1024, -100, 0, 668}, {-1024, -100, 0, 668}, false}});
  }
  void TearDown() override {
    frmResizer::unload();
    EXPECT_FALSE(frmWorksheet::loaded());
    SetMonitorLayoutOverride(std::nullopt);
    RegisterWorksheetNeighbours({});
  }
  frmResizer& Frame() {
    frmResizer& frame = frmResizer::instance();
    frame.Show();
    // Outer 308 x 228: a client area of 300 x 200 inside the drawn border and title bar.
    frame.Move(100, 100, 300 + 2 * kResizerBorder, 200 + kResizerTitleHeight + 2 * kResizerBorder);
    return frame;
  }
  Main main_;
  Lens lens_;
};

}  // namespace

TEST_F(ResizerTest, TheWorksheetLiesFivePixelsInsideTheClientArea) {
  frmResizer& frame = Frame();
  EXPECT_TRUE(frame.Topmost());
  EXPECT_FALSE(frame.ShowInTaskbar());
  EXPECT_EQ(frame.ExStyle(), WS_EX_LAYERED);
  EXPECT_EQ(frame.GetLayeredAttributes(), (LayeredAttributes{0xC0C0C0, 0, LWA_COLORKEY}));
  frmWorksheet& ws = frmWorksheet::instance();
  EXPECT_TRUE(ws.Visible());
  EXPECT_FALSE(ws.MaxSized());
  const RECT client = frame.ClientArea();
  EXPECT_EQ(client.Right - client.Left, 300);
  EXPECT_EQ(client.Bottom - client.Top, 200);
  const POINTAPI origin = frame.ClientToScreen(POINTAPI{client.Left, client.Top});
  EXPECT_EQ(ws.WindowRect(), (RECT{origin.x + 5, origin.y + 5, origin.x + 295, origin.y + 195}));
  EXPECT_EQ(lens_.ref, (POINTAPI{origin.x + 5, origin.y + 5}));
  EXPECT_EQ(ws.ScaleWidth(), 290);
  EXPECT_EQ(ws.ScaleHeight(), 190);
  // A move alone places it again.
  frame.Move(40, 60, frame.Width(), frame.Height());
  const POINTAPI moved = frame.ClientToScreen(POINTAPI{client.Left, client.Top});
  EXPECT_EQ(ws.Left(), moved.x + 5);
  EXPECT_EQ(lens_.ref, (POINTAPI{moved.x + 5, moved.y + 5}));
}

// Moved by anyone else, the worksheet goes straight back onto its frame; maximised, it stays
// where the maximising put it.
TEST_F(ResizerTest, TheWorksheetMovedOffItsFrameGoesBack) {
  frmResizer& frame = Frame();
  frmWorksheet& ws = frmWorksheet::instance();
  const RECT placed = ws.WindowRect();
  EXPECT_FALSE(ws.Moveable());
  EXPECT_TRUE(ws.TakesAltDrags());
  ws.Move(10, 20, placed.Right - placed.Left, placed.Bottom - placed.Top);
  EXPECT_EQ(ws.WindowRect(), placed);
  frame.setWindowState(vbMaximized);
  const RECT maximised = ws.WindowRect();
  ws.Move(maximised.Left + 3, maximised.Top, maximised.Right - maximised.Left,
          maximised.Bottom - maximised.Top);
  EXPECT_EQ(ws.Left(), maximised.Left + 3);
}

TEST_F(ResizerTest, MaximisingHidesTheFrameAndDoesNotBounceBack) {
  frmResizer& frame = Frame();
  frame.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  frmWorksheet& ws = frmWorksheet::instance();
  EXPECT_FALSE(frame.Visible());
  EXPECT_EQ(frame.WindowState(), vbNormal);
  EXPECT_TRUE(ws.MaxSized());
  EXPECT_TRUE(main_.maxSized);
  // On the primary monitor: its work area.
  EXPECT_EQ(ws.WindowRect(), (RECT{0, 0, 1280, 1000}));
  // Whatever the window system reports afterwards, the end state stays.
  for (int i = 0; i < 5; ++i) Application::DoEvents();
  frame.PositionWorksheet();
  EXPECT_TRUE(ws.MaxSized());
  EXPECT_FALSE(frame.Visible());
  EXPECT_EQ(ws.WindowRect(), (RECT{0, 0, 1280, 1000}));
  EXPECT_EQ(lens_.ref, (POINTAPI{0, 0}));

  // Back into the frame.
  frame.ShowNormal();
  EXPECT_TRUE(frame.Visible());
  EXPECT_FALSE(ws.MaxSized());
  EXPECT_EQ(ws.ScaleWidth(), 290);
}

TEST_F(ResizerTest, MaximisedOnAMonitorLeftOfThePrimaryCoversThatMonitor) {
  frmResizer& frame = Frame();
  frame.Move(-900, 100, frame.Width(), frame.Height());
  frame.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  frmWorksheet& ws = frmWorksheet::instance();
  EXPECT_TRUE(ws.MaxSized());
  EXPECT_EQ(ws.WindowRect(), (RECT{-1024, -100, 0, 668}));
  EXPECT_EQ(lens_.ref, (POINTAPI{-1024, -100}));
}

TEST_F(ResizerTest, TheCloseBoxPausesAndTheWindowStays) {
  frmResizer& frame = Frame();
  frame.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(main_.modes, (std::vector<std::string>{"2"}));
  EXPECT_TRUE(frmResizer::loaded());
  // Unloading by code goes ahead.
  EXPECT_TRUE(frame.Unload());
  EXPECT_EQ(main_.modes.size(), 1u);
}

TEST_F(ResizerTest, TheDrawnBoxesActWhenReleasedOverThem) {
  frmResizer& frame = Frame();
  const RECT close = ResizerCloseBoxRect(frame.Width());
  const auto cx = static_cast<float>(close.Left + 3), cy = static_cast<float>(close.Top + 3);
  frame.Form_MouseDown(1, 0, cx, cy);
  frame.Form_MouseUp(1, 0, 20, 10);  // released elsewhere: nothing
  EXPECT_TRUE(main_.modes.empty());
  frame.Form_MouseDown(1, 0, cx, cy);
  frame.Form_MouseUp(1, 0, cx, cy);
  EXPECT_EQ(main_.modes, (std::vector<std::string>{"2"}));
  const RECT max = ResizerMaximizeBoxRect(frame.Width());
  const auto mx = static_cast<float>(max.Left + 3), my = static_cast<float>(max.Top + 3);
  frame.Form_MouseDown(1, 0, mx, my);
  frame.Form_MouseUp(1, 0, mx, my);
  EXPECT_TRUE(frmWorksheet::instance().MaxSized());
  EXPECT_FALSE(frame.Visible());
}

TEST_F(ResizerTest, ABurstOfSizesEndsInOneRepaint) {
  frmResizer& frame = Frame();
  frame.tmrRefresh().setEnabled(false);
  frame.Move(100, 100, 400, 300);
  frame.Move(100, 100, 420, 310);
  EXPECT_TRUE(frame.tmrRefresh().Enabled());
  EXPECT_EQ(frame.tmrRefresh().Interval(), 222);
  frame.tmrRefresh().Fire();
  EXPECT_FALSE(frame.tmrRefresh().Enabled());
  // The bevel follows the client area.
  const RECT c = frame.ClientArea();
  EXPECT_EQ(frame.FormFrame().Left(), c.Left);
  EXPECT_EQ(frame.FormFrame().Width(), c.Right - c.Left);
}

TEST_F(ResizerTest, TheFrameIsARingAroundTheWorksheet) {
  frmResizer& frame = Frame();
  ASSERT_TRUE(frame.WindowRgn().has_value());
  const RECT c = frame.ClientArea();
  EXPECT_TRUE(frame.WindowRgn()->Contains(20, 10));                     // the title bar
  EXPECT_FALSE(frame.WindowRgn()->Contains((c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2));
  frame.Move(100, 100, 500, 400);
  EXPECT_TRUE(frame.WindowRgn()->Contains(499, 399));                   // follows the size
  EXPECT_FALSE(frame.WindowRgn()->Contains(250, 200));
}

TEST_F(ResizerTest, KeysReachTheWorksheetsShortcuts) {
  frmResizer& frame = Frame();
  frmWorksheet::instance().setClickable(true);
  std::int16_t key = 115, shift = 1;
  frame.Form_KeyDown(key, shift);
  EXPECT_EQ(main_.modes, (std::vector<std::string>{"1 minimize"}));
}
