#include "worksheet/StencilGeometry.h"

#include <cmath>

using modAPI::DoublePoint;
using modAPI::Interpolate;

StencilCorners CalculateCorners(const modAPI::DoubleRect& r, double angle) {
  const DoublePoint c = modAPI::RectCenter(r);
  return StencilCorners{
      modAPI::RotatePoint(c.X, c.Y, r.Left, r.Top, angle),
      modAPI::RotatePoint(c.X, c.Y, r.Right, r.Top, angle),
      modAPI::RotatePoint(c.X, c.Y, r.Left, r.Bottom, angle),
      modAPI::RotatePoint(c.X, c.Y, r.Right, r.Bottom, angle),
  };
}

DoublePoint GripPoint(const StencilCorners& k, GripKind kind, std::int32_t index) {
  static const double inset = (1 - std::cos(modAPI::Pi / 4)) / 2;
  const std::size_t i = static_cast<std::size_t>(index & 3);
  switch (kind) {
    case GripKind::Move:
      return Interpolate(k[0], k[3], 0.5);
    case GripKind::Rotate: {
      // From the corner named, in along its diagonal.
      static constexpr std::size_t from[4] = {1, 3, 2, 0};
      static constexpr std::size_t to[4] = {2, 0, 1, 3};
      return Interpolate(k[from[i]], k[to[i]], inset);
    }
    case GripKind::Side: {
      static constexpr std::size_t a[4] = {0, 1, 2, 2};
      static constexpr std::size_t b[4] = {1, 3, 3, 0};
      return Interpolate(k[a[i]], k[b[i]], 0.5);
    }
    case GripKind::Corner: {
      static constexpr std::size_t at[4] = {1, 3, 2, 0};
      return k[at[i]];
    }
  }
  return k[0];
}

bool IsUsableCoordinate(double v) {
  return std::isfinite(v) && std::fabs(v) <= MaxStencilCoordinate;
}

bool IsUsableAngle(double v) {
  return std::isfinite(v) && std::fabs(v) <= MaxStencilAngle;
}

bool IsUsableRect(const modAPI::DoubleRect& r) {
  return IsUsableCoordinate(r.Left) && IsUsableCoordinate(r.Top) &&
         IsUsableCoordinate(r.Right) && IsUsableCoordinate(r.Bottom);
}
