#include "platform/Windowless.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

std::int32_t Pixel(float v) {
  // Positions are clamped to a range no surface exceeds, then rounded half to even.
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(static_cast<double>(v), -1.0e8, 1.0e8)));
}

void Erase(std::vector<WindowlessControl*>& v, const WindowlessControl* c) {
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

}  // namespace

// --- WindowlessControl ---

WindowlessControl::~WindowlessControl() {
  if (container_) container_->Detach(*this);
}

void WindowlessControl::Move(float left, float top) { Move(left, top, width_, height_); }

void WindowlessControl::Move(float left, float top, float width, float height) {
  // A size below zero (a layout squeezed into a control too small for it) is no size at all,
  // as for windowed controls; NaN counts as zero too.
  width = width > 0 ? width : 0.0f;
  height = height > 0 ? height : 0.0f;
  const bool resized = width != width_ || height != height_;
  if (left == left_ && top == top_ && !resized) return;
  Refresh();  // the old place
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (resized) Resized();
  Refresh();
}

RECT WindowlessControl::PixelRect() const {
  const std::int32_t l = Pixel(left_), t = Pixel(top_);
  return RECT{l, t, l + Pixel(width_), t + Pixel(height_)};
}

void WindowlessControl::setVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  if (!on && container_ && container_->capture_ == this) container_->ReleaseCapture();
  if (container_) {
    container_->ControlChanged.Raise(*this);
    container_->Invalidated.Raise();
  }
}

void WindowlessControl::setEnabled(bool on) {
  enabled_ = on;
  if (!on && container_ && container_->capture_ == this) container_->ReleaseCapture();
}

void WindowlessControl::ZOrder(std::int32_t position) {
  if (container_) container_->ZOrder(*this, position);
}

void WindowlessControl::Refresh() {
  if (container_ && visible_) {
    container_->ControlChanged.Raise(*this);
    container_->Invalidated.Raise();
  }
}

void WindowlessControl::Draw(DeviceContext& dc) {
  StateSaver keep(dc);
  const RECT r = PixelRect();
  dc.IntersectClip(r);
  const POINTAPI o = dc.State().origin;
  dc.SetOrigin(o.x + r.Left, o.y + r.Top);
  Paint(dc);
}

// --- WindowlessContainer ---

WindowlessContainer::~WindowlessContainer() {
  for (WindowlessControl* c : collection_) c->container_ = nullptr;
}

void WindowlessContainer::Add(WindowlessControl& control) {
  if (control.container_ == this) return;
  if (control.container_) control.container_->Detach(control);
  control.container_ = this;
  collection_.push_back(&control);
  zorder_.push_back(&control);
  control.Refresh();
}

void WindowlessContainer::Remove(WindowlessControl& control) {
  if (control.container_ != this) return;
  control.Refresh();
  Detach(control);
}

void WindowlessContainer::Detach(WindowlessControl& control) {
  Erase(collection_, &control);
  Erase(zorder_, &control);
  if (capture_ == &control) ReleaseCapture();
  control.container_ = nullptr;
}

void WindowlessContainer::ZOrder(WindowlessControl& control, std::int32_t position) {
  if (control.container_ != this) return;
  Erase(zorder_, &control);
  if (position == vbSendToBack) zorder_.insert(zorder_.begin(), &control);
  else zorder_.push_back(&control);
  control.Refresh();
}

void WindowlessContainer::Paint(DeviceContext& dc) {
  // A control's Draw may hide or move others; paint from a copy of the order.
  const std::vector<WindowlessControl*> order = zorder_;
  for (WindowlessControl* c : order) {
    if (c->container_ != this || !c->visible_) continue;
    StateSaver keep(dc);
    c->Draw(dc);
  }
}

WindowlessControl* WindowlessContainer::ControlAt(float x, float y) const {
  for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
    WindowlessControl* c = *it;
    // Invisible and disabled controls never take the mouse; what lies beneath gets it.
    if (!c->TakesInput()) continue;
    if (c->HitTest(x - c->left_, y - c->top_)) return c;
  }
  return nullptr;
}

QString WindowlessContainer::ToolTipAt(float x, float y) const {
  const WindowlessControl* c = ControlAt(x, y);
  if (c) {
    if (const auto* user = dynamic_cast<const WindowlessUserControl*>(c)) {
      const float lx = x - c->Left(), ly = y - c->Top();
      const auto& order = user->Children().DrawingOrder();
      for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const WindowlessControl* child = *it;
        if (!child->Visible() || child->ToolTipText().isEmpty()) continue;
        if (lx >= child->Left() && lx < child->Left() + child->Width() && ly >= child->Top() &&
            ly < child->Top() + child->Height())
          return child->ToolTipText();
      }
    }
    if (!c->ToolTipText().isEmpty()) return c->ToolTipText();
  }
  // A label lets clicks through yet explains itself: the frontmost visible control in front
  // of what takes the point (or of nothing) that covers the point and has a text.
  for (auto it = zorder_.rbegin(); it != zorder_.rend() && *it != c; ++it) {
    const WindowlessControl* front = *it;
    if (!front->visible_ || front->toolTip_.isEmpty()) continue;
    if (x >= front->left_ && x < front->left_ + front->width_ && y >= front->top_ &&
        y < front->top_ + front->height_)
      return front->toolTip_;
  }
  return QString();
}

WindowlessControl* WindowlessContainer::Target(float x, float y) const {
  // While a button is held the pressed control, or the host itself, keeps the mouse.
  return buttons_ != 0 ? capture_ : ControlAt(x, y);
}

WindowlessControl* WindowlessContainer::MouseDown(std::int16_t button, std::int16_t shift,
                                                  float x, float y) {
  WindowlessControl* target = Target(x, y);
  if (buttons_ == 0) capture_ = target;  // the first press decides who holds the mouse
  buttons_ = static_cast<std::int16_t>(buttons_ | button);
  if (target) target->MouseDown(button, shift, x - target->left_, y - target->top_);
  return target;
}

WindowlessControl* WindowlessContainer::MouseMove(std::int16_t button, std::int16_t shift,
                                                  float x, float y) {
  WindowlessControl* target = Target(x, y);
  if (target) target->MouseMove(button, shift, x - target->left_, y - target->top_);
  return target;
}

WindowlessControl* WindowlessContainer::MouseUp(std::int16_t button, std::int16_t shift,
                                                float x, float y) {
  WindowlessControl* target = Target(x, y);
  buttons_ = static_cast<std::int16_t>(buttons_ & ~button);
  if (buttons_ == 0) capture_ = nullptr;  // released before the handler, which may press again
  if (target) target->MouseUp(button, shift, x - target->left_, y - target->top_);
  return target;
}

// --- pens of the controls' border styles ---

Pen BorderPen(std::int16_t borderStyle, std::int16_t borderWidth, std::uint32_t colour) {
  std::int32_t style = PS_SOLID;
  switch (borderStyle) {
    case vbBSNone: style = PS_NULL; break;
    case vbBSDash: style = PS_DASH; break;
    case vbBSDot: style = PS_DOT; break;
    case vbBSDashDot: style = PS_DASHDOT; break;
    case vbBSDashDotDot: style = PS_DASHDOTDOT; break;
    default: style = PS_SOLID; break;
  }
  const std::int32_t width = style == PS_SOLID ? std::max<std::int32_t>(borderWidth, 1) : 1;
  return Pen{style, width, colour};
}

// --- Shape ---

void Shape::setShape(std::int16_t kind) {
  shape_ = kind;
  Refresh();
}

void Shape::setDrawMode(std::int32_t rop) {
  if (rop < R2_BLACK || rop > R2_WHITE) return;  // an unknown code keeps the present mode
  drawMode_ = rop;
  Refresh();
}

void Shape::setBorderWidth(std::int16_t v) {
  borderWidth_ = std::max<std::int16_t>(v, 1);
  Refresh();
}

void Shape::Paint(DeviceContext& dc) {
  std::int32_t w = Pixel(Width()), h = Pixel(Height());
  if (w <= 0 || h <= 0) return;
  double l = 0, t = 0;
  if (shape_ == vbShapeSquare || shape_ == vbShapeCircle || shape_ == vbShapeRoundedSquare) {
    const std::int32_t side = std::min(w, h);
    l = (w - side) / 2;
    t = (h - side) / 2;
    w = h = side;
  }
  const bool round = IsRound();
  const bool rounded = shape_ == vbShapeRoundedRectangle || shape_ == vbShapeRoundedSquare;
  const double corner = std::min(w, h) / 6.0;
  auto outline = [&](double inset) -> Polygon {
    const double l0 = l + inset, t0 = t + inset, r0 = l + w - inset, b0 = t + h - inset;
    if (r0 <= l0 || b0 <= t0) return {};
    if (round) return EllipsePolygon(l0, t0, r0, b0);
    if (rounded) return RoundRectPolygon(l0, t0, r0, b0, std::max(corner - inset, 0.0),
                                         std::max(corner - inset, 0.0));
    return Polygon{{l0, t0}, {r0, t0}, {r0, b0}, {l0, b0}};
  };
  StateSaver keep(dc);
  dc.SetRop2(drawMode_);
  const Polygon outer = outline(0);
  if (backStyle_ == vbOpaque) dc.FillPolygons(std::span<const Polygon>(&outer, 1), backColor_);
  if (fillStyle_ == vbFSSolid) dc.FillPolygons(std::span<const Polygon>(&outer, 1), fillColor_);
  const Pen pen = BorderPen(borderStyle_, borderWidth_, borderColor_);
  if (pen.Style == PS_NULL) return;
  if (pen.Style == PS_SOLID) {
    // A ring of the border's width along the inside of the bounds.
    const std::array<Polygon, 2> ring{outer, outline(pen.Width)};
    dc.FillPolygons(ring, borderColor_);
    return;
  }
  // Patterned borders are one pixel wide and run through the edge pixels' centres.
  std::vector<POINTAPI> path;
  const Polygon centre = [&] {
    Polygon p = outline(0.5);
    for (PointF& q : p) {
      q.X -= 0.5;
      q.Y -= 0.5;
    }
    return p;
  }();
  for (const PointF& q : centre) {
    const POINTAPI p{Pixel(static_cast<float>(q.X)), Pixel(static_cast<float>(q.Y))};
    if (path.empty() || !(path.back() == p)) path.push_back(p);
  }
  if (path.empty()) return;
  path.push_back(path.front());
  dc.SetPen(pen);
  dc.Polyline(path);
}

// --- Line ---

void Line::setBorderWidth(std::int16_t v) {
  borderWidth_ = std::max<std::int16_t>(v, 1);
  Refresh();
}

void Line::Draw(DeviceContext& dc) {
  const Pen pen = BorderPen(borderStyle_, borderWidth_, borderColor_);
  if (pen.Style == PS_NULL) return;
  StateSaver keep(dc);
  dc.SetRop2(R2_COPYPEN);
  dc.SetPen(pen);
  dc.MoveTo(Pixel(x1_), Pixel(y1_));
  dc.LineTo(Pixel(x2_), Pixel(y2_));
}

// --- Label ---

void Label::Paint(DeviceContext& dc) {
  const RECT r{0, 0, Pixel(Width()), Pixel(Height())};
  if (backStyle_ == vbOpaque) dc.FillRect(r, backColor_);
  if (caption_.isEmpty()) return;
  std::uint32_t format = DT_WORDBREAK | DT_NOPREFIX;
  if (alignment_ == vbRightJustify) format |= DT_RIGHT;
  else if (alignment_ == vbCenter) format |= DT_CENTER;
  dc.SetFont(font_);
  dc.SetTextColor(foreColor_);
  dc.SetBkMode(TRANSPARENT);
  RECT box = r;
  dc.DrawText(caption_, box, format);
}

// --- ImageBox ---

bool ImageBox::HitTest(float x, float y) const {
  return x >= 0 && y >= 0 && x < Width() && y < Height();
}

void ImageBox::setPicture(const Image& picture) {
  picture_ = picture;
  mask_ = Image();
  opaquePart_ = Image();
  Refresh();
}

void ImageBox::setPicture(const Image& picture, std::uint32_t transparent) {
  picture_ = picture;
  mask_ = Image(picture.Width(), picture.Height(), 0);
  opaquePart_ = picture;
  const std::uint32_t key = ColorToWord(transparent);
  const std::uint32_t white = ColorToWord(0xFFFFFF), black = ColorToWord(0);
  const std::size_t count =
      static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
  const std::uint32_t* in = picture.Bits();
  std::uint32_t* mask = mask_.Bits();
  std::uint32_t* part = opaquePart_.Bits();
  for (std::size_t i = 0; i < count; ++i) {
    const bool clear = in[i] == key;
    mask[i] = clear ? white : black;
    if (clear) part[i] = black;
  }
  Refresh();
}

void ImageBox::Paint(DeviceContext& dc) {
  if (picture_.IsEmpty()) return;
  const bool keyed = !mask_.IsEmpty();
  const auto draw = [&](const Image& image, std::uint32_t rop) {
    if (stretch_)
      dc.StretchBlt(0, 0, Pixel(Width()), Pixel(Height()), image, 0, 0, image.Width(),
                    image.Height(), rop);
    else
      dc.BitBlt(0, 0, image.Width(), image.Height(), image, 0, 0, rop);
  };
  if (!keyed) {
    draw(picture_, SRCCOPY);
    return;
  }
  draw(mask_, SRCAND);
  draw(opaquePart_, SRCPAINT);
}

// --- WindowlessUserControl ---

WindowlessUserControl::WindowlessUserControl()
    : childrenChanged_(children_.Invalidated.Subscribe([this] { Refresh(); })) {}

void WindowlessUserControl::Draw(DeviceContext& dc) {
  StateSaver keep(dc);
  const RECT r = PixelRect();
  dc.IntersectClip(r);
  const POINTAPI o = dc.State().origin;
  dc.SetOrigin(o.x + r.Left, o.y + r.Top);
  {
    StateSaver own(dc);
    Paint(dc);
  }
  children_.Paint(dc);
}

}  // namespace platform
