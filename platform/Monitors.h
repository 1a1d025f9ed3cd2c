#pragma once
// The monitors of the desktop in virtual-screen pixels. The primary monitor's top-left corner
// is usually (0, 0); monitors left of or above it have negative coordinates. A work area is
// its monitor less the panels and docks the desktop reserves.

#include <optional>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

class Form;

struct MonitorInfo {
  RECT bounds{0, 0, 0, 0};
  RECT workArea{0, 0, 0, 0};
  bool primary = false;
};

// Every monitor, the primary one first. Never empty while a screen exists.
std::vector<MonitorInfo> Monitors();
// The monitor holding the point; the nearest one when the point lies outside all of them.
MonitorInfo MonitorFromPoint(POINTAPI p);
// The monitor sharing the largest area with the rectangle; the nearest one when it touches none.
MonitorInfo MonitorFromRect(const RECT& r);
// The monitor of the form's window (its outer frame).
MonitorInfo MonitorOfForm(const Form& form);

// For tests: a layout of their own (nullopt gives the real monitors back). The first monitor
// marked primary is the primary one; the first of the list when none is marked.
void SetMonitorLayoutOverride(std::optional<std::vector<MonitorInfo>> layout);

}  // namespace platform
