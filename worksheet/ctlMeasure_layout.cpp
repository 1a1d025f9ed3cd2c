// The measurement tool's layout: where its segments, grips, angle mark and labels go, which
// texts the labels show and which of them are visible.

#include <algorithm>
#include <cmath>

#include "core/modAPI_format.h"
#include "core/modAPI_layout.h"
#include "core/modAPI_state.h"
#include "core/modMain_labels.h"
#include "worksheet/ctlMeasure.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A label as the placement procedures see it. The tool sizes every label to its text, so the
// text's extent is the label's own size.
struct MeasuredLabel {
  ctlLabel& label;
  float Width() const { return label.Width(); }
  float Height() const { return label.Height(); }
  std::int32_t TextWidth() const { return static_cast<std::int32_t>(label.Width()); }
  std::int32_t TextHeight() const { return static_cast<std::int32_t>(label.Height()); }
  void setAlignment(std::int32_t a) { label.setAlignment(a); }
  void Move(float left, float top) { label.Move(left, top); }
};

}  // namespace

namespace MeasureValues {

std::int32_t LabelAnchorForLine(const modAPI::DoublePoint& centre, double slope,
                                const modAPI::DoublePoint& other) {
  const bool rising = slope >= 0;
  if (std::abs(slope) > 1) {  // steep: left or right of the midpoint
    if (centre.X >= other.X) return rising ? 8 : 7;
    return rising ? 6 : 5;
  }
  // flat: above or below the midpoint
  if (centre.Y >= other.Y) return rising ? 8 : 5;
  return rising ? 6 : 7;
}

std::int32_t LabelAnchorForAngle(double direction) {
  if (direction > modAPI::TwoPi) direction -= modAPI::TwoPi;
  if (direction >= 0 && direction <= modAPI::HalfPi) return 5;
  if (direction > modAPI::HalfPi && direction <= modAPI::Pi) return 8;
  if (direction > modAPI::Pi && direction <= modAPI::ThreeHalfPi) return 7;
  if (direction > modAPI::ThreeHalfPi && direction <= modAPI::TwoPi) return 6;
  return 0;
}

bool SegmentCrossesBox(const modAPI::DoubleLine& s, const modAPI::DoubleRect& box) {
  // Clips the segment's parameter range [0, 1] against the four edges.
  double t0 = 0, t1 = 1;
  const double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
  const auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;  // parallel to this edge: inside or outside as a whole
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    return t0 <= t1;
  };
  return clip(-dx, s.X1 - box.Left) && clip(dx, box.Right - s.X1) && clip(-dy, s.Y1 - box.Top) &&
         clip(dy, box.Bottom - s.Y1);
}

}  // namespace MeasureValues

platform::TextSize ctlMeasure::MeasureCaption(const ctlLabel& label) const {
  if (textMeasure_) return textMeasure_(label);
  return platform::TextSize{label.TextWidth(), label.TextHeight()};
}

void ctlMeasure::SetLabelCaption(ctlLabel& label, const QString& caption) {
  // Most layouts during a drag leave the texts as they were: measure only what changed.
  if (caption == label.Caption()) return;
  label.setCaption(caption);
  SizeLabelToCaption(label);
}

void ctlMeasure::SizeLabelToCaption(ctlLabel& label) {
  // Each label is exactly as large as its text with the halo, so that it covers nothing of
  // the segments beyond its own text.
  const platform::TextSize size = MeasureCaption(label);
  label.Move(label.Left(), label.Top(), static_cast<float>(size.Width),
             static_cast<float>(size.Height));
}

void ctlMeasure::PositionGrips() {
  const modAPI::DoublePoint ca = modAPI::PointOnLine(a_, 0.5);
  const modAPI::DoublePoint cb = modAPI::PointOnLine(b_, 0.5);
  const modAPI::DoublePoint j = JunctionPoint();

  modAPI::PlaceControl(shpEndGripA1_, {a_.X1, a_.Y1}, 0);
  modAPI::PlaceControl(shpEndGripA2_, j, 0);
  modAPI::SetLine(lineA_[0], a_.X1, a_.Y1, j.X, j.Y);
  modAPI::SetLineDot(lineA_[1], j);

  modAPI::PlaceControl(shpEndGripB1_, {b_.X1, b_.Y1}, 0);
  modAPI::PlaceControl(shpEndGripB2_, {b_.X2, b_.Y2}, 0);
  modAPI::SetLine(lineB_[0], b_.X1, b_.Y1, b_.X2, b_.Y2);
  modAPI::SetLineDot(lineB_[1], {b_.X2, b_.Y2});

  modAPI::PlaceControl(shpCenterGripA_, ca, 0);
  modAPI::PlaceControl(shpCenterGripB_, cb, 0);
  modAPI::PlaceControl(shpIntersectGrip_, j, 0);

  PositionAngleLabels(ca, cb);
  PositionLengthLabels(ca, cb);
  PositionHelpers(ca, cb);
}

void ctlMeasure::PlaceAngleLabel(ctlLabel& label, double direction) {
  const modAPI::DoublePoint j = JunctionPoint();
  const std::int32_t anchor = MeasureValues::LabelAnchorForAngle(direction);
  const auto pointAt = [&](double r) {
    return modAPI::DoublePoint{j.X - r * std::cos(direction), j.Y + r * std::sin(direction)};
  };
  const double w = label.Width(), h = label.Height();
  const auto covers = [&](double r) {
    double left = 0, top = 0;
    if (!modAPI::PlacedPosition(w, h, pointAt(r), anchor, false, left, top)) return false;
    // Where the label would come to lie, in the label's own single precision.
    const double l = static_cast<float>(left), t = static_cast<float>(top);
    const modAPI::DoubleRect box{l, t, l + w, t + h};
    return MeasureValues::SegmentCrossesBox(a_, box) || MeasureValues::SegmentCrossesBox(b_, box);
  };
  // On the angle mark's radius, unless the label would lie over a segment there (a narrow
  // angle): then further out along the bisector, at most until it is past both segments.
  double r = shpCircle_.Width() / 2;
  const double limit = std::max(modAPI::LineLength(a_), modAPI::LineLength(b_)) + std::hypot(w, h);
  constexpr double kStep = 2;
  constexpr int kMaxSteps = 4000;
  for (int i = 0; i < kMaxSteps && r < limit && covers(r); ++i) r += kStep;
  MeasuredLabel m{label};
  modMain::PlaceLabel(m, pointAt(r), anchor, false);
}

void ctlMeasure::PositionAngleLabels(const modAPI::DoublePoint& ca, const modAPI::DoublePoint& cb) {
  const QString number = QString::number(number_);
  const bool show = editMode_ && labelsAngleVisible_;
  const double toB = AngleAToB(), toA = AngleBToA();
  if (connected_) {
    SetLabelCaption(lblAngle1_, number + kCrLf + modAPI::FormatAngle(toA, angleMode_));
    SetLabelCaption(lblAngle2_, number + kCrLf + modAPI::FormatAngle(toB, angleMode_));
    modAPI::PlaceControl(shpCircle_, JunctionPoint(), 0);
    // Each label lies on the bisector of the angle it shows, reaching away from the junction.
    const double angA = modAPI::LineAngle(a_), angB = modAPI::LineAngle(b_);
    const double bis = (angA + angB) / 2;
    if (angB < angA) {
      PlaceAngleLabel(lblAngle1_, bis);
      PlaceAngleLabel(lblAngle2_, bis + modAPI::Pi);
    } else {
      PlaceAngleLabel(lblAngle2_, bis);
      PlaceAngleLabel(lblAngle1_, bis + modAPI::Pi);
    }
    // Only the smaller angle is labelled; of two straight angles, a to b.
    lblAngle1_.setVisible(show && toA < toB);
    lblAngle2_.setVisible(show && toA >= toB);
    shpCircle_.setVisible(show);
  } else {
    SetLabelCaption(lblAngle1_, number + kCrLf + modAPI::FormatAngle(toA, angleMode_) +
                                    QStringLiteral(" (") + modAPI::FormatAngle(toB, angleMode_) +
                                    QStringLiteral(")"));
    MeasuredLabel m{lblAngle1_};
    modMain::PlaceLabel(m, modAPI::Interpolate(cb, ca, 0.5), 0, false);
    lblAngle1_.setVisible(show);
    lblAngle2_.setVisible(false);
    shpCircle_.setVisible(false);
  }
}

void ctlMeasure::PositionLengthLabels(const modAPI::DoublePoint& ca, const modAPI::DoublePoint& cb) {
  const QString number = QString::number(number_);
  const double lengthA = PixelLengthA();
  // Segment a is the reference length of both labels.
  SetLabelCaption(lblLengthA_, number + QStringLiteral(" a = ") +
                                   modAPI::FormatLength(lengthA, LengthMode, LengthFactor,
                                                        LengthUnit, lengthA) +
                                   kCrLf + QStringLiteral("a:b = ") + modAPI::FormatRatio(RatioAToB()));
  SetLabelCaption(lblLengthB_, number + QStringLiteral(" b = ") +
                                   modAPI::FormatLength(PixelLengthB(), LengthMode, LengthFactor,
                                                        LengthUnit, lengthA) +
                                   kCrLf + QStringLiteral("b:a = ") + modAPI::FormatRatio(RatioBToA()));
  MeasuredLabel la{lblLengthA_};
  modMain::PlaceLabel(la, ca, MeasureValues::LabelAnchorForLine(ca, modAPI::LineSlope(a_), cb), true);
  MeasuredLabel lb{lblLengthB_};
  modMain::PlaceLabel(lb, cb, MeasureValues::LabelAnchorForLine(cb, modAPI::LineSlope(b_), ca), true);
  const bool show = labelsLengthVisible_ && editMode_;
  lblLengthA_.setVisible(show);
  lblLengthB_.setVisible(show);
}

void ctlMeasure::PositionHelpers(const modAPI::DoublePoint& ca, const modAPI::DoublePoint& cb) {
  if (capturedGrip_ == MeasureGrip::None) {
    lineHelper_.setVisible(false);
    return;
  }
  const platform::Shape& grip = GripShape(capturedGrip_);
  MeasuredLabel info{lblInfo_};
  modMain::PlaceLabelBeside(info, modAPI::RectCenter(modAPI::ControlRect(grip)), ScaleWidth(),
                            ScaleHeight());
  if (!modAPI::ShowReferenceLines) return;
  lineHelper_.setBorderColor(grip.FillColor());
  // From where the junction or midpoint is now back to where it was grabbed.
  const modAPI::DoublePoint* start = nullptr;
  const modAPI::DoublePoint j = JunctionPoint();
  if (capturedGrip_ == MeasureGrip::Intersect) start = &j;
  else if (capturedGrip_ == MeasureGrip::CenterA) start = &ca;
  else if (capturedGrip_ == MeasureGrip::CenterB) start = &cb;
  if (start) {
    lineHelper_.setX1(static_cast<float>(start->X));
    lineHelper_.setY1(static_cast<float>(start->Y));
  }
  lineHelper_.setVisible(true);
}
