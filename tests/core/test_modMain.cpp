#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/modMain.h"
#include "platform/Form.h"

using namespace platform;

namespace {

std::vector<std::string>* g_log = nullptr;

class RecordingNeighbours : public modMain::Neighbours {
 public:
  explicit RecordingNeighbours(std::vector<std::string>& log) : log_(log) {}
  void ShowMainWindow() override { log_.push_back("show"); }
  void SetMode(std::int32_t m, bool minimize) override {
    log_.push_back("SetMode " + std::to_string(m) + (minimize ? " min" : " nomin"));
  }
  void Scroll(bool down) override { log_.push_back(down ? "Scroll down" : "Scroll up"); }
  void PositionWorksheet() override { log_.push_back("PositionWorksheet"); }

 private:
  std::vector<std::string>& log_;
};

LRESULT PreviousProc(Form*, std::uint32_t message, WPARAM wParam, LPARAM) {
  g_log->push_back("previous " + std::to_string(message) + " " + std::to_string(wParam));
  return 77;
}

class ModMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    modMain::RegisterNeighbours(&neighbours);
    modMain::SettingsOldWndProc = &PreviousProc;
    modMain::ResizerOldWndProc = &PreviousProc;
    modMain::LensOldWndProc = &PreviousProc;
    modMain::SettingsMinWidth = 281;
    modMain::SettingsMinHeight = 118;
  }
  void TearDown() override {
    modMain::RegisterNeighbours(nullptr);
    modMain::SettingsOldWndProc = modMain::ResizerOldWndProc = modMain::LensOldWndProc = nullptr;
    g_log = nullptr;
  }
  static MINMAXINFO SystemProposal() {
    MINMAXINFO info;
    info.ptMaxSize = {1280, 1000};
    info.ptMaxPosition = {3, 4};
    info.ptMinTrackSize = {112, 27};
    info.ptMaxTrackSize = {1292, 1036};
    return info;
  }
  std::vector<std::string> log;
  RecordingNeighbours neighbours{log};
};

TEST_F(ModMainTest, MainWindowHasFixedWidthAndMinimumHeight) {
  MINMAXINFO info = SystemProposal();
  const LRESULT r = modMain::SettingsWindowProc(nullptr, WM_GETMINMAXINFO, 0,
                                                reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(info.ptMinTrackSize, (POINTAPI{281, 118}));
  EXPECT_EQ(info.ptMaxTrackSize, (POINTAPI{281, 1036}));
  EXPECT_EQ(info.ptMaxSize, (POINTAPI{1280, 1000}));
  EXPECT_EQ(info.ptMaxPosition, (POINTAPI{3, 4}));
  EXPECT_TRUE(log.empty()) << "the previous procedure must not see the size query";
}

TEST_F(ModMainTest, FrameWindowAndMagnifierMinimumSizes) {
  struct Case {
    WindowProc proc;
    POINTAPI min;
  };
  for (const Case& c : {Case{&modMain::ResizerWindowProc, {200, 124}},
                        Case{&modMain::LensWindowProc, {64, 64}}}) {
    MINMAXINFO info = SystemProposal();
    c.proc(nullptr, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize, c.min);
    EXPECT_EQ(info.ptMaxTrackSize, (POINTAPI{1292, 1036}));
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(ModMainTest, SystemCommandsSwitchModeAfterThePreviousProcedure) {
  struct Case {
    WPARAM command;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {1010, {"previous 274 1010", "SetMode 0 nomin"}},
      {1011, {"previous 274 1011", "SetMode 1 nomin"}},
      {1012, {"previous 274 1012", "SetMode 2 nomin"}},
      {1013, {"previous 274 1013"}},
      {1009, {"previous 274 1009"}},
      {SC_CLOSE, {"previous 274 61536"}},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(modMain::SettingsWindowProc(nullptr, WM_SYSCOMMAND, c.command, 0), 77);
    EXPECT_EQ(log, c.expected) << "command " << c.command;
  }
}

TEST_F(ModMainTest, FrameWindowPlacesWorksheetBeforeMoveAndAfterSize) {
  EXPECT_EQ(modMain::ResizerWindowProc(nullptr, WM_MOVE, 0, 0), 77);
  EXPECT_EQ(log, (std::vector<std::string>{"PositionWorksheet", "previous 3 0"}));
  log.clear();
  EXPECT_EQ(modMain::ResizerWindowProc(nullptr, WM_SIZE, 0, 0), 77);
  EXPECT_EQ(log, (std::vector<std::string>{"previous 5 0", "PositionWorksheet"}));
  log.clear();
  EXPECT_EQ(modMain::ResizerWindowProc(nullptr, WM_SYSCOMMAND, 1010, 0), 77);
  EXPECT_EQ(log, (std::vector<std::string>{"previous 274 1010"}));
}

TEST_F(ModMainTest, MagnifierPassesMoveAndSizeOnUntouched) {
  modMain::LensWindowProc(nullptr, WM_MOVE, 0, 0);
  modMain::LensWindowProc(nullptr, WM_SIZE, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"previous 3 0", "previous 5 0"}));
}

// A hook installed before ours: it must see every message after ours.
LRESULT LowerHook(std::int32_t, WPARAM message, LPARAM) {
  g_log->push_back("next hook " + std::to_string(message));
  return 0;
}

TEST_F(ModMainTest, MouseHookScrollsOncePerWheelMessageAndPassesItOn) {
  const HookHandle lower = SetWindowsHookEx(WH_MOUSE, &LowerHook);
  modMain::MouseHookHandle = SetWindowsHookEx(WH_MOUSE, &modMain::MouseHookProc);
  struct Case {
    std::int32_t code;
    WPARAM message;
    std::int32_t delta;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {0, WM_MOUSEWHEEL, -120, {"Scroll down", "next hook 522"}},
      {0, WM_MOUSEWHEEL, 120, {"Scroll up", "next hook 522"}},
      {0, WM_MOUSEWHEEL, -360, {"Scroll down", "next hook 522"}},  // three notches, one step
      {0, WM_MOUSEHWHEEL, -120, {"next hook 526"}},
      {3, WM_MOUSEWHEEL, -120, {"next hook 522"}},  // not HC_ACTION
      {0, 0x0200, 0, {"next hook 512"}},           // a mouse move
  };
  for (const Case& c : cases) {
    log.clear();
    MOUSEHOOKSTRUCTEX record;
    record.mouseData = static_cast<std::uint32_t>(static_cast<std::uint16_t>(c.delta)) << 16;
    if (c.code == 0) {
      DispatchMouseHook(c.message, record);
    } else {
      modMain::MouseHookProc(c.code, c.message, reinterpret_cast<LPARAM>(&record));
    }
    EXPECT_EQ(log, c.expected) << "delta " << c.delta << " message " << c.message;
  }
  UnhookWindowsHookEx(modMain::MouseHookHandle);
  UnhookWindowsHookEx(lower);
  modMain::MouseHookHandle = 0;
}

TEST_F(ModMainTest, MainShowsTheMainWindow) {
  modMain::Main();
  EXPECT_EQ(log, (std::vector<std::string>{"show"}));
}

}  // namespace
