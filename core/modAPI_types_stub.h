#pragma once
// Stand-ins for the shared geometry records and roundings, until the geometry module is in
// place; the layout, colour and ellipse procedures include only this header for them.
// FIXME: replace with the geometry and rounding headers once they exist, and drop this file.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace modAPI {

struct DoublePoint {
  double X = 0;
  double Y = 0;
};

struct DoubleRect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

// A line or an ellipse of the pattern catalogue: start and end, or centre and radii.
struct PatternItem {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
};

namespace stub {

inline constexpr double Pi = 3.14159265358979;

// Halves away from zero (the program's decimal rounding to 0 decimals).
inline double Round(double v) {
  const double s = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
  return std::trunc(v + s * 0.5);
}
// Rounds down.
inline double Int(double v) { return std::floor(v); }
// Conversion to a whole number: halves to even, clamped to the type's range.
inline std::int32_t CLng(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(v), lo, hi));
}
inline std::int16_t CInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

inline double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}
inline DoublePoint RectCenter(const DoubleRect& r) {
  return DoublePoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}
inline bool PointInRect(const DoubleRect& r, double x, double y) {
  return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}
// Turns P about C counter-clockwise on the screen by `angle` radians.
inline DoublePoint RotatePoint(double cx, double cy, double px, double py, double angle) {
  const double a = -angle, dx = px - cx, dy = py - cy;
  return DoublePoint{cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)};
}

}  // namespace stub
}  // namespace modAPI
