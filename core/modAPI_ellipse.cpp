#include "core/modAPI_ellipse.h"

#include "platform/DeviceContext.h"

namespace modAPI {

std::array<platform::POINTAPI, 13> RotatedEllipsePoints(const PatternItem& e, double sx,
                                                        double sy, double ox, double oy,
                                                        double pre, double rot) {
  const double cx = e.X1, cy = e.Y1, rx = e.X2, ry = e.Y2, k = EllipseBezierFactor;
  const std::array<DoublePoint, 13> unit{{
      {cx, cy - ry},
      {cx + k * rx, cy - ry},
      {cx + rx, cy - k * ry},
      {cx + rx, cy},
      {cx + rx, cy + k * ry},
      {cx + k * rx, cy + ry},
      {cx, cy + ry},
      {cx - k * rx, cy + ry},
      {cx - rx, cy + k * ry},
      {cx - rx, cy},
      {cx - rx, cy - k * ry},
      {cx - k * rx, cy - ry},
      {cx, cy - ry},
  }};
  const double mx = ox + sx * 0.5, my = oy + sy * 0.5;  // centre of the mapped unit square
  std::array<platform::POINTAPI, 13> out{};
  for (std::size_t i = 0; i < unit.size(); ++i) {
    DoublePoint p = RotatePoint(0.5, 0.5, unit[i].X, unit[i].Y, pre);
    p = DoublePoint{p.X * sx + ox, p.Y * sy + oy};
    p = RotatePoint(mx, my, p.X, p.Y, rot);
    out[i] = platform::POINTAPI{vb::CLng(p.X), vb::CLng(p.Y)};
  }
  return out;
}

void DrawRotatedEllipse(platform::DeviceContext& dc, const PatternItem& e, double sx, double sy,
                        double ox, double oy, double pre, double rot) {
  const auto points = RotatedEllipsePoints(e, sx, sy, ox, oy, pre, rot);
  dc.PolyBezier(points);
}

}  // namespace modAPI
