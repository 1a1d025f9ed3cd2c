#pragma once
// Placing grips, lines and labels at a point with an anchor code, and hit tests on grips.
//
// Anchor codes name the point of the control that is put on the given point: 0 centre,
// 1 top centre, 2 bottom centre, 3 right middle, 4 left middle, 5 top-right, 6 bottom-right,
// 7 bottom-left, 8 top-left; any other code leaves the control where it is.

#include <cmath>
#include <cstdint>

#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "core/modAPI_geometry.h"

namespace platform {
class DeviceContext;
class Line;
class Shape;
}  // namespace platform

namespace modAPI {

// {Left, Top, Left + Width, Top + Height}: right and bottom exclusive.
DoubleRect ControlRect(const platform::Shape& shape);
// The same for any object with Left, Top, Width and Height (forms, labels, panels).
template <typename T>
DoubleRect FormRect(const T& object) {
  const double l = object.Left(), t = object.Top();
  return DoubleRect{l, t, l + object.Width(), t + object.Height()};
}

// Round grips (oval, circle) are tested as a circle of their width about their centre taken
// at whole pixels; other kinds as a half-open rectangle.
bool HitTestShape(const platform::Shape& shape, double x, double y);
bool HitTestShapeNear(const platform::Shape& shape, double x, double y, double margin);

// Whole-pixel placement of a grip.
void PlaceControl(platform::Shape& shape, const DoublePoint& point, std::int32_t anchor);

// The position PlaceObject gives an object of size w x h; false for an unknown anchor.
bool PlacedPosition(double w, double h, const DoublePoint& point, std::int32_t anchor,
                    bool withGap, double& left, double& top);
// Unrounded placement of any object with Width, Height and Move(Left, Top); with the gap,
// 6 pixels from the point at the edge anchors and the square root of 18 on both axes at the
// corners.
template <typename T>
void PlaceObject(T& object, const DoublePoint& point, std::int32_t anchor, bool withGap) {
  double left = 0, top = 0;
  if (PlacedPosition(object.Width(), object.Height(), point, anchor, withGap, left, top))
    object.Move(static_cast<float>(left), static_cast<float>(top));
}

void SetLine(platform::Line& line, double x1, double y1, double x2, double y2);
// A line one pixel long: a dot at the point.
void SetLineDot(platform::Line& line, const DoublePoint& point);
// A line with the context's pen, ends rounded half away from zero, last pixel left out.
void DrawLine(platform::DeviceContext& dc, const DoublePoint& p1, const DoublePoint& p2);

}  // namespace modAPI
