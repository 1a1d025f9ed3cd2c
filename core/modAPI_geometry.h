#pragma once
// Geometry of the program, in pixels with double precision: points, segments and rectangles,
// and the operations that measure, rotate, move and compare them.
//
// Screen conventions: x grows to the right and y downwards. Angles are radians measured
// counter-clockwise as seen on the screen (the y difference is taken as y1 - y2, so straight up
// is Pi/2) and directions lie in [0, 2Pi). An infinite slope or ratio is the value 1E308
// (negative: -1E308); a value of that magnitude or more counts as infinite.
//
// Rectangle edges belong to whoever made the rectangle: a stencil's bounding rectangle has
// inclusive edges, a control's extent exclusive right and bottom edges. Nothing here adds or
// takes away the pixel of an inclusive edge; PointInRect treats every rectangle as half-open.

namespace modAPI {

struct DoublePoint {
  double X = 0;
  double Y = 0;
  friend bool operator==(const DoublePoint&, const DoublePoint&) = default;
};

struct DoubleLine {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
  friend bool operator==(const DoubleLine&, const DoubleLine&) = default;
};

struct DoubleRect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  friend bool operator==(const DoubleRect&, const DoubleRect&) = default;
};

// Pi to 15 significant digits as the program has always written it, not the full-precision
// value: stored angles and the patterns built from it depend on these exact digits.
inline constexpr double Pi = 3.14159265358979;
inline constexpr double TwoPi = 2 * Pi;
inline constexpr double HalfPi = Pi / 2;
inline constexpr double ThreeHalfPi = 3 * Pi / 2;
inline constexpr double Infinite = 1E308;

DoublePoint MakePoint(double x, double y);

double Distance(double x1, double y1, double x2, double y2);
// Direction from point 1 to point 2 in [0, 2Pi); two equal points have direction 0.
double Angle(double x1, double y1, double x2, double y2);
// Angle between the segment and the horizontal, in [0, Pi/2].
double AcuteAngle(double x1, double y1, double x2, double y2);
// Screen slope (y1 - y2) / (x2 - x1); a vertical segment gives +1E308 upwards (and for two
// equal points) and -1E308 downwards.
double Slope(double x1, double y1, double x2, double y2);
bool IsInfinite(double value);
// a / b; for b = 0 the sign of a times 1E308 (0 / 0 gives 0).
double SafeDivide(double a, double b);

double LineLength(const DoubleLine& line);
double LineAngle(const DoubleLine& line);
double LineAcuteAngle(const DoubleLine& line);
double LineSlope(const DoubleLine& line);

// Signed distance of P from the line through P1 and P2: positive on the right of the
// direction P1 -> P2 as seen on the screen (the clockwise side), negative on the left.
double PointLineDistance(double x1, double y1, double x2, double y2, double px, double py);
// P turned about C by angle, counter-clockwise on the screen.
DoublePoint RotatePoint(double cx, double cy, double px, double py, double angle);
// Turns the segment about its midpoint.
void RotateLine(DoubleLine& line, double angle);
void OffsetLine(DoubleLine& line, double dx, double dy);
void OffsetLine(DoubleRect& rect, double dx, double dy);

// Half-open: Left <= x < Right and Top <= y < Bottom.
bool PointInRect(const DoubleRect& rect, double x, double y);
DoublePoint RectCenter(const DoubleRect& rect);
double RectWidth(const DoubleRect& rect);
double RectHeight(const DoubleRect& rect);
// |width / height|; with atMostOne a ratio above 1 is inverted. A zero height gives 1E308,
// or 0 with atMostOne.
double RectRatio(const DoubleRect& rect, bool atMostOne);
// Moves the rectangle so that its centre is `center`, keeping its signed width and height.
void CenterRect(DoubleRect& rect, const DoublePoint& center);

// (p2 - p1) * t + p1 per coordinate; t is not limited to [0, 1].
DoublePoint Interpolate(const DoublePoint& p1, const DoublePoint& p2, double t);
DoublePoint PointOnLine(const DoubleLine& line, double t);

// Exact comparisons, no tolerance: undo snapshots use them to tell whether anything changed.
bool RectEquals(const DoubleRect& a, const DoubleRect& b);
bool LineEquals(const DoubleLine& a, const DoubleLine& b);

}  // namespace modAPI
