#include "worksheet/ToolDrag.h"

#include <cmath>

#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "core/modAPI_layout.h"
#include "core/modAPI_state.h"
#include "platform/Input.h"
#include "platform/Windowless.h"

namespace ToolDrag {

bool IsGripSmall(const platform::Shape& grip) { return grip.Width() <= GripSmallLimit; }

bool IsGripBelowLimit(const platform::Shape& grip) { return grip.Width() < GripSmallLimit; }

double GripHitMargin(const platform::Shape& grip) {
  return IsGripSmall(grip) ? GripRestMargin : 0.0;
}

void GrowGrip(platform::Shape& grip) {
  grip.Move(grip.Left() - GripGrowth, grip.Top() - GripGrowth, grip.Width() + 2 * GripGrowth,
            grip.Height() + 2 * GripGrowth);
}

void ShrinkGrip(platform::Shape& grip) {
  grip.Move(grip.Left() + GripGrowth, grip.Top() + GripGrowth, grip.Width() - 2 * GripGrowth,
            grip.Height() - 2 * GripGrowth);
}

std::ptrdiff_t NearestGrip(std::span<platform::Shape* const> grips, double x, double y) {
  std::ptrdiff_t nearest = -1;
  double best = 9999;
  for (std::size_t i = 0; i < grips.size(); ++i) {
    const platform::Shape& grip = *grips[i];
    if (!modAPI::HitTestShapeNear(grip, x, y, GripHitMargin(grip))) continue;
    const modAPI::DoublePoint c = modAPI::RectCenter(modAPI::ControlRect(grip));
    const double d = modAPI::Distance(x, y, c.X, c.Y);
    if (d < best) {
      best = d;
      nearest = static_cast<std::ptrdiff_t>(i);
    }
  }
  return nearest;
}

bool MouseCaptured() { return static_cast<bool>(platform::GetCapture()); }

modAPI::DoublePoint SnapToSixteenDirections(const modAPI::DoublePoint& origin,
                                            const modAPI::DoublePoint& p) {
  constexpr double step = modAPI::Pi / 8;
  const double d = modAPI::Distance(origin.X, origin.Y, p.X, p.Y);
  double a = modAPI::Angle(origin.X, origin.Y, p.X, p.Y);
  a = modAPI::RoundDecimals(a / step, 0) * step;
  if (modAPI::EqualSignificant(a, modAPI::TwoPi, 3)) a = 0;
  return modAPI::DoublePoint{origin.X + std::cos(a) * d, origin.Y - std::sin(a) * d};
}

modAPI::DoublePoint SnapPointToGrid(modAPI::DoublePoint p) {
  modAPI::SnapToGrid(p.X, p.Y);
  return p;
}

QString PositionCaption(const modAPI::DoublePoint& p) {
  // + 0.0 turns a negative zero into 0, so a point just left of the origin never shows "-0".
  const auto whole = [](double v) { return QString::number(vb::Int(v) + 0.0, 'f', 0); };
  return QStringLiteral("X = ") + whole(p.X) + QStringLiteral("  Y = ") + whole(p.Y);
}

}  // namespace ToolDrag
