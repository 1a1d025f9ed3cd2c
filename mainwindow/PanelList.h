#pragma once
// The main window's list of tool panels: stacked without gaps in a scrolled content area
// under the toolbar, with a vertical scroll bar whose value is always the content's (zero or
// negative) top. This is the list's arithmetic as plain functions and one small value type,
// so that the window only applies what they compute.

#include <cstdint>
#include <optional>
#include <vector>

namespace PanelList {

// One wheel notch moves the list in this many repainted steps at most.
inline constexpr std::int32_t StepsPerNotch = 8;
inline constexpr std::int32_t SmallChange = 4;
// The scroll bar's width: the viewport holds the panels' width and the bar beside them.
inline constexpr std::int32_t ScrollBarWidth = 16;
// The window follows its content's height while it fitted within this many pixels before.
inline constexpr std::int32_t FitTolerance = 10;

// The scroll bar and the content's place in the viewport.
struct ScrollState {
  std::int32_t viewportHeight = 0;
  std::int32_t contentHeight = 0;
  std::int32_t contentTop = 0;  // = the bar's Value; Min is 0
  std::int32_t max = 0;         // 0 or negative
  std::int32_t largeChange = 1;
  bool enabled = false;
  friend bool operator==(const ScrollState&, const ScrollState&) = default;
};

// The tops of panels of the given heights stacked from 0; the last entry is the content
// height (the bottom of the lowest panel, 0 for none).
std::vector<std::int32_t> Stack(const std::vector<std::int32_t>& heights);

// The bar after the content or the viewport changed: enabled with its range while the content
// is taller than the viewport, else disabled with the content at the top. The content top is
// kept inside the new range.
ScrollState UpdateBar(ScrollState s);

// The content top after one wheel step, or nothing when the list is already at its end in
// that direction (or the bar is disabled).
std::optional<std::int32_t> WheelStep(const ScrollState& s, bool down);
// Every content top one notch passes through, in order.
std::vector<std::int32_t> WheelNotch(ScrollState s, bool down);

// The content top that shows a panel (top and height in content pixels): a panel reaching
// below the viewport gets its bottom on the viewport's bottom; one above it, or one at least
// as tall as the viewport, its top on the viewport's top; a panel already in view leaves the
// list where it is.
std::int32_t IntoView(const ScrollState& s, std::int32_t panelTop, std::int32_t panelHeight);

// What the window's height should become after the content changed, in pixels of the whole
// window (frame included), or nothing to keep the height the user gave it.
struct FitRequest {
  std::int32_t listTop = 0;        // the viewport's top in the window's client area
  std::int32_t margin = 0;         // the list's side and bottom margin
  std::int32_t frameHeight = 0;    // the window frame's height beyond the client area
  std::int32_t oldContentHeight = 0;
  std::int32_t newContentHeight = 0;
  std::int32_t viewportHeight = 0;
  bool force = false;              // start-up: fit whatever the window was
  // The window's top and the bottom of the work area of its monitor, and the window's
  // smallest height (toolbar only).
  std::int32_t windowTop = 0;
  std::int32_t screenBottom = 0;
  std::int32_t minHeight = 0;
};
std::optional<std::int32_t> FitWindowHeight(const FitRequest& r);

}  // namespace PanelList
