// The measurement tool's grips and mouse: hover, press, the three kinds of drag with their
// modifier keys, snapping onto other tools' end points, and the release.
//
// Every drag step is computed afresh from the segments at the press and the press point, so
// modifier keys may come and go during a drag and the result follows only from where the
// drag began and where the mouse is now.

#include <cmath>

#include "core/modAPI_format.h"
#include "core/modAPI_layout.h"
#include "core/modAPI_state.h"
#include "worksheet/MeasureHost.h"
#include "worksheet/ToolDrag.h"
#include "worksheet/ctlMeasure.h"

namespace {

const QString kGripTag = QStringLiteral("grip");

bool IsEndGrip(MeasureGrip g) {
  return g == MeasureGrip::EndA1 || g == MeasureGrip::EndA2 || g == MeasureGrip::EndB1 ||
         g == MeasureGrip::EndB2;
}
bool OnSegmentA(MeasureGrip g) {
  return g == MeasureGrip::CenterA || g == MeasureGrip::EndA1 || g == MeasureGrip::EndA2;
}
bool IsFirstPoint(MeasureGrip g) { return g == MeasureGrip::EndA1 || g == MeasureGrip::EndB1; }

modAPI::DoublePoint FirstPoint(const modAPI::DoubleLine& l) { return {l.X1, l.Y1}; }
modAPI::DoublePoint SecondPoint(const modAPI::DoubleLine& l) { return {l.X2, l.Y2}; }

// Keeps Best as the candidate nearest to Target so far.
void TakeNearestPoint(double X, double Y, const modAPI::DoublePoint& Target,
                      modAPI::DoublePoint& Best, double& BestDistance) {
  const double d = modAPI::Distance(X, Y, Target.X, Target.Y);
  if (d < BestDistance) {
    BestDistance = d;
    Best = modAPI::DoublePoint{X, Y};
  }
}

}  // namespace

// --- hit test and hover ---

bool ctlMeasure::HitTest(float x, float y) const {
  for (const platform::Shape* g : grips_)
    if (g->Tag() == kGripTag && modAPI::HitTestShape(*g, x, y)) return true;
  return false;
}

void ctlMeasure::GlobalMouseMove(std::int16_t /*Button*/, std::int16_t /*Shift*/, float X,
                                 float Y, ToolEventSource Source) {
  MeasureGrip none = MeasureGrip::None;
  HitTestGrips(X - ScaleLeft(), Y - ScaleTop(), ToolDrag::GripHitMode::Hover, Source, none);
}

void ctlMeasure::BringGripToFront(MeasureGrip grip) {
  if (grip == MeasureGrip::Intersect) {
    GripShape(grip).ZOrder(platform::vbBringToFront);
    return;
  }
  const bool a = OnSegmentA(grip);
  const std::array<MeasureGrip, 3> own =
      a ? std::array{MeasureGrip::CenterA, MeasureGrip::EndA1, MeasureGrip::EndA2}
        : std::array{MeasureGrip::CenterB, MeasureGrip::EndB1, MeasureGrip::EndB2};
  // The other grips of the segment first, then the grip, then the segment over them all.
  for (MeasureGrip g : own)
    if (g != grip) GripShape(g).ZOrder(platform::vbBringToFront);
  GripShape(grip).ZOrder(platform::vbBringToFront);
  for (platform::Line& l : a ? lineA_ : lineB_) l.ZOrder(platform::vbBringToFront);
}

void ctlMeasure::HitTestGrips(float X, float Y, ToolDrag::GripHitMode Mode,
                              ToolEventSource Source, MeasureGrip& Grip) {
  Grip = MeasureGrip::None;
  std::ptrdiff_t nearest = -1;
  if (capturedGrip_ == MeasureGrip::None) {
    // Hovering over another tool finds nothing here, so this tool's grips shrink back.
    if (Source == this || (host_ && Source == host_->WorksheetSource())) {
      std::vector<platform::Shape*> candidates;
      std::vector<std::size_t> index;
      for (std::size_t i = 0; i < grips_.size(); ++i)
        if (grips_[i]->Tag() == kGripTag) {
          candidates.push_back(grips_[i]);
          index.push_back(i);
        }
      const std::ptrdiff_t found = ToolDrag::NearestGrip(candidates, X, Y);
      if (found >= 0) nearest = static_cast<std::ptrdiff_t>(index[static_cast<std::size_t>(found)]);
    }
    if (nearest >= 0 && Mode != ToolDrag::GripHitMode::Press && ToolDrag::MouseCaptured()) nearest = -1;
  } else {
    nearest = static_cast<std::ptrdiff_t>(capturedGrip_);
  }

  for (std::size_t i = 0; i < grips_.size(); ++i) {
    platform::Shape& g = *grips_[i];
    if (g.Tag() != kGripTag) continue;
    const auto id = static_cast<MeasureGrip>(i);
    if (static_cast<std::ptrdiff_t>(i) == nearest) {
      if (ToolDrag::IsGripSmall(g)) {
        ToolDrag::GrowGrip(g);
        BringGripToFront(id);
      }
      if (Mode == ToolDrag::GripHitMode::Press) {
        g.setBorderWidth(3);
        Grip = id;
        lblInfo_.ZOrder(platform::vbBringToFront);
      } else if (Mode == ToolDrag::GripHitMode::Release) {
        g.setBorderWidth(1);
      }
    } else {
      if (!ToolDrag::IsGripSmall(g) && id != capturedGrip_) ToolDrag::ShrinkGrip(g);
      if (Mode != ToolDrag::GripHitMode::Hover) g.setBorderWidth(1);
    }
  }
}

// --- press, move, release ---

void ctlMeasure::UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  mouseDownX_ = x;
  mouseDownY_ = y;
  if (button != platform::vbLeftButton) {
    MeasureGrip none = MeasureGrip::None;
    HitTestGrips(x, y, ToolDrag::GripHitMode::Release, this, none);
  } else {
    MeasureGrip grip = MeasureGrip::None;
    HitTestGrips(x, y, ToolDrag::GripHitMode::Press, this, grip);
    capturedGrip_ = grip;
    if (grip != MeasureGrip::None) {
      backupA_ = a_;
      backupB_ = b_;
      modAPI::DoublePoint r{0, 0};
      if (grip == MeasureGrip::Intersect) r = JunctionPoint();
      else if (grip == MeasureGrip::CenterA) r = modAPI::PointOnLine(a_, 0.5);
      else if (grip == MeasureGrip::CenterB) r = modAPI::PointOnLine(b_, 0.5);
      if (modAPI::ShowReferenceLines) modAPI::SetLine(lineHelper_, r.X, r.Y, r.X, r.Y);
      PositionGrips();
      SetLabelCaption(lblInfo_, QString());
      lblInfo_.setVisible(true);
    }
  }
  MouseDown.Raise(button, shift, x + ScaleLeft(), y + ScaleTop());
}

void ctlMeasure::UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
  MouseMove.Raise(button, shift, x + ScaleLeft(), y + ScaleTop(), this);
  if (capturedGrip_ == MeasureGrip::None) return;
  if (button != 0) {
    if (IsEndGrip(capturedGrip_)) DragEndGrip(shift, x, y);
    else if (capturedGrip_ == MeasureGrip::Intersect) DragIntersectGrip(shift, x, y);
    else DragCenterGrip(shift, x, y);
    PositionGrips();
  } else {
    Release(button, shift, x, y);  // the release happened where the tool could not see it
  }
}

void ctlMeasure::UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
  Release(button, shift, x, y);
}

void ctlMeasure::Release(std::int16_t Button, std::int16_t Shift, float X, float Y) {
  MeasureGrip none = MeasureGrip::None;
  HitTestGrips(X, Y, ToolDrag::GripHitMode::Release, this, none);
  if (capturedGrip_ != MeasureGrip::None && History.Add(false)) Change.Raise();
  capturedGrip_ = MeasureGrip::None;
  lineHelper_.setVisible(false);
  lblInfo_.setVisible(false);
  MouseUp.Raise(Button, Shift, X + ScaleLeft(), Y + ScaleTop());
}

// --- snapping onto other tools ---

void ctlMeasure::SnapToNearestPoint(modAPI::DoublePoint& Pt) const {
  double best = 9999999;
  modAPI::DoublePoint bestPoint{0, 0};
  if (!host_) return;
  for (const ctlMeasure* other : host_->MeasureTools()) {
    if (!other || other == this || !other->Visible()) continue;
    const modAPI::DoubleLine oa = other->LineA(), ob = other->LineB();
    TakeNearestPoint(oa.X1, oa.Y1, Pt, bestPoint, best);
    TakeNearestPoint(oa.X2, oa.Y2, Pt, bestPoint, best);
    TakeNearestPoint(ob.X1, ob.Y1, Pt, bestPoint, best);
    TakeNearestPoint(ob.X2, ob.Y2, Pt, bestPoint, best);
  }
  if (best < SnapDistance) Pt = bestPoint;
}

// --- the drags ---

modAPI::DoublePoint ctlMeasure::DraggedPoint(float X, float Y, const modAPI::DoublePoint& p0) const {
  return modAPI::DoublePoint{X - mouseDownX_ + p0.X, Y - mouseDownY_ + p0.Y};
}

void ctlMeasure::ShowDragPosition(const modAPI::DoublePoint& p) {
  SetLabelCaption(lblInfo_, ToolDrag::PositionCaption(p));
  Change.Raise();
}

void ctlMeasure::DragEndGrip(std::int16_t Shift, float X, float Y) {
  const MeasureGrip grip = capturedGrip_;
  const bool first = IsFirstPoint(grip);
  modAPI::DoubleLine& segment = OnSegmentA(grip) ? a_ : b_;
  const modAPI::DoubleLine& backup = OnSegmentA(grip) ? backupA_ : backupB_;
  const modAPI::DoublePoint f = first ? SecondPoint(segment) : FirstPoint(segment);
  modAPI::DoublePoint p = DraggedPoint(X, Y, first ? FirstPoint(backup) : SecondPoint(backup));

  if (ToolDrag::HasShift(Shift)) {
    // Only the length follows the mouse; the direction stays.
    const double theta = modAPI::LineAngle(segment);
    const double d = modAPI::Distance(f.X, f.Y, p.X, p.Y);
    const double sign = first ? -1 : 1;
    p = modAPI::DoublePoint{f.X + sign * std::cos(theta) * d, f.Y - sign * std::sin(theta) * d};
  } else {
    modAPI::RoundPoint(p, 0);
  }
  if (static_cast<float>(modAPI::Distance(p.X, p.Y, f.X, f.Y)) >= MinEndDistance) {
    if (ToolDrag::IsAltAlone(Shift)) SnapToNearestPoint(p);
    if (first) {
      segment.X1 = p.X;
      segment.Y1 = p.Y;
    } else {
      segment.X2 = p.X;
      segment.Y2 = p.Y;
    }
  }
  ShowDragPosition(p);
}

void ctlMeasure::DragCenterGrip(std::int16_t Shift, float X, float Y) {
  const bool onA = capturedGrip_ == MeasureGrip::CenterA;
  const modAPI::DoubleLine& backup = onA ? backupA_ : backupB_;
  const modAPI::DoublePoint c0 = modAPI::PointOnLine(backup, 0.5);
  modAPI::DoublePoint p = DraggedPoint(X, Y, c0);
  if (ToolDrag::HasShift(Shift)) p = ToolDrag::SnapToSixteenDirections(c0, p);
  if (ToolDrag::HasCtrl(Shift)) p = ToolDrag::SnapPointToGrid(p);
  modAPI::DoubleLine moved = backup;
  modAPI::OffsetLine(moved, p.X - c0.X, p.Y - c0.Y);
  (onA ? a_ : b_) = moved;
  ShowDragPosition(p);
}

void ctlMeasure::DragIntersectGrip(std::int16_t Shift, float X, float Y) {
  const modAPI::DoublePoint j0 = SecondPoint(backupA_);
  modAPI::DoublePoint p = DraggedPoint(X, Y, j0);
  if (ToolDrag::HasShift(Shift)) p = ToolDrag::SnapToSixteenDirections(j0, p);
  else modAPI::RoundPoint(p, 0);
  if (ToolDrag::HasCtrl(Shift)) p = ToolDrag::SnapPointToGrid(p);
  if (ToolDrag::IsAltAlone(Shift)) SnapToNearestPoint(p);
  modAPI::RoundPoint(p, 0);
  a_ = backupA_;
  b_ = backupB_;
  modAPI::OffsetLine(a_, p.X - j0.X, p.Y - j0.Y);
  modAPI::OffsetLine(b_, p.X - j0.X, p.Y - j0.Y);
  ShowDragPosition(p);
}
