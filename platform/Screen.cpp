#include "platform/Screen.h"

#include <algorithm>

#include "platform/Monitors.h"

namespace platform {

RECT VirtualScreen() {
  const auto list = Monitors();
  if (list.empty()) return RECT{0, 0, 0, 0};
  RECT all = list.front().bounds;
  for (const auto& m : list) {
    all.Left = std::min(all.Left, m.bounds.Left);
    all.Top = std::min(all.Top, m.bounds.Top);
    all.Right = std::max(all.Right, m.bounds.Right);
    all.Bottom = std::max(all.Bottom, m.bounds.Bottom);
  }
  return all;
}

std::int32_t MonitorCount() { return static_cast<std::int32_t>(Monitors().size()); }

RECT WorkArea() {
  const auto list = Monitors();
  return list.empty() ? RECT{0, 0, 0, 0} : list.front().workArea;
}

RECT PrimaryScreen() {
  const auto list = Monitors();
  return list.empty() ? RECT{0, 0, 0, 0} : list.front().bounds;
}

std::int32_t GetSystemMetrics(std::int32_t index) {
  switch (index) {
    case SM_CXSCREEN: return PrimaryScreen().Right - PrimaryScreen().Left;
    case SM_CYSCREEN: return PrimaryScreen().Bottom - PrimaryScreen().Top;
    case SM_XVIRTUALSCREEN: return VirtualScreen().Left;
    case SM_YVIRTUALSCREEN: return VirtualScreen().Top;
    case SM_CXVIRTUALSCREEN: return VirtualScreen().Right - VirtualScreen().Left;
    case SM_CYVIRTUALSCREEN: return VirtualScreen().Bottom - VirtualScreen().Top;
    case SM_CMONITORS: return MonitorCount();
    default: return 0;
  }
}

}  // namespace platform
