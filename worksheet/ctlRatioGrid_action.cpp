// The mouse demonstration: before the panel plays a synthetic left-button drag from the
// stencil's top-left to its bottom-right corner, the stencil shows the path as an arrow and a
// short animation of a mouse pressing its button, gliding along the arrow and letting go.

#include "core/modAPI_layout.h"
#include "platform/DeviceContext.h"
#include "worksheet/ctlRatioGrid.h"

using modAPI::DoublePoint;

namespace {

constexpr double ArrowHeadLength = 20;
constexpr double ArrowHeadAngle = 0.39269908169872375;  // Pi / 8

// Ticks of the animation (50 ms each).
constexpr std::int32_t PressTick = 7;
constexpr std::int32_t GlideFirstTick = 10;
constexpr std::int32_t GlideLastTick = 21;
constexpr std::int32_t ReleaseTick = 27;
constexpr std::int32_t EndTick = 33;
// The glide's divisor at tick n is GlideBase - n: each tick covers a larger share of what is
// left, and the twelve shares add up to about the whole way.
constexpr double GlideBase = 28.5;

}  // namespace

namespace {

// A mouse seen from above, 34 x 44: its cord, the body, the split between the two buttons,
// the wheel, and the left button dark while it is pressed. Everything around the mouse is
// transparent, so that the worksheet shows there.
constexpr std::uint32_t MouseTransparent = 0xFF00FF;

platform::Image MousePicture(bool leftDown) {
  constexpr std::uint32_t body = 0xE8E8E8, outline = 0x000000, pressed = 0x707070,
                          wheel = 0x404040;
  platform::Image img(34, 44, MouseTransparent);
  platform::DeviceContext dc(img);
  dc.SetPen(platform::PS_SOLID, 1, outline);
  // The cord leaves the front of the mouse and bends away.
  dc.MoveTo(17, 7);
  dc.LineTo(17, 3);
  dc.LineTo(20, 0);
  dc.SetBrush(body);
  dc.Ellipse(4, 6, 31, 44);
  if (leftDown) {
    platform::StateSaver saved(dc);
    dc.IntersectClip(platform::RECT{4, 6, 17, 20});
    dc.SetBrush(pressed);
    dc.Ellipse(4, 6, 31, 44);
  }
  dc.MoveTo(5, 20);
  dc.LineTo(30, 20);
  dc.MoveTo(17, 6);
  dc.LineTo(17, 20);
  dc.SetBrush(wheel);
  dc.Rectangle(16, 10, 19, 16);
  return img;
}

}  // namespace

void ctlRatioGrid::LoadMousePictures() {
  imgMouse_.setPicture(MousePicture(false), MouseTransparent);
  imgMouseLeftDown_.setPicture(MousePicture(true), MouseTransparent);
}

void ctlRatioGrid::setPreviewMouseAction(bool NewValue) {
  if (NewValue == PreviewMouseAction_) return;
  PreviewMouseAction_ = NewValue;
  // A change while the animation runs shows when it has ended and the preview is set again.
  if (tmrAction_.Enabled()) return;
  ShowActionArrow(NewValue);
  Refresh();
}

void ctlRatioGrid::ShowActionArrow(bool Visible) {
  const double l = RectBound_.Left, t = RectBound_.Top, r = RectBound_.Right, b = RectBound_.Bottom;
  modAPI::SetLine(lineAction_[0], l, t, r, b);
  // From the tip back along the shaft; the head strokes lie either side of it.
  const double a = modAPI::Angle(r, b, l, t);
  const DoublePoint h1 = modAPI::RotatePoint(r, b, r + ArrowHeadLength, b, a - ArrowHeadAngle);
  const DoublePoint h2 = modAPI::RotatePoint(r, b, r + ArrowHeadLength, b, a + ArrowHeadAngle);
  modAPI::SetLine(lineAction_[1], r, b, h1.X, h1.Y);
  modAPI::SetLine(lineAction_[2], r, b, h2.X, h2.Y);
  for (platform::Line& line : lineAction_) {
    line.ZOrder(platform::vbBringToFront);
    line.setVisible(Visible);
  }
}

void ctlRatioGrid::ShowMouseAction() {
  ShowActionArrow(true);
  const float l = static_cast<float>(RectBound_.Left), t = static_cast<float>(RectBound_.Top);
  // Both pictures wait with their bottom-right corner on the top-left corner.
  for (platform::ImageBox* img : {&imgMouse_, &imgMouseLeftDown_})
    img->Move(l - img->Width(), t - img->Height());
  imgMouse_.ZOrder(platform::vbBringToFront);
  imgMouseLeftDown_.ZOrder(platform::vbBringToFront);
  imgMouse_.setVisible(true);
  imgMouseLeftDown_.setVisible(false);
  ActionStep_ = 0;
  tmrAction_.setEnabled(true);
  Refresh();  // the patterns unturned under the arrow
}

void ctlRatioGrid::tmrAction_Timer() {
  const std::int32_t n = ++ActionStep_;
  if (n >= PressTick && n < GlideFirstTick) {
    imgMouseLeftDown_.setVisible(true);
    imgMouse_.setVisible(false);
  } else if (n >= GlideFirstTick && n <= GlideLastTick) {
    const double d = GlideBase - n;
    const double w = modAPI::RectWidth(RectBound_), h = modAPI::RectHeight(RectBound_);
    platform::ImageBox& down = imgMouseLeftDown_;
    down.Move(static_cast<float>(down.Left() + (down.Width() + w) / d),
              static_cast<float>(down.Top() + (down.Height() + h) / d));
    imgMouse_.Move(down.Left(), down.Top());
  } else if (n >= ReleaseTick && n < EndTick) {
    imgMouse_.setVisible(true);
    imgMouseLeftDown_.setVisible(false);
  } else if (n >= EndTick) {
    tmrAction_.setEnabled(false);
    imgMouse_.setVisible(false);
    for (platform::Line& line : lineAction_) line.setVisible(false);
    // The patterns were drawn unturned while the animation ran: turn them back.
    Refresh();
  }
}
