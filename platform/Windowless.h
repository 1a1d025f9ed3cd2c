#pragma once
// Windowless controls: drawn and hit-tested by their container, which keeps them as a small
// scene. The container is a plain object: its host (a form or a windowed user control)
// hands it a device context to paint into and its mouse events (button, shift, x, y in the
// host's pixels), and asks it to repaint when a control calls Refresh.
//
// Two orders are kept apart: the collection order (the order controls were added, used for
// loops over a window's controls and for ties) and the z-order (drawing back to front, hit
// testing front to back, changed by ZOrder).

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/WinTypes.h"

namespace platform {

class WindowlessContainer;

// Mouse buttons and modifier bits as the program's handlers receive them.
inline constexpr std::int16_t vbLeftButton = 1;
inline constexpr std::int16_t vbRightButton = 2;
inline constexpr std::int16_t vbMiddleButton = 4;
inline constexpr std::int16_t vbShiftMask = 1;
inline constexpr std::int16_t vbCtrlMask = 2;
inline constexpr std::int16_t vbAltMask = 4;

// ZOrder positions.
inline constexpr std::int32_t vbBringToFront = 0;
inline constexpr std::int32_t vbSendToBack = 1;

class WindowlessControl {
 public:
  WindowlessControl() = default;
  virtual ~WindowlessControl();
  WindowlessControl(const WindowlessControl&) = delete;
  WindowlessControl& operator=(const WindowlessControl&) = delete;

  // Position and size in the container's pixels.
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void Move(float left, float top);
  // A negative size becomes 0.
  void Move(float left, float top, float width, float height);
  void setLeft(float v) { Move(v, top_); }
  void setTop(float v) { Move(left_, v); }
  void setWidth(float v) { Move(left_, top_, v, height_); }
  void setHeight(float v) { Move(left_, top_, width_, v); }
  // The whole pixels the control covers: position and size rounded half to even.
  RECT PixelRect() const;

  bool Visible() const { return visible_; }
  void setVisible(bool on);
  bool Enabled() const { return enabled_; }
  // A disabled control takes no mouse input; disabling the control that holds the mouse
  // releases it, as hiding it does.
  void setEnabled(bool on);
  // Whether the mouse may reach the control: visible and enabled.
  bool TakesInput() const { return visible_ && enabled_; }
  QString Tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }
  QString ToolTipText() const { return toolTip_; }
  void setToolTipText(const QString& text) { toolTip_ = text; }

  // Front (vbBringToFront) or back (vbSendToBack) of the container's z-order.
  void ZOrder(std::int32_t position = vbBringToFront);
  WindowlessContainer* Container() const { return container_; }
  // Asks the container's host for a repaint.
  void Refresh();

  // Drawing, called by the container for a visible control: by default the context's origin
  // is moved to the control's top-left pixel and clipped to its size, then Paint runs.
  virtual void Draw(DeviceContext& dc);
  // Whether a point (control coordinates) takes the mouse. Shapes, lines and labels answer
  // False, so clicks reach what lies beneath them.
  virtual bool HitTest(float /*x*/, float /*y*/) const { return false; }
  // Mouse events in control coordinates; the button is the one that changed (down/up) or
  // the buttons held (move).
  virtual void MouseDown(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) {}
  virtual void MouseMove(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) {}
  virtual void MouseUp(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) {}

 protected:
  virtual void Paint(DeviceContext& /*dc*/) {}
  virtual void Resized() {}

 private:
  friend class WindowlessContainer;
  WindowlessContainer* container_ = nullptr;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  QString tag_;
  QString toolTip_;
};

class WindowlessContainer {
 public:
  WindowlessContainer() = default;
  ~WindowlessContainer();
  WindowlessContainer(const WindowlessContainer&) = delete;
  WindowlessContainer& operator=(const WindowlessContainer&) = delete;

  // Adds at the end of the collection and at the front of the z-order; a control moves
  // over from any container it was in. The container does not own its controls.
  void Add(WindowlessControl& control);
  void Remove(WindowlessControl& control);
  const std::vector<WindowlessControl*>& Controls() const { return collection_; }
  // Back to front.
  const std::vector<WindowlessControl*>& DrawingOrder() const { return zorder_; }
  void ZOrder(WindowlessControl& control, std::int32_t position);

  // Paints the visible controls back to front; the context's state is kept.
  void Paint(DeviceContext& dc);
  // The frontmost control that takes input (TakesInput) and whose hit test takes the point;
  // null for none.
  WindowlessControl* ControlAt(float x, float y) const;
  // The tooltip for a point: that of the control under it (as ControlAt finds it) or, for a
  // windowless user control, that of its frontmost visible constituent covering the point
  // when it has one (a tool's grip). Empty when there is none.
  QString ToolTipAt(float x, float y) const;

  // Mouse from the host, in container pixels. Each returns the control that received the
  // event, or null when the host's own surface gets it. A press on a control captures the
  // mouse for it until the last button is released: moves and the release go to it
  // wherever the pointer is.
  WindowlessControl* MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  WindowlessControl* MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  WindowlessControl* MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  WindowlessControl* CaptureHolder() const { return capture_; }
  void ReleaseCapture() {
    capture_ = nullptr;
    buttons_ = 0;
  }

  // Raised when a control asks for a repaint.
  Event<> Invalidated;
  // Raised just before Invalidated with the control that asked, so that a host keeping
  // cached layers knows which of them is out of date.
  Event<WindowlessControl&> ControlChanged;

 private:
  friend class WindowlessControl;
  void Detach(WindowlessControl& control);
  WindowlessControl* Target(float x, float y) const;
  std::vector<WindowlessControl*> collection_;
  std::vector<WindowlessControl*> zorder_;
  WindowlessControl* capture_ = nullptr;
  std::int16_t buttons_ = 0;
};

// --- the standard windowless controls ---

inline constexpr std::int16_t vbShapeRectangle = 0;
inline constexpr std::int16_t vbShapeSquare = 1;
inline constexpr std::int16_t vbShapeOval = 2;
inline constexpr std::int16_t vbShapeCircle = 3;
inline constexpr std::int16_t vbShapeRoundedRectangle = 4;
inline constexpr std::int16_t vbShapeRoundedSquare = 5;

inline constexpr std::int16_t vbTransparent = 0;
inline constexpr std::int16_t vbOpaque = 1;

inline constexpr std::int16_t vbBSNone = 0;  // border styles
inline constexpr std::int16_t vbBSSolid = 1;
inline constexpr std::int16_t vbBSDash = 2;
inline constexpr std::int16_t vbBSDot = 3;
inline constexpr std::int16_t vbBSDashDot = 4;
inline constexpr std::int16_t vbBSDashDotDot = 5;
inline constexpr std::int16_t vbBSInsideSolid = 6;

inline constexpr std::int16_t vbFSSolid = 0;  // fill styles
inline constexpr std::int16_t vbFSTransparent = 1;

// The pen of a border style; vbBSNone gives PS_NULL.
Pen BorderPen(std::int16_t borderStyle, std::int16_t borderWidth, std::uint32_t colour);

// A shape: rectangle, square, oval, circle or rounded variants. Squares and circles use the
// shorter side, centred. The border lies inside the bounds whatever its width.
class Shape : public WindowlessControl {
 public:
  std::int16_t ShapeKind() const { return shape_; }
  void setShape(std::int16_t kind);
  bool IsRound() const { return shape_ == vbShapeOval || shape_ == vbShapeCircle; }
  std::int16_t BackStyle() const { return backStyle_; }
  void setBackStyle(std::int16_t v) { backStyle_ = v; Refresh(); }
  std::uint32_t BackColor() const { return backColor_; }
  void setBackColor(std::uint32_t v) { backColor_ = v; Refresh(); }
  std::int16_t BorderStyle() const { return borderStyle_; }
  void setBorderStyle(std::int16_t v) { borderStyle_ = v; Refresh(); }
  std::uint32_t BorderColor() const { return borderColor_; }
  void setBorderColor(std::uint32_t v) { borderColor_ = v; Refresh(); }
  std::int16_t BorderWidth() const { return borderWidth_; }
  void setBorderWidth(std::int16_t v);
  std::int16_t FillStyle() const { return fillStyle_; }
  void setFillStyle(std::int16_t v) { fillStyle_ = v; Refresh(); }
  std::uint32_t FillColor() const { return fillColor_; }
  void setFillColor(std::uint32_t v) { fillColor_ = v; Refresh(); }
  // The raster operation (R2_*) of the border and the inside; R2_COPYPEN unless set.
  std::int32_t DrawMode() const { return drawMode_; }
  void setDrawMode(std::int32_t rop);

 protected:
  void Paint(DeviceContext& dc) override;

 private:
  std::int32_t drawMode_ = R2_COPYPEN;
  std::int16_t shape_ = vbShapeRectangle;
  std::int16_t backStyle_ = vbTransparent;
  std::uint32_t backColor_ = 0x80000005;  // window background
  std::int16_t borderStyle_ = vbBSSolid;
  std::uint32_t borderColor_ = 0x80000008;  // window text
  std::int16_t borderWidth_ = 1;
  std::int16_t fillStyle_ = vbFSTransparent;
  std::uint32_t fillColor_ = 0;
};

// A line from (X1, Y1) to (X2, Y2) in container pixels; like every line it leaves out its
// last pixel.
class Line : public WindowlessControl {
 public:
  float X1() const { return x1_; }
  float Y1() const { return y1_; }
  float X2() const { return x2_; }
  float Y2() const { return y2_; }
  void setX1(float v) { x1_ = v; Refresh(); }
  void setY1(float v) { y1_ = v; Refresh(); }
  void setX2(float v) { x2_ = v; Refresh(); }
  void setY2(float v) { y2_ = v; Refresh(); }
  std::uint32_t BorderColor() const { return borderColor_; }
  void setBorderColor(std::uint32_t v) { borderColor_ = v; Refresh(); }
  std::int16_t BorderStyle() const { return borderStyle_; }
  void setBorderStyle(std::int16_t v) { borderStyle_ = v; Refresh(); }
  std::int16_t BorderWidth() const { return borderWidth_; }
  void setBorderWidth(std::int16_t v);

  void Draw(DeviceContext& dc) override;

 private:
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  std::uint32_t borderColor_ = 0x80000008;
  std::int16_t borderStyle_ = vbBSSolid;
  std::int16_t borderWidth_ = 1;
};

inline constexpr std::int32_t vbLeftJustify = 0;
inline constexpr std::int32_t vbRightJustify = 1;
inline constexpr std::int32_t vbCenter = 2;

// A text label: its caption from the top-left corner, wrapped at blanks to its width.
class Label : public WindowlessControl {
 public:
  QString Caption() const { return caption_; }
  void setCaption(const QString& v) { caption_ = v; Refresh(); }
  std::int32_t Alignment() const { return alignment_; }
  void setAlignment(std::int32_t v) { alignment_ = v; Refresh(); }
  std::int16_t BackStyle() const { return backStyle_; }
  void setBackStyle(std::int16_t v) { backStyle_ = v; Refresh(); }
  std::uint32_t BackColor() const { return backColor_; }
  void setBackColor(std::uint32_t v) { backColor_ = v; Refresh(); }
  std::uint32_t ForeColor() const { return foreColor_; }
  void setForeColor(std::uint32_t v) { foreColor_ = v; Refresh(); }
  const platform::Font& Font() const { return font_; }
  void setFont(const platform::Font& f) { font_ = f; Refresh(); }
  float FontSize() const { return font_.Size; }
  void setFontSize(float size) { font_.Size = size; Refresh(); }

 protected:
  void Paint(DeviceContext& dc) override;

 private:
  QString caption_;
  std::int32_t alignment_ = vbLeftJustify;
  std::int16_t backStyle_ = vbOpaque;
  std::uint32_t backColor_ = 0x8000000F;
  std::uint32_t foreColor_ = 0x80000012;
  platform::Font font_;
};

// A picture at the control's top-left corner, or stretched to its size. It takes the mouse
// over its whole extent.
class ImageBox : public WindowlessControl {
 public:
  const Image& Picture() const { return picture_; }
  void setPicture(const Image& picture);
  // A picture with a transparent colour (&HBBGGRR): its pixels of that colour are left out,
  // and what lies beneath the box shows there.
  void setPicture(const Image& picture, std::uint32_t transparent);
  bool Stretch() const { return stretch_; }
  void setStretch(bool on) { stretch_ = on; Refresh(); }
  bool HitTest(float x, float y) const override;

 protected:
  void Paint(DeviceContext& dc) override;

 private:
  Image picture_;
  // With a transparent colour: white where the picture is transparent, black elsewhere, and
  // the picture with its transparent pixels black; drawn as mask (AND) then picture (OR).
  Image mask_;
  Image opaquePart_;
  bool stretch_ = false;
};

// A windowless user control: it paints itself (Paint) and then its own constituent
// controls, which live in a container of their own in control coordinates.
class WindowlessUserControl : public WindowlessControl {
 public:
  WindowlessUserControl();
  WindowlessContainer& Children() { return children_; }
  const WindowlessContainer& Children() const { return children_; }
  void Draw(DeviceContext& dc) override;
  float ScaleWidth() const { return Width(); }
  float ScaleHeight() const { return Height(); }

  // Raised with a property's name when its value changed, so that the host knows its
  // property bag is out of date.
  Event<const QString&> PropertyChanged;

 private:
  WindowlessContainer children_;
  Event<>::Subscription childrenChanged_;
};

}  // namespace platform
