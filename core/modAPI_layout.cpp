#include "core/modAPI_layout.h"

#include <limits>

#include "platform/DeviceContext.h"
#include "platform/Windowless.h"

namespace modAPI {
namespace {

using vb::Int;
// Halves away from zero, to whole pixels.
double Round(double v) { return RoundDecimals(v, 0); }

// Two pixels of gap along the diagonal: 6 pixels from the point at 45 degrees.
const double kCornerGap = std::sqrt(18.0);
constexpr double kEdgeGap = 6.0;

std::int32_t Whole(double v) {
  // Round already took the value to a whole number; only the range is left to guard.
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::isnan(v) ? 0.0 : v, lo, hi));
}

}  // namespace

DoubleRect ControlRect(const platform::Shape& shape) {
  const double l = shape.Left(), t = shape.Top();
  return DoubleRect{l, t, l + shape.Width(), t + shape.Height()};
}

bool HitTestShape(const platform::Shape& shape, double x, double y) {
  const DoubleRect rc = ControlRect(shape);
  if (shape.IsRound()) {
    const DoublePoint c = RectCenter(rc);
    const float d = static_cast<float>(Distance(x, y, Int(c.X), Int(c.Y)));
    return shape.Width() / 2 > d;
  }
  return PointInRect(rc, x, y);
}

bool HitTestShapeNear(const platform::Shape& shape, double x, double y, double margin) {
  DoubleRect rc = ControlRect(shape);
  rc.Left -= margin;
  rc.Top -= margin;
  rc.Right += margin;
  rc.Bottom += margin;
  if (shape.IsRound()) {
    const DoublePoint c = RectCenter(rc);
    const double d = Distance(x, y, Int(c.X), Int(c.Y));
    return (rc.Right - rc.Left) / 2 > d;
  }
  return PointInRect(rc, x, y);
}

void PlaceControl(platform::Shape& shape, const DoublePoint& point, std::int32_t anchor) {
  const double x = point.X, y = point.Y;
  const double w = shape.Width(), h = shape.Height();
  const float w2 = shape.Width() / 2, h2 = shape.Height() / 2;  // single-precision halves
  double left = 0, top = 0;
  switch (anchor) {
    case 0: left = Round(x - Int(w2)); top = Round(y - Int(h2)); break;
    case 1: left = Int(x - w2); top = Int(y); break;
    case 2: left = Int(x - w2); top = Int(y - h + 1); break;
    case 3: left = Int(x - w + 1); top = Int(y - h2); break;
    case 4: left = Int(x); top = Int(y - h2); break;
    case 5: left = Int(x - w + 1); top = Int(y); break;
    case 6: left = Int(x - w + 1); top = Int(y - h + 1); break;
    case 7: left = Int(x); top = Int(y - h + 1); break;
    case 8: left = Int(x); top = Int(y); break;
    default: return;
  }
  shape.Move(static_cast<float>(left), static_cast<float>(top));
}

bool PlacedPosition(double w, double h, const DoublePoint& point, std::int32_t anchor,
                    bool withGap, double& left, double& top) {
  const double x = point.X, y = point.Y;
  const double g = withGap ? kEdgeGap : 0.0, c = withGap ? kCornerGap : 0.0;
  const double w2 = Int(static_cast<float>(w) / 2), h2 = Int(static_cast<float>(h) / 2);
  switch (anchor) {
    case 0: left = x - w2; top = y - h2; break;
    case 1: left = x - w2; top = y + g; break;
    case 2: left = x - w2; top = y - h + 1 - g; break;
    case 3: left = x - w + 1 - g; top = y - h2; break;
    case 4: left = x + g; top = y - h2; break;
    case 5: left = x - w + 1 - c; top = y + c; break;
    case 6: left = x - w + 1 - c; top = y - h + 1 - c; break;
    case 7: left = x + c; top = y - h + 1 - c; break;
    case 8: left = x + c; top = y + c; break;
    default: return false;
  }
  return true;
}

void SetLine(platform::Line& line, double x1, double y1, double x2, double y2) {
  line.setX1(static_cast<float>(Round(x1)));
  line.setY1(static_cast<float>(Round(y1)));
  line.setX2(static_cast<float>(Round(x2)));
  line.setY2(static_cast<float>(Round(y2)));
}

void SetLineDot(platform::Line& line, const DoublePoint& p) {
  line.setX1(static_cast<float>(Round(p.X)));
  line.setX2(static_cast<float>(Round(p.X + 1)));
  line.setY1(static_cast<float>(Round(p.Y)));
  line.setY2(static_cast<float>(Round(p.Y)));
}

void DrawLine(platform::DeviceContext& dc, const DoublePoint& p1, const DoublePoint& p2) {
  dc.MoveTo(Whole(Round(p1.X)), Whole(Round(p1.Y)));
  dc.LineTo(Whole(Round(p2.X)), Whole(Round(p2.Y)));
}

}  // namespace modAPI
