#include "core/modMain.h"

#include <QString>

#include "platform/Application.h"
#include "platform/Form.h"

namespace modMain {

platform::WindowProc SettingsOldWndProc = nullptr;
std::int32_t SettingsMinWidth = 0;
std::int32_t SettingsMinHeight = 0;
platform::WindowProc LensOldWndProc = nullptr;
platform::HookHandle MouseHookHandle = 0;

namespace {

StartupServices* g_startup = nullptr;
SettingsWindowServices* g_settingsWindow = nullptr;
WheelServices* g_wheel = nullptr;

}  // namespace

void RegisterStartupServices(StartupServices* services) { g_startup = services; }
void RegisterSettingsWindowServices(SettingsWindowServices* services) {
  g_settingsWindow = services;
}
void RegisterWheelServices(WheelServices* services) { g_wheel = services; }

void SetMinTrackSize(platform::LPARAM lParam, std::int32_t width, std::int32_t height,
                     bool fixWidth) {
  if (lParam == 0) return;
  auto* info = reinterpret_cast<platform::MINMAXINFO*>(lParam);
  platform::MINMAXINFO copy = *info;
  copy.ptMinTrackSize = platform::POINTAPI{width, height};
  if (fixWidth) copy.ptMaxTrackSize.x = width;
  *info = copy;
}

void Main() {
  // Only marks a running copy for other processes; a second copy starts normally.
  platform::CreateNamedMutex(QString::fromLatin1(MutexName));
  if (g_startup) g_startup->ShowMainWindow();
}

platform::LRESULT SettingsWindowProc(platform::Form* window, std::uint32_t message,
                                     platform::WPARAM wParam, platform::LPARAM lParam) {
  using namespace platform;
  if (message == WM_GETMINMAXINFO) {
    SetMinTrackSize(lParam, SettingsMinWidth, SettingsMinHeight, true);
    return DefWindowProc(window, message, wParam, lParam);
  }
  const LRESULT result = CallWindowProc(SettingsOldWndProc, window, message, wParam, lParam);
  if (message == WM_SYSCOMMAND && wParam >= IDM_EDIT && wParam <= IDM_PAUSE) {
    const auto mode = AppModeFromNumber(static_cast<std::int32_t>(wParam - IDM_EDIT));
    if (mode && g_settingsWindow) g_settingsWindow->SetMode(*mode, false);
  }
  return result;
}

platform::LRESULT LensWindowProc(platform::Form* window, std::uint32_t message,
                                 platform::WPARAM wParam, platform::LPARAM lParam) {
  using namespace platform;
  if (message == WM_GETMINMAXINFO) {
    SetMinTrackSize(lParam, LensMinWidth, LensMinHeight, false);
    return DefWindowProc(window, message, wParam, lParam);
  }
  return CallWindowProc(LensOldWndProc, window, message, wParam, lParam);
}

platform::LRESULT MouseHookProc(std::int32_t code, platform::WPARAM message,
                                platform::LPARAM record) {
  using namespace platform;
  if (code == HC_ACTION && message == WM_MOUSEWHEEL && record != 0) {
    const auto* hook = reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(record);
    // The wheel delta is the high word; negative means a turn towards the user.
    const bool down = static_cast<std::int32_t>(hook->mouseData) < 0;
    if (g_wheel) g_wheel->Scroll(down);
  }
  return CallNextHookEx(MouseHookHandle, code, message, record);
}

}  // namespace modMain
