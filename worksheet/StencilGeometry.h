#pragma once
// Where a stencil lies on the screen: its unturned rectangle turned about its centre. The
// corners and the points its grips sit on are computed here, in one place, for the layout of
// the grips, their hit tests and anything else that must agree with them.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/modAPI_geometry.h"

// The turned corners: 0 from (Left, Top), 1 from (Right, Top), 2 from (Left, Bottom), 3 from
// (Right, Bottom).
using StencilCorners = std::array<modAPI::DoublePoint, 4>;
StencilCorners CalculateCorners(const modAPI::DoubleRect& rectBound, double rotationAngle);

enum class GripKind : std::uint8_t {
  Move,    // the centre
  Rotate,  // 0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left, on the diagonals
  Side,    // 0 top, 1 right, 2 bottom, 3 left, on the edge midpoints
  Corner,  // 0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left
};
inline constexpr std::int32_t GripsPerKind = 4;
inline constexpr std::size_t GripCount = 13;

// One grip: its kind and its index within the kind (0 for the move grip).
struct StencilGrip {
  GripKind Kind = GripKind::Move;
  std::int32_t Index = 0;
  friend bool operator==(const StencilGrip&, const StencilGrip&) = default;
};

// The point a grip is centred on. The rotate grips lie on the diagonals, (1 - cos(Pi/4)) / 2
// of their length in from the corners: on the circle through them when the stencil is square.
modAPI::DoublePoint GripPoint(const StencilCorners& corner, GripKind kind, std::int32_t index);

// Limits on values set from outside (files, panels): anything beyond them, or not finite, is
// refused, so no later arithmetic or whole-pixel conversion sees an absurd value.
inline constexpr double MaxStencilCoordinate = 1e6;
inline constexpr double MaxStencilAngle = 1e6;
bool IsUsableCoordinate(double value);
bool IsUsableAngle(double value);
bool IsUsableRect(const modAPI::DoubleRect& rect);
