#include "core/modAPI_geometry.h"

#include <cmath>

namespace modAPI {

namespace {
double Sign(double value) {
  return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
}
}  // namespace

DoublePoint MakePoint(double x, double y) {
  return DoublePoint{x, y};
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double Angle(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y1 - y2;
  if (dx == 0) {
    if (dy > 0) return HalfPi;
    if (dy < 0) return ThreeHalfPi;
    return 0;
  }
  const double a = std::atan(dy / dx);
  if (dx < 0) return a + Pi;
  if (dy < 0) return a + TwoPi;
  return a;
}

double AcuteAngle(double x1, double y1, double x2, double y2) {
  const double ax = std::fabs(x2 - x1);
  const double ay = std::fabs(y1 - y2);
  if (ax == 0) return ay == 0 ? 0 : HalfPi;
  return std::atan(ay / ax);
}

double Slope(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y1 - y2;
  if (dx != 0) return dy / dx;
  return dy >= 0 ? Infinite : -Infinite;
}

bool IsInfinite(double value) {
  return value <= -Infinite || value >= Infinite;
}

double SafeDivide(double a, double b) {
  if (b == 0) return Sign(a) * Infinite;
  return a / b;
}

double LineLength(const DoubleLine& line) {
  return Distance(line.X1, line.Y1, line.X2, line.Y2);
}
double LineAngle(const DoubleLine& line) {
  return Angle(line.X1, line.Y1, line.X2, line.Y2);
}
double LineAcuteAngle(const DoubleLine& line) {
  return AcuteAngle(line.X1, line.Y1, line.X2, line.Y2);
}
double LineSlope(const DoubleLine& line) {
  return Slope(line.X1, line.Y1, line.X2, line.Y2);
}

double PointLineDistance(double x1, double y1, double x2, double y2, double px, double py) {
  const double d = Angle(x1, y1, x2, y2) - Angle(x1, y1, px, py);
  return Distance(x1, y1, px, py) * std::cos(HalfPi - d);
}

DoublePoint RotatePoint(double cx, double cy, double px, double py, double angle) {
  const double a = -angle;
  const double dx = px - cx;
  const double dy = py - cy;
  const double c = std::cos(a);
  const double s = std::sin(a);
  return DoublePoint{cx + dx * c - dy * s, cy + dx * s + dy * c};
}

void RotateLine(DoubleLine& line, double angle) {
  const DoublePoint m = PointOnLine(line, 0.5);
  const DoublePoint p1 = RotatePoint(m.X, m.Y, line.X1, line.Y1, angle);
  const DoublePoint p2 = RotatePoint(m.X, m.Y, line.X2, line.Y2, angle);
  line = DoubleLine{p1.X, p1.Y, p2.X, p2.Y};
}

void OffsetLine(DoubleLine& line, double dx, double dy) {
  line.X1 += dx;
  line.Y1 += dy;
  line.X2 += dx;
  line.Y2 += dy;
}

void OffsetLine(DoubleRect& rect, double dx, double dy) {
  rect.Left += dx;
  rect.Top += dy;
  rect.Right += dx;
  rect.Bottom += dy;
}

bool PointInRect(const DoubleRect& rect, double x, double y) {
  return rect.Left <= x && x < rect.Right && rect.Top <= y && y < rect.Bottom;
}

DoublePoint RectCenter(const DoubleRect& rect) {
  return DoublePoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

double RectWidth(const DoubleRect& rect) {
  return std::fabs(rect.Right - rect.Left);
}
double RectHeight(const DoubleRect& rect) {
  return std::fabs(rect.Bottom - rect.Top);
}

double RectRatio(const DoubleRect& rect, bool atMostOne) {
  const double h = rect.Bottom - rect.Top;
  if (h == 0) return atMostOne ? 0 : Infinite;
  double r = std::fabs((rect.Right - rect.Left) / h);
  if (atMostOne && r > 1) r = 1 / r;
  return r;
}

void CenterRect(DoubleRect& rect, const DoublePoint& center) {
  const double w = rect.Right - rect.Left;
  const double h = rect.Bottom - rect.Top;
  rect.Left = center.X - w / 2;
  rect.Right = center.X + w / 2;
  rect.Top = center.Y - h / 2;
  rect.Bottom = center.Y + h / 2;
}

DoublePoint Interpolate(const DoublePoint& p1, const DoublePoint& p2, double t) {
  return DoublePoint{(p2.X - p1.X) * t + p1.X, (p2.Y - p1.Y) * t + p1.Y};
}

DoublePoint PointOnLine(const DoubleLine& line, double t) {
  return DoublePoint{(line.X2 - line.X1) * t + line.X1, (line.Y2 - line.Y1) * t + line.Y1};
}

bool RectEquals(const DoubleRect& a, const DoubleRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

bool LineEquals(const DoubleLine& a, const DoubleLine& b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}

}  // namespace modAPI
