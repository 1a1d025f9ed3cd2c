#pragma once
// The program's entry and its low-level window glue: the procedures that replace the window
// procedures of the main window and the magnifier, and the thread mouse hook that turns every
// wheel notch into one scroll step of the panel list. (The frame window's procedure belongs
// to the frame window, worksheet/frmResizer.)

#include <cstdint>

#include "core/AppMode.h"
#include "platform/WinTypes.h"

namespace modMain {

// What each caller here needs of the windows above, one interface per caller. The main-window
// layer implements them and registers them before Main runs; tests register fakes. An
// interface not registered is not called.

// For Main: creates the main window and shows it modeless, without owner.
class StartupServices {
 public:
  virtual ~StartupServices() = default;
  virtual void ShowMainWindow() = 0;
};

// For SettingsWindowProc: the mode items of the main window's system menu.
class SettingsWindowServices {
 public:
  virtual ~SettingsWindowServices() = default;
  virtual void SetMode(AppMode newMode, bool minimizeWindow) = 0;
};

// For MouseHookProc: one wheel step of the panel list.
class WheelServices {
 public:
  virtual ~WheelServices() = default;
  virtual void Scroll(bool down) = 0;
};

void RegisterStartupServices(StartupServices* services);
void RegisterSettingsWindowServices(SettingsWindowServices* services);
void RegisterWheelServices(WheelServices* services);

inline constexpr const char* MutexName = "KelvaroVantor_Mutex";
// System-menu commands of the main window: 1010 + the mode.
inline constexpr platform::WPARAM IDM_EDIT = 1010;
inline constexpr platform::WPARAM IDM_TEMPLATE = 1011;
inline constexpr platform::WPARAM IDM_PAUSE = 1012;
constexpr platform::WPARAM ModeCommand(AppMode mode) {
  return IDM_EDIT + static_cast<platform::WPARAM>(ToNumber(mode));
}
inline constexpr std::int32_t LensMinWidth = 64;
inline constexpr std::int32_t LensMinHeight = 64;

extern platform::WindowProc SettingsOldWndProc;
extern std::int32_t SettingsMinWidth;
extern std::int32_t SettingsMinHeight;
extern platform::WindowProc LensOldWndProc;
extern platform::HookHandle MouseHookHandle;

void Main();

platform::LRESULT SettingsWindowProc(platform::Form* window, std::uint32_t message,
                                     platform::WPARAM wParam, platform::LPARAM lParam);
platform::LRESULT LensWindowProc(platform::Form* window, std::uint32_t message,
                                 platform::WPARAM wParam, platform::LPARAM lParam);
platform::LRESULT MouseHookProc(std::int32_t code, platform::WPARAM message,
                                platform::LPARAM record);

// The answer to WM_GETMINMAXINFO that every window procedure of the program gives: the
// minimum tracking size becomes width x height and, with fixWidth, the maximum tracking width
// becomes width. The record is copied out, changed and copied back, as the message passes it
// by pointer.
void SetMinTrackSize(platform::LPARAM lParam, std::int32_t width, std::int32_t height,
                     bool fixWidth);

}  // namespace modMain
