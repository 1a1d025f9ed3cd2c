#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/modMain.h"
#include "platform/Form.h"

using namespace platform;

namespace {

std::vector<std::string>* g_log = nullptr;

// One fake per caller, so that each test sees which caller asked for what.
class FakeStartup : public modMain::StartupServices {
 public:
  explicit FakeStartup(std::vector<std::string>& log) : log_(log) {}
  void ShowMainWindow() override { log_.push_back("show"); }

 private:
  std::vector<std::string>& log_;
};

class FakeModeCommands : public modMain::SettingsWindowServices {
 public:
  explicit FakeModeCommands(std::vector<std::string>& log) : log_(log) {}
  void SetMode(AppMode m, bool minimize) override {
    log_.push_back("SetMode " + std::to_string(ToNumber(m)) + (minimize ? " min" : " nomin"));
  }

 private:
  std::vector<std::string>& log_;
};

class FakeWheel : public modMain::WheelServices {
 public:
  explicit FakeWheel(std::vector<std::string>& log) : log_(log) {}
  void Scroll(bool down) override { log_.push_back(down ? "Scroll down" : "Scroll up"); }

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
    modMain::RegisterStartupServices(&startup);
    modMain::RegisterSettingsWindowServices(&modeCommands);
    modMain::RegisterWheelServices(&wheel);
    modMain::SettingsOldWndProc = &PreviousProc;
    modMain::LensOldWndProc = &PreviousProc;
    modMain::SettingsMinWidth = 281;
    modMain::SettingsMinHeight = 118;
  }
  void TearDown() override {
    modMain::RegisterStartupServices(nullptr);
    modMain::RegisterSettingsWindowServices(nullptr);
    modMain::RegisterWheelServices(nullptr);
    modMain::SettingsOldWndProc = modMain::LensOldWndProc = nullptr;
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
  FakeStartup startup{log};
  FakeModeCommands modeCommands{log};
  FakeWheel wheel{log};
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

TEST_F(ModMainTest, MagnifierMinimumSize) {
  MINMAXINFO info = SystemProposal();
  modMain::LensWindowProc(nullptr, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize, (POINTAPI{64, 64}));
  EXPECT_EQ(info.ptMaxTrackSize, (POINTAPI{1292, 1036}));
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

TEST_F(ModMainTest, EachCallerReachesOnlyItsOwnInterface) {
  // With only the wheel registered, the other callers call nothing and still do their part.
  modMain::RegisterStartupServices(nullptr);
  modMain::RegisterSettingsWindowServices(nullptr);
  modMain::Main();
  EXPECT_EQ(modMain::SettingsWindowProc(nullptr, WM_SYSCOMMAND, 1011, 0), 77);
  EXPECT_EQ(log, (std::vector<std::string>{"previous 274 1011"}));
  log.clear();
  MOUSEHOOKSTRUCTEX record;
  record.mouseData = 0xFF880000u;  // -120
  modMain::MouseHookProc(HC_ACTION, WM_MOUSEWHEEL, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(log, (std::vector<std::string>{"Scroll down"}));
}

TEST(AppMode, StoredNumbers) {
  EXPECT_EQ(ToNumber(AppMode::Edit), 0);
  EXPECT_EQ(ToNumber(AppMode::Template), 1);
  EXPECT_EQ(ToNumber(AppMode::Pause), 2);
  EXPECT_EQ(AppModeFromNumber(1), AppMode::Template);
  EXPECT_EQ(AppModeFromNumber(-1), std::nullopt);
  EXPECT_EQ(AppModeFromNumber(3), std::nullopt);
  EXPECT_EQ(modMain::ModeCommand(AppMode::Pause), 1012u);
}

}  // namespace
