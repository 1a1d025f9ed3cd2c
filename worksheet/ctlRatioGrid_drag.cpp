// The stencil's drag steps: moving by the move grip, turning by a rotate grip, moving one side
// by a side grip and one corner along the diagonal by a corner grip, with their modifier keys,
// and the size read-out of the two resize drags.
//
// The resize drags work on the unturned rectangle: the pointer is turned back about the
// centre first. Moving a side moves the centre the stencil turns about, so a one-sided resize
// then shifts the rectangle until the fixed side lies where it was on the screen.

#include <cmath>

#include "core/MlStringModule.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "worksheet/ctlRatioGrid.h"

using modAPI::DoublePoint;
using modAPI::DoubleRect;
using modAPI::Pi;
using modAPI::TwoPi;

namespace {

// A resize keeps a side pair at least this far apart (23 pixels), half of it on each side
// of the centre when symmetric; a corner drag keeps the shorter half side at least Half.
constexpr double MinDifference = 22;
constexpr double Half = 11;

constexpr double Step16 = 0.39269908169872375;  // Pi / 8
constexpr double Step9Degrees = 0.1570796326794895;
constexpr double Step11_25Degrees = 0.19634954084936188;
constexpr double Step45Degrees = 0.7853981633974475;

const QString CrLf = QStringLiteral("\r\n");

// The rectangle shifted so that its centre, turned about the old centre, lies where the
// turned rectangle puts it: the side or corner that did not move stays put on the screen.
void KeepFixedSideInPlace(DoubleRect& r, const DoublePoint& oldCentre, double angle) {
  const DoublePoint c2 = modAPI::RectCenter(r);
  const DoublePoint q = modAPI::RotatePoint(oldCentre.X, oldCentre.Y, c2.X, c2.Y, angle);
  modAPI::OffsetLine(r, q.X - c2.X, q.Y - c2.Y);
}

double PixelRatioOf(const DoubleRect& r) {
  DoubleRect pixels = r;
  pixels.Right += 1;
  pixels.Bottom += 1;
  return modAPI::RectRatio(pixels, false);
}

}  // namespace

DoublePoint ctlRatioGrid::PointerGripPoint(float X, float Y) const {
  const double w = CapturedGrip_->Width(), h = CapturedGrip_->Height();
  return DoublePoint{X - GripOffsetX_ + w / 2, Y - GripOffsetY_ + h / 2};
}

void ctlRatioGrid::KeepIfUsable(const DoubleRect& bound) {
  // A step that would carry the stencil past the usable range leaves it where it was.
  if (IsUsableRect(bound)) RectBound_ = bound;
}

void ctlRatioGrid::DoMove(std::int16_t /*Button*/, std::int16_t Shift, float X, float Y) {
  const DoublePoint c = modAPI::RectCenter(RectBound_);
  const double halfW = vb::Int(CapturedGrip_->Width() / 2.0);
  const double halfH = vb::Int(CapturedGrip_->Height() / 2.0);
  DoublePoint t{X - GripOffsetX_ + halfW, Y - GripOffsetY_ + halfH};
  if (ToolDrag::HasShift(Shift)) {
    const DoublePoint p0{MouseDownX_ - GripOffsetX_ + halfW, MouseDownY_ - GripOffsetY_ + halfH};
    t = ToolDrag::SnapToSixteenDirections(p0, t);
    modAPI::RoundPoint(t, 0);
  }
  if (ToolDrag::HasCtrl(Shift)) t = ToolDrag::SnapPointToGrid(t);
  DoubleRect r = RectBound_;
  modAPI::OffsetLine(r, t.X - c.X, t.Y - c.Y);
  KeepIfUsable(r);
  SetInfoCaption(ToolDrag::PositionCaption(t));
  Change.Raise();
}

void ctlRatioGrid::DoRotate(std::int16_t /*Button*/, std::int16_t Shift, float X, float Y) {
  const std::int32_t i = GripOf(CapturedGrip_).Index;
  const DoubleRect& r = RectBound_;
  // The grabbed corner of the unturned rectangle, at whole pixels (halves to even).
  const double kx = vb::CLng(i == 0 || i == 1 ? r.Right : r.Left);
  const double ky = vb::CLng(i == 1 || i == 2 ? r.Bottom : r.Top);
  const DoublePoint c = modAPI::RectCenter(r);
  const double a0 = modAPI::Angle(c.X, c.Y, kx, ky);
  const DoublePoint g = PointerGripPoint(X, Y);
  const DoublePoint m = modAPI::RotatePoint(c.X, c.Y, g.X, g.Y, -a0);
  double angle = modAPI::Angle(c.X, c.Y, m.X, m.Y);

  // Ctrl before Shift before Alt.
  double step = 0;
  if (ToolDrag::HasCtrl(Shift))
    step = Step9Degrees;
  else if (ToolDrag::HasShift(Shift))
    step = Step11_25Degrees;
  else if ((Shift & ToolDrag::AltKey) != 0)
    step = Step45Degrees;
  if (step != 0) {
    angle = modAPI::RoundDecimals(angle / step, 0) * step;
    if (modAPI::EqualSignificant(angle, TwoPi, 3)) angle = 0;
  }
  if (IsUsableAngle(angle)) RotationAngle_ = angle;

  SetInfoCaption(vb::Format(RotationAngle_ * 180 / Pi, u"0.0") + QChar(0x00B0) + CrLf +
                 vb::Format(RotationAngle_, u"0.000") + QStringLiteral(" rad"));
  Change.Raise();
}

void ctlRatioGrid::ShowSizeInfo() {
  const double r = PixelRatio(false);
  bool inverted = false;
  const std::int32_t i = modAPI::FindSpecialRatio(r, inverted);
  const auto whole = [](double v) { return vb::Format(v, u"0"); };
  QString text = whole(modAPI::RoundDecimals(RectBound_.Right, 0) -
                       modAPI::RoundDecimals(RectBound_.Left, 0) + 1) +
                 QStringLiteral(" x ") +
                 whole(modAPI::RoundDecimals(RectBound_.Bottom, 0) -
                       modAPI::RoundDecimals(RectBound_.Top, 0) + 1) +
                 MlStringModule::MlString(324, QStringLiteral("  ratio = ")) +
                 modAPI::FormatRatio(r);
  if (i >= 0 && static_cast<std::size_t>(i) < modAPI::SpecialRatioValues.size() &&
      modAPI::EqualSignificant(PixelRatio(true),
                               modAPI::SpecialRatioValues[static_cast<std::size_t>(i)], 3))
    text += CrLf + modAPI::SpecialRatioName(i, inverted, QStringLiteral("  "), true);
  SetInfoCaption(text);
}

void ctlRatioGrid::DoResize(std::int16_t /*Button*/, std::int16_t Shift, float X, float Y) {
  const std::int32_t grip = GripOf(CapturedGrip_).Index;
  DoubleRect r = RectBound_;
  const DoublePoint c = modAPI::RectCenter(r);
  const DoublePoint g = PointerGripPoint(X, Y);
  const DoublePoint m = modAPI::RotatePoint(c.X, c.Y, g.X, g.Y, TwoPi - RotationAngle_);

  // The dragged side and the one opposite; `outward` is +1 where the dragged side has the
  // larger coordinate (right, bottom), so outward * (moving - fixed) is the pair's difference.
  const bool vertical = grip == 0 || grip == 2;  // top or bottom: the height changes
  double& moving = grip == 0 ? r.Top : grip == 1 ? r.Right : grip == 2 ? r.Bottom : r.Left;
  double& fixed = grip == 0 ? r.Bottom : grip == 1 ? r.Left : grip == 2 ? r.Top : r.Right;
  const double outward = grip == 1 || grip == 2 ? 1 : -1;
  const double pointer = vertical ? m.Y : m.X;
  const double centre = vertical ? c.Y : c.X;

  // Shift: where the dragged side goes for the special ratio nearest to the present ratio of
  // the dragged dimension to the other one, the other dimension staying; nowhere new when
  // that ratio is 0.
  const auto specialTarget = [&] {
    const double pw = r.Right - r.Left + 1, ph = r.Bottom - r.Top + 1;
    double a = 0;
    const double s =
        vertical ? modAPI::SnapToSpecialRatio(ph, pw, a) : modAPI::SnapToSpecialRatio(pw, ph, a);
    return a != 0 ? fixed + (moving - fixed) * s / a : moving;
  };

  if (!ToolDrag::HasCtrl(Shift)) {
    moving = pointer;
    if (outward * (pointer - fixed) < MinDifference) moving = fixed + outward * MinDifference;
    if (ToolDrag::HasShift(Shift)) moving = specialTarget();
    KeepFixedSideInPlace(r, c, RotationAngle_);
  } else {
    // Symmetric: both sides of the pair move by half the pointer's distance from the
    // dragged side, so the size changes by the whole distance about the unchanged centre.
    double d = (pointer - moving) / 2;
    moving += d;
    fixed -= d;
    if (outward * (moving - fixed) < MinDifference) {
      moving = centre + outward * Half;
      fixed = centre - outward * Half;
    }
    if (ToolDrag::HasShift(Shift)) {
      d = (specialTarget() - moving) / 2;
      moving += d;
      fixed -= d;
    }
  }
  KeepIfUsable(r);
  ShowSizeInfo();
  Change.Raise();
}

void ctlRatioGrid::DoResizeCorner(std::int16_t /*Button*/, std::int16_t Shift, float X, float Y) {
  const std::int32_t grip = GripOf(CapturedGrip_).Index;
  // The outer edges of the edge pixels: a corner of e is a corner of the drawn stencil.
  DoubleRect e{RectBound_.Left - 0.5, RectBound_.Top - 0.5, RectBound_.Right + 0.5,
               RectBound_.Bottom + 0.5};
  const DoublePoint c = modAPI::RectCenter(e);
  const DoublePoint g = PointerGripPoint(X, Y);
  DoublePoint m = modAPI::RotatePoint(c.X, c.Y, g.X, g.Y, TwoPi - RotationAngle_);
  const double ratio = PixelRatioOf(RectBound_);

  // The grabbed corner, and the pointer half a pixel out towards it.
  const bool right = grip == 0 || grip == 1;
  const bool bottom = grip == 1 || grip == 2;
  const DoublePoint k{right ? e.Right : e.Left, bottom ? e.Bottom : e.Top};
  m.X += right ? 0.5 : -0.5;
  m.Y += bottom ? 0.5 : -0.5;

  // The foot of the perpendicular from m on the diagonal through c and k.
  const double b = modAPI::Angle(c.X, c.Y, k.X, k.Y) - Pi / 2;
  const double d = modAPI::PointLineDistance(c.X, c.Y, k.X, k.Y, m.X, m.Y);
  DoublePoint p{m.X - std::cos(b) * d, m.Y + std::sin(b) * d};

  // The shorter half side stays at least Half from the centre.
  const double sx = right ? 1 : -1, sy = bottom ? 1 : -1;
  if (ratio > 1) {
    if (sy * (p.Y - c.Y) < Half) p = DoublePoint{c.X + sx * Half * ratio, c.Y + sy * Half};
  } else {
    if (sx * (p.X - c.X) < Half) p = DoublePoint{c.X + sx * Half, c.Y + sy * Half / ratio};
  }

  if (!ToolDrag::HasCtrl(Shift)) {
    (right ? e.Right : e.Left) = p.X;
    (bottom ? e.Bottom : e.Top) = p.Y;
    KeepFixedSideInPlace(e, c, RotationAngle_);
  } else {
    const DoublePoint o{2 * c.X - p.X, 2 * c.Y - p.Y};
    (right ? e.Right : e.Left) = p.X;
    (bottom ? e.Bottom : e.Top) = p.Y;
    (right ? e.Left : e.Right) = o.X;
    (bottom ? e.Top : e.Bottom) = o.Y;
  }
  KeepIfUsable(DoubleRect{e.Left + 0.5, e.Top + 0.5, e.Right - 0.5, e.Bottom - 0.5});
  ShowSizeInfo();
  Change.Raise();
}
