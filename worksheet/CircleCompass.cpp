#include "worksheet/CircleCompass.h"

#include <cmath>

#include "core/Rounding.h"
#include "core/modAPI_colors.h"
#include "core/modAPI_format.h"
#include "core/modAPI_state.h"

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}

CircleCompass::Box CircleBox(std::int32_t cx, std::int32_t cy, std::int32_t radius) {
  return {cx - radius, cy - radius, 2 * radius + 1};
}

// Radii stay far below anything that could overflow: the pointer lies on a screen.
std::int32_t RoundRadius(double value) {
  return vb::CLng(modAPI::RoundDecimals(value, 0));
}

}  // namespace

CompassColors CompassColorsFor(std::uint32_t backColor) {
  const std::uint32_t dark = Rgb(0, 127, 0);
  const std::uint32_t bright = Rgb(0, 255, 0);
  if (modAPI::Luminance(static_cast<std::int32_t>(backColor)) > 0.5f) return {dark, bright};
  return {bright, dark};
}

void CircleCompass::Press(std::int16_t button, float x, float y, bool enabled,
                          std::uint32_t backColor) {
  if (button != 1) {
    view_.visible = false;
    return;
  }
  if (!enabled) return;
  centerX_ = vb::CLng(x);
  centerY_ = vb::CLng(y);
  // The centre square sits on the press point as given, before rounding.
  view_.centre = Box{vb::CLng(x - 1), vb::CLng(y - 1), 3};
  view_.colors = CompassColorsFor(backColor);
}

void CircleCompass::Drag(std::int16_t button, float x, float y, bool enabled) {
  if (button != 1) {
    view_.visible = false;
    return;
  }
  if (!enabled) return;
  const double dx = static_cast<double>(x) - centerX_;
  const double dy = static_cast<double>(y) - centerY_;
  const double d = std::sqrt(dx * dx + dy * dy);
  std::int32_t r1 = RoundRadius(d);
  if (r1 < kMinRadius) r1 = kMinRadius;
  if (!view_.visible && r1 > kShowAbove) view_.visible = true;
  view_.outer = CircleBox(centerX_, centerY_, r1);
  const double ratio = modAPI::SectionRatio;
  std::int32_t r2 = RoundRadius(ratio * d);
  if (r2 < ratio * kMinRadius) r2 = RoundRadius(ratio * kMinRadius);
  view_.inner = CircleBox(centerX_, centerY_, r2);
}
