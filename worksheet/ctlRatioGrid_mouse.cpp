// The stencil's mouse side: where its thirteen grips lie, how hover, press and release find a
// grip, which guide lines, circle and read-out go with a drag, and what the tool tells its
// host on press, move and release. The drag steps themselves are in ctlRatioGrid_drag.cpp.

#include <cmath>

#include "core/MlStringModule.h"
#include "core/modAPI_format.h"
#include "core/modAPI_layout.h"
#include "core/modAPI_state.h"
#include "core/modMain_labels.h"
#include "worksheet/WorksheetToolHost.h"
#include "worksheet/ctlRatioGrid.h"

using modAPI::DoublePoint;
using ToolDrag::GripHitMode;

namespace {

// The tooltip of each kind of grip: string id and English text.
QString GripToolTip(GripKind kind) {
  switch (kind) {
    case GripKind::Move:
      return MlStringModule::MlString(
          320, QStringLiteral("Move (Shift key: fixed directions; Ctrl key: align to grid)"));
    case GripKind::Rotate:
      return MlStringModule::MlString(
          321, QStringLiteral("Rotate (Shift, Ctrl or Alt key: fixed angles)"));
    case GripKind::Side:
      return MlStringModule::MlString(
          322, QStringLiteral(
                   "Resize (Shift key: snap to special ratio; Ctrl key: symmetric at center)"));
    case GripKind::Corner:
      return MlStringModule::MlString(
          323, QStringLiteral("Resize, preserve ratio (Ctrl key: symmetric at center)"));
  }
  return QString();
}

void SetLook(platform::Shape& grip, std::int16_t borderWidth, std::int16_t backStyle) {
  grip.setBorderWidth(borderWidth);
  grip.setBackStyle(backStyle);
}

// A line through c in direction a, reaching `reach` to either side.
void SetLineThrough(platform::Line& line, const DoublePoint& c, double a, double reach) {
  modAPI::SetLine(line, c.X + std::cos(a) * reach, c.Y - std::sin(a) * reach,
                  c.X - std::cos(a) * reach, c.Y + std::sin(a) * reach);
}

}  // namespace

// --- hover and hit test ---

void ctlRatioGrid::GlobalMouseMove(std::int16_t /*Button*/, std::int16_t /*Shift*/, float X,
                                   float Y, ToolEventSource Source) {
  platform::Shape* none = nullptr;
  HitTestGrips(X - ScaleLeft(), Y - ScaleTop(), GripHitMode::Hover, Source, none);
}

void ctlRatioGrid::HitTestGrips(float X, float Y, GripHitMode Mode, ToolEventSource Source,
                                platform::Shape*& Grip) {
  Grip = nullptr;
  platform::Shape* nearest = CapturedGrip_;
  if (!nearest) {
    // Hovering over another tool finds nothing here, so this tool's grips shrink back.
    if (Source == this || (host_ && Source == host_->WorksheetSource())) {
      const std::ptrdiff_t found = ToolDrag::NearestGrip(grips_, X, Y);
      if (found >= 0) nearest = grips_[static_cast<std::size_t>(found)];
    }
    // While another window holds the mouse only a press may find a grip.
    if (nearest && Mode != GripHitMode::Press && ToolDrag::MouseCaptured()) nearest = nullptr;
  }

  QString toolTip;
  for (std::size_t i = 0; i < grips_.size(); ++i) {
    platform::Shape& g = *grips_[i];
    if (&g == nearest) {
      if (ToolDrag::IsGripBelowLimit(g)) {
        ToolDrag::GrowGrip(g);
        g.ZOrder(platform::vbBringToFront);
      }
      if (Mode == GripHitMode::Press) {
        // The pressed grip shows only its outline.
        SetLook(g, 3, platform::vbTransparent);
        Grip = &g;
        lblInfo_.ZOrder(platform::vbBringToFront);
      } else if (Mode == GripHitMode::Release) {
        SetLook(g, 1, platform::vbOpaque);
      }
      toolTip = GripToolTip(gripIds_[i].Kind);
    } else {
      if (!ToolDrag::IsGripSmall(g) && &g != CapturedGrip_) ToolDrag::ShrinkGrip(g);
      if (Mode != GripHitMode::Hover) SetLook(g, 1, platform::vbOpaque);
    }
  }
  setToolTipText(toolTip);
}

// --- press, move, release ---

void ctlRatioGrid::UserControl_MouseDown(std::int16_t Button, std::int16_t Shift, float X,
                                         float Y) {
  MouseDownX_ = X;
  MouseDownY_ = Y;
  if (Button != platform::vbLeftButton) {
    platform::Shape* none = nullptr;
    HitTestGrips(X, Y, GripHitMode::Release, this, none);
  } else {
    platform::Shape* grip = nullptr;
    HitTestGrips(X, Y, GripHitMode::Press, this, grip);
    // A stencil whose place or angle lies outside the usable range (it can only come from
    // outside) is not dragged: every step would work on values past any sensible pixel.
    if (grip && !(IsUsableRect(RectBound_) && IsUsableAngle(RotationAngle_))) {
      SetLook(*grip, 1, platform::vbOpaque);
      grip = nullptr;
    }
    CapturedGrip_ = grip;
    if (grip) {
      GripOffsetX_ = X - grip->Left();
      GripOffsetY_ = Y - grip->Top();
      const DoublePoint c = modAPI::RectCenter(RectBound_);
      const StencilGrip id = GripOf(grip);
      if (id.Kind == GripKind::Rotate) {
        // About the circle through the four rotate grips.
        const double k = std::cos(modAPI::Pi / 4);
        const double size =
            modAPI::RoundDecimals(modAPI::Distance(0, 0, k * PixelWidth(), k * PixelHeight()), 0);
        shpCircle_.Move(shpCircle_.Left(), shpCircle_.Top(), static_cast<float>(size),
                        static_cast<float>(size));
        modAPI::PlaceControl(shpCircle_, c, 0);
        if (modAPI::ShowReferenceLines) shpCircle_.setVisible(true);
      }
      if (id.Kind == GripKind::Move && modAPI::ShowReferenceLines) {
        // The second end stays where the centre was at the press: the line shows its path.
        modAPI::SetLine(lineHelper_[0], c.X, c.Y, c.X, c.Y);
      }
      PositionGrips();
      SetInfoCaption(QString());
      lblInfo_.setVisible(true);
    }
  }
  MouseDown.Raise(Button, Shift, X + ScaleLeft(), Y + ScaleTop());
}

void ctlRatioGrid::UserControl_MouseMove(std::int16_t Button, std::int16_t Shift, float X,
                                         float Y) {
  if (SkipMouseMove_) {
    // The first movement after the focus arrived belongs to the click that brought it.
    SkipMouseMove_ = false;
    return;
  }
  MouseMove.Raise(Button, Shift, X + ScaleLeft(), Y + ScaleTop(), this);
  if (!CapturedGrip_) return;
  if (Button == 0) {
    UserControl_MouseUp(Button, Shift, X, Y);  // the release happened where we could not see it
    return;
  }
  switch (GripOf(CapturedGrip_).Kind) {
    case GripKind::Move:
      DoMove(Button, Shift, X, Y);
      break;
    case GripKind::Rotate:
      DoRotate(Button, Shift, X, Y);
      break;
    case GripKind::Side:
      DoResize(Button, Shift, X, Y);
      break;
    case GripKind::Corner:
      DoResizeCorner(Button, Shift, X, Y);
      break;
  }
  PositionAll();
}

void ctlRatioGrid::UserControl_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y) {
  platform::Shape* none = nullptr;
  HitTestGrips(X, Y, GripHitMode::Release, this, none);
  // Each drag step raised Change already; the release does only when it stored an undo step.
  if (CapturedGrip_ && History.Add(false)) Change.Raise();
  CapturedGrip_ = nullptr;
  shpCircle_.setVisible(false);
  for (platform::Line& l : lineHelper_) l.setVisible(false);
  lblInfo_.setVisible(false);
  MouseUp.Raise(Button, Shift, X + ScaleLeft(), Y + ScaleTop());
}

// --- layout ---

void ctlRatioGrid::PlaceGrip(platform::Shape& Grip, const DoublePoint& Point,
                             DoublePoint& CapturedPoint) {
  modAPI::PlaceControl(Grip, Point, 0);
  if (&Grip == CapturedGrip_) CapturedPoint = Point;
}

void ctlRatioGrid::PositionGrips() {
  const DoublePoint c = modAPI::RectCenter(RectBound_);
  DoublePoint P = c;
  for (const GripKind kind : {GripKind::Corner, GripKind::Side, GripKind::Rotate})
    for (std::int32_t i = 0; i < GripsPerKind; ++i)
      PlaceGrip(Grip(kind, i), GripPoint(Corner_, kind, i), P);
  PlaceGrip(shpMoveGrip_, GripPoint(Corner_, GripKind::Move, 0), P);

  if (CapturedGrip_) {
    const DoublePoint at = modAPI::RectCenter(modAPI::ControlRect(*CapturedGrip_));
    modMain::PlaceLabelBeside(lblInfo_, at, ScaleWidth(), ScaleHeight());
  }
  PositionGuideLines(c, P);
  if (!EditMode_) Refresh();
}

void ctlRatioGrid::PositionGuideLines(const DoublePoint& c, const DoublePoint& P) {
  if (!CapturedGrip_) {
    for (platform::Line& l : lineHelper_) l.setVisible(false);
    return;
  }
  // With reference lines off the lines stay as they are (hidden since the press).
  if (!modAPI::ShowReferenceLines) return;
  const StencilGrip id = GripOf(CapturedGrip_);
  const std::uint32_t colour = CapturedGrip_->FillColor();

  platform::Line& path = lineHelper_[0];
  path.setBorderColor(colour);
  if (id.Kind == GripKind::Move) {
    modAPI::SetLine(path, c.X, c.Y, path.X2(), path.Y2());
  } else {
    SetLineThrough(path, c, modAPI::Angle(c.X, c.Y, P.X, P.Y), DiagonalLength_);
  }
  path.setVisible(true);

  for (std::size_t i = 1; i <= 2; ++i) {
    platform::Line& axis = lineHelper_[i];
    if (id.Kind != GripKind::Rotate) {
      axis.setVisible(false);
      continue;
    }
    axis.setBorderColor(colour);
    SetLineThrough(axis, c, RotationAngle_ + (i == 2 ? modAPI::HalfPi : 0.0), DiagonalLength_);
    axis.setVisible(true);
  }
}

void ctlRatioGrid::SetInfoCaption(const QString& caption) {
  if (caption == lblInfo_.Caption() && lblInfo_.Width() > 0) return;
  lblInfo_.setCaption(caption);
  // The read-out is as large as its text, so that it hides no more of the stencil.
  lblInfo_.Move(lblInfo_.Left(), lblInfo_.Top(), static_cast<float>(lblInfo_.TextWidth()),
                static_cast<float>(lblInfo_.TextHeight()));
}
