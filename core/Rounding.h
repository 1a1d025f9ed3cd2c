#pragma once
// The conversions from floating point to whole numbers. The program uses three roundings and
// never mixes them up, since stored files and read-outs depend on which one applies:
//   - halves away from zero: modAPI::RoundDecimals (modAPI_format.h);
//   - halves to the even neighbour: every conversion to a whole-number type, CLng and CInt
//     (2.5 -> 2, 3.5 -> 4, -2.5 -> -2);
//   - down: Int (floor; -0.5 -> -1), and towards zero: Fix.
// Never write a bare static_cast from a floating-point value to an integer: out of range it is
// undefined behaviour. These helpers clamp to the target type instead (a value of 1E400 read
// from a file becomes the type's maximum), and NaN converts to 0.

#include <cmath>
#include <cstdint>
#include <limits>

namespace vb {

namespace detail {

// Rounds half to even without relying on the floating-point rounding mode, then clamps.
template <typename T>
T RoundHalfEvenClamped(double value) {
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
  if (std::isnan(value)) return 0;
  if (value <= lo) return std::numeric_limits<T>::min();
  if (value >= hi) return std::numeric_limits<T>::max();
  double whole = std::floor(value);
  const double fraction = value - whole;  // exact: |value| is far below 2^52 here
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(whole);
}

}  // namespace detail

// Long conversion: halves to even, clamped to [-2147483648, 2147483647], NaN -> 0.
inline std::int32_t CLng(double value) {
  return detail::RoundHalfEvenClamped<std::int32_t>(value);
}

// Integer conversion: halves to even, clamped to [-32768, 32767], NaN -> 0.
inline std::int16_t CInt(double value) {
  return detail::RoundHalfEvenClamped<std::int16_t>(value);
}

// The largest whole number not above the value: Int(-2.5) = -3.
inline double Int(double value) {
  return std::floor(value);
}

// The value with its fraction cut off, towards zero: Fix(-2.5) = -2.
inline double Fix(double value) {
  return std::trunc(value);
}

// Single conversion: clamped to the largest finite Single instead of overflowing; NaN stays NaN.
inline float CSng(double value) {
  constexpr double hi = static_cast<double>(std::numeric_limits<float>::max());
  if (value >= hi) return std::numeric_limits<float>::max();
  if (value <= -hi) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

}  // namespace vb
