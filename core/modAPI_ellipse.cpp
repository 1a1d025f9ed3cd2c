#include "core/modAPI_ellipse.h"

#include <cmath>

#include "platform/DeviceContext.h"

namespace modAPI {

EllipseTurns MakeEllipseTurns(double pre, double rot) {
  return EllipseTurns{std::cos(-pre), std::sin(-pre), std::cos(-rot), std::sin(-rot)};
}

std::array<platform::POINTAPI, 13> RotatedEllipsePoints(const PatternItem& e, double sx,
                                                        double sy, double ox, double oy,
                                                        double pre, double rot) {
  return RotatedEllipsePoints(e, sx, sy, ox, oy, MakeEllipseTurns(pre, rot));
}

std::array<platform::POINTAPI, 13> RotatedEllipsePoints(const PatternItem& e, double sx,
                                                        double sy, double ox, double oy,
                                                        const EllipseTurns& turns) {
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
  // RotatePoint's arithmetic with each angle's cosine and sine taken once for all 13 points.
  const double preC = turns.preC, preS = turns.preS, rotC = turns.rotC, rotS = turns.rotS;
  std::array<platform::POINTAPI, 13> out{};
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const double ux = unit[i].X - 0.5, uy = unit[i].Y - 0.5;
    DoublePoint p{0.5 + ux * preC - uy * preS, 0.5 + ux * preS + uy * preC};
    p = DoublePoint{p.X * sx + ox, p.Y * sy + oy};
    const double dx = p.X - mx, dy = p.Y - my;
    p = DoublePoint{mx + dx * rotC - dy * rotS, my + dx * rotS + dy * rotC};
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
