#pragma once
// The program's entry and its low-level window glue: the procedures that replace the window
// procedures of the main window, the worksheet's frame window and the magnifier, and the
// thread mouse hook that turns every wheel notch into one scroll step of the panel list.

#include <cstdint>

#include "platform/WinTypes.h"

namespace modMain {

// What this module calls in the windows above it. The main-window layer implements it and
// registers it before Main runs; tests register a fake.
class Neighbours {
 public:
  virtual ~Neighbours() = default;
  // Creates the main window and shows it modeless, without owner.
  virtual void ShowMainWindow() = 0;
  virtual void SetMode(std::int32_t newMode, bool minimizeWindow) = 0;
  virtual void Scroll(bool down) = 0;
  // Keeps the worksheet on the frame window's client area.
  virtual void PositionWorksheet() = 0;
};

void RegisterNeighbours(Neighbours* neighbours);

inline constexpr const char* MutexName = "KelvaroVantor_Mutex";
// System-menu commands of the main window: 1010 + the mode.
inline constexpr platform::WPARAM IDM_EDIT = 1010;
inline constexpr platform::WPARAM IDM_TEMPLATE = 1011;
inline constexpr platform::WPARAM IDM_PAUSE = 1012;
inline constexpr std::int32_t ResizerMinWidth = 200;
inline constexpr std::int32_t ResizerMinHeight = 124;
inline constexpr std::int32_t LensMinWidth = 64;
inline constexpr std::int32_t LensMinHeight = 64;

extern platform::WindowProc SettingsOldWndProc;
extern std::int32_t SettingsMinWidth;
extern std::int32_t SettingsMinHeight;
extern platform::WindowProc ResizerOldWndProc;
extern platform::WindowProc LensOldWndProc;
extern platform::HookHandle MouseHookHandle;

void Main();

platform::LRESULT SettingsWindowProc(platform::Form* window, std::uint32_t message,
                                     platform::WPARAM wParam, platform::LPARAM lParam);
platform::LRESULT ResizerWindowProc(platform::Form* window, std::uint32_t message,
                                    platform::WPARAM wParam, platform::LPARAM lParam);
platform::LRESULT LensWindowProc(platform::Form* window, std::uint32_t message,
                                 platform::WPARAM wParam, platform::LPARAM lParam);
platform::LRESULT MouseHookProc(std::int32_t code, platform::WPARAM message,
                                platform::LPARAM record);

}  // namespace modMain
