#include "mainwindow/PanelList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace PanelList {

std::vector<std::int32_t> Stack(const std::vector<std::int32_t>& heights) {
  std::vector<std::int32_t> tops;
  tops.reserve(heights.size() + 1);
  std::int32_t y = 0;
  for (const std::int32_t h : heights) {
    tops.push_back(y);
    y += h;
  }
  tops.push_back(y);
  return tops;
}

ScrollState UpdateBar(ScrollState s) {
  if (s.contentHeight > s.viewportHeight && s.viewportHeight > 0) {
    s.enabled = true;
    s.max = s.viewportHeight - s.contentHeight;
    // |Max / ((content - viewport) / viewport)| is the viewport's height.
    s.largeChange = s.viewportHeight;
    s.contentTop = std::clamp(s.contentTop, s.max, 0);
  } else {
    s.enabled = false;
    s.max = 0;
    s.contentTop = 0;
  }
  return s;
}

std::optional<std::int32_t> WheelStep(const ScrollState& s, bool down) {
  if (!s.enabled) return std::nullopt;
  const double step = SmallChange / 2.0 + s.largeChange / 80.0;
  if (down) {
    if (s.contentTop <= s.max) return std::nullopt;
    const auto v = static_cast<std::int32_t>(std::nearbyint(s.contentTop - step));
    return std::max(v, s.max);
  }
  if (s.contentTop >= 0) return std::nullopt;
  const auto v = static_cast<std::int32_t>(std::nearbyint(step + s.contentTop));
  return std::min(v, 0);
}

std::vector<std::int32_t> WheelNotch(ScrollState s, bool down) {
  std::vector<std::int32_t> tops;
  for (std::int32_t i = 0; i < StepsPerNotch; ++i) {
    const auto next = WheelStep(s, down);
    if (!next) break;
    s.contentTop = *next;
    tops.push_back(*next);
  }
  return tops;
}

std::int32_t IntoView(const ScrollState& s, std::int32_t panelTop, std::int32_t panelHeight) {
  std::int32_t top = s.contentTop;
  const std::int32_t y = s.contentTop + panelTop;
  if (panelHeight < s.viewportHeight) {
    if (y + panelHeight > s.viewportHeight) top = s.viewportHeight - (panelTop + panelHeight);
  } else {
    top = -panelTop;
  }
  if (y < 0) top = -panelTop;
  return top;
}

std::optional<std::int32_t> FitWindowHeight(const FitRequest& r) {
  const bool fitted = std::abs(r.oldContentHeight - r.viewportHeight) < FitTolerance;
  if (!r.force && !fitted) return std::nullopt;
  std::int32_t h = r.listTop + r.newContentHeight + r.margin + r.frameHeight;
  if (r.screenBottom - r.windowTop < h) h = r.screenBottom - r.windowTop;
  // Clamped to the screen, the window still keeps at least its toolbar.
  return std::max(h, r.minHeight);
}

}  // namespace PanelList
