#pragma once
// Screen metrics in pixels: the virtual screen (all monitors), the monitor count, the primary
// screen and its work area, all taken from the monitors of platform/Monitors.h (a test layout
// included).

#include <cstdint>

#include "platform/WinTypes.h"

namespace platform {

inline constexpr std::int32_t SM_CXSCREEN = 0;
inline constexpr std::int32_t SM_CYSCREEN = 1;
inline constexpr std::int32_t SM_XVIRTUALSCREEN = 76;
inline constexpr std::int32_t SM_YVIRTUALSCREEN = 77;
inline constexpr std::int32_t SM_CXVIRTUALSCREEN = 78;
inline constexpr std::int32_t SM_CYVIRTUALSCREEN = 79;
inline constexpr std::int32_t SM_CMONITORS = 80;

// The system metric of the given index; 0 for an index this layer does not know.
std::int32_t GetSystemMetrics(std::int32_t index);

RECT VirtualScreen();
std::int32_t MonitorCount();
// The primary screen's work area: its rectangle less panels and docks.
RECT WorkArea();
RECT PrimaryScreen();

}  // namespace platform
