#pragma once
// Windowed user controls: controls with a window of their own (a child widget of their
// host's window) that draw themselves into a persistent off-screen image, which the window
// repaints from, and that receive the mouse, the keyboard and the focus in these terms:
//   - mouse: Button bits 1 left, 2 right, 4 middle; Shift bits 1 Shift, 2 Ctrl, 4 Alt;
//     X and Y in pixels of the control; the second press of a double click arrives as
//     DblClick instead of MouseDown;
//   - keys: Windows virtual-key codes; a held key repeats its KeyDown and sends one KeyUp;
//   - focus: EnterFocus and ExitFocus, not raised when the window is merely deactivated or
//     a pop-up opens;
//   - access keys registered by character: Alt+key, or the plain key while another
//     windowed user control of the same window that takes no characters has the focus.
//
// Everything but the window itself is plain state: the Dispatch* calls are what the window
// delivers, and tests call them directly without any window. The layer keeps its own record
// of which window holds the mouse capture (platform/Input.h).

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Picture.h"
#include "platform/PropertyBag.h"
#include "platform/Region.h"
#include "platform/WinTypes.h"

class QWidget;

namespace platform {

class Form;
class UserControl;

// What hosts windowed controls: a form (FormControlHost) or a windowed user control, which
// may itself sit on another, so panels of many controls nest to any depth. The host's window
// stays inside this layer.
class ControlHost {
 public:
  virtual ~ControlHost() = default;
  // Whether the window the controls become children of exists; until it does (a form before
  // it is loaded) controls wait and attach as soon as it is created.
  bool HasHostWindow() const { return HostWidget() != nullptr; }
  // The font a newly placed control takes.
  virtual Font AmbientFont() const { return Font{}; }
  // Whether input reaches the host's controls: false while the host, or one of its own
  // hosts, is disabled.
  virtual bool TakesInput() const { return true; }

  // Raised when the host's window comes into existence, so that controls placed on the host
  // before then get their own windows at once.
  Event<> HostWindowCreated;

 private:
  friend QWidget* HostWidgetOf(const ControlHost& host);
  // The window the controls become children of; null while it does not exist yet.
  virtual QWidget* HostWidget() const = 0;
};

// For platform code only: the host's window.
QWidget* HostWidgetOf(const ControlHost& host);

// A form as host.
class FormControlHost : public ControlHost {
 public:
  explicit FormControlHost(Form& form);
  Form& HostForm() const { return form_; }
  bool TakesInput() const override;

 private:
  QWidget* HostWidget() const override;
  Form& form_;
  Event<>::Subscription formWindowCreated_;
};

// Why the focus left, as far as the controls care.
enum class FocusChange { Other, WindowDeactivated, PopupOpened };

// Virtual-key codes used by the controls.
inline constexpr std::int16_t vbKeyBack = 8;
inline constexpr std::int16_t vbKeyTab = 9;
inline constexpr std::int16_t vbKeyReturn = 13;
inline constexpr std::int16_t vbKeyShift = 16;
inline constexpr std::int16_t vbKeyControl = 17;
inline constexpr std::int16_t vbKeyMenu = 18;
inline constexpr std::int16_t vbKeyEscape = 27;
inline constexpr std::int16_t vbKeySpace = 32;
inline constexpr std::int16_t vbKeyPageUp = 33;
inline constexpr std::int16_t vbKeyPageDown = 34;
inline constexpr std::int16_t vbKeyEnd = 35;
inline constexpr std::int16_t vbKeyHome = 36;
inline constexpr std::int16_t vbKeyLeft = 37;
inline constexpr std::int16_t vbKeyUp = 38;
inline constexpr std::int16_t vbKeyRight = 39;
inline constexpr std::int16_t vbKeyDown = 40;
inline constexpr std::int16_t vbKeyInsert = 45;
inline constexpr std::int16_t vbKeyDelete = 46;
inline constexpr std::int16_t vbKeyF1 = 112;

class UserControl : public ControlHost {
 public:
  UserControl();
  ~UserControl() override;
  UserControl(const UserControl&) = delete;
  UserControl& operator=(const UserControl&) = delete;

  // --- hosting ---
  // Places the control on a host (a form or another user control); its window is created
  // as a child of the host's window as soon as that exists. A control moves between hosts.
  void AttachTo(ControlHost& host);
  ControlHost* Host() const { return host_; }
  // The control's name on its host: the ambient display name.
  QString Name() const { return name_; }
  void setName(const QString& name) { name_ = name; }
  QString AmbientDisplayName() const { return name_; }
  Font AmbientFont() const override;  // as host: the control's own font
  Font HostAmbientFont() const { return host_ ? host_->AmbientFont() : Font{}; }
  // As host: input reaches the controls on this one while it is enabled and its host is.
  bool TakesInput() const override;
  WindowHandle hWnd() const { return WindowHandle(this); }

  // --- the base of every control: geometry in the host's pixels, state ---
  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  void Move(std::int32_t left, std::int32_t top);
  void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  void setLeft(std::int32_t v) { Move(v, top_); }
  void setTop(std::int32_t v) { Move(left_, v); }
  void setWidth(std::int32_t v) { Move(left_, top_, v, height_); }
  void setHeight(std::int32_t v) { Move(left_, top_, width_, v); }
  // The drawing surface's size (the control has no border): equal to Width and Height.
  std::int32_t ScaleWidth() const { return width_; }
  std::int32_t ScaleHeight() const { return height_; }
  // The control's window on the screen, right and bottom exclusive; relative to the host's
  // window while no window exists.
  RECT ScreenRect() const;
  bool Visible() const { return visible_; }
  void setVisible(bool on);
  bool Enabled() const { return enabled_; }
  // Without a notification; the control's own property setters add theirs.
  void setEnabledState(bool on);
  void ZOrder(std::int32_t position = 0);  // 0 front, 1 back
  QString Tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }
  QString ToolTipText() const { return toolTip_; }
  void setToolTipText(const QString& text);
  std::int16_t MousePointer() const { return mousePointer_; }
  // vbCustom shows the desktop's pointing hand over the control (the program's custom
  // pointer is a hand over links); any other value the default arrow.
  void setMousePointerState(std::int16_t pointer);
  PictureRef MouseIcon() const { return mouseIcon_; }
  void setMouseIconState(PictureRef icon) { mouseIcon_ = std::move(icon); }
  // Whether the focus currently lies on the control.
  bool HasFocus() const { return hasFocus_; }
  void SetFocus();

  // --- drawing surface: the persistent image ---
  // The image as it is to be shown: a control that redraws once for many changes completes
  // its drawing first (CompleteSurface). The image is made on first use: a control that
  // never draws (a container of other controls) shows its back colour and keeps no picture.
  Image& Surface() {
    CompleteSurface();
    return MadeSurface();
  }
  const Image& Surface() const {
    const_cast<UserControl*>(this)->CompleteSurface();
    return MadeSurface();
  }
  DeviceContext& Dc() {
    MadeSurface();
    return dc_;
  }
  // Setting the back colour clears the image with it, as on every drawing surface.
  std::uint32_t SurfaceBackColor() const { return backColor_; }
  void setSurfaceBackColor(std::uint32_t colour);
  std::uint32_t SurfaceForeColor() const { return foreColor_; }
  void setSurfaceForeColor(std::uint32_t colour);
  const Font& SurfaceFont() const { return font_; }
  void setSurfaceFont(const Font& font);
  // Clears the image with the back colour.
  void Cls();
  // Shows the image as it is now: the window repaints from it until the next call.
  void ShowSurface();

  // --- window region: clips painting and hit testing; none means the whole rectangle ---
  void SetWindowRgn(Region region);
  void ClearWindowRgn();
  bool HasWindowRgn() const { return hasRegion_; }
  const Region& WindowRgn() const { return region_; }
  // Whether a point in control pixels takes the mouse: inside the control and its region.
  bool HitTest(std::int32_t x, std::int32_t y) const;

  // --- access keys: characters (case-insensitive); empty for none ---
  void SetAccessKeys(const QString& keys);
  QString AccessKeys() const { return accessKeys_; }
  // Whether the focused control takes character keys itself; such a control keeps plain
  // keys from reaching the access keys of other controls.
  void setAcceptsCharacters(bool on) { acceptsCharacters_ = on; }
  bool AcceptsCharacters() const { return acceptsCharacters_; }

  // --- property bag ---
  void InitProperties() { UserControl_InitProperties(); }
  void ReadProperties(const PropertyBag& bag) { UserControl_ReadProperties(bag); }
  void WriteProperties(PropertyBag& bag) { UserControl_WriteProperties(bag); }
  // Raised with a property's name when its value changed, so that the host knows its
  // property bag is out of date.
  Event<const QString&> PropertyChanged;
  void PropertyChangedNotify(const QString& name) { PropertyChanged.Raise(name); }
  // Tells the control that an ambient property of its host changed.
  void AmbientChanged(const QString& name) { UserControl_AmbientChanged(name); }

  // --- input, as the window delivers it (and as tests deliver it). A control that does not
  // take input (TakesInput: disabled, or on a disabled host) gets none of it. ---
  void DispatchMouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  void DispatchMouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  void DispatchMouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  void DispatchDblClick(std::int16_t button, std::int16_t shift, float x, float y);
  // `autoRepeat`: the key is held and the window system repeats it.
  void DispatchKeyDown(std::int16_t keyCode, std::int16_t shift, bool autoRepeat = false);
  // An auto-repeated release (X11 sends one before every repeated press) is dropped.
  void DispatchKeyUp(std::int16_t keyCode, std::int16_t shift, bool autoRepeat = false);
  void DispatchKeyPress(std::int16_t keyAscii);
  void DispatchFocusIn();
  void DispatchFocusOut(FocusChange why = FocusChange::Other);
  void DispatchAccessKey(std::int16_t keyAscii);
  // The mouse buttons held down on the control, as the window reported them.
  std::int16_t ButtonsDown() const { return buttonsDown_; }

  // For tests: the control whose access keys hold `ch` among `controls`, as the
  // runtime chooses it (the first enabled and visible one in the given order).
  static UserControl* FindAccessKeyOwner(const std::vector<UserControl*>& controls, QChar ch);

 protected:
  virtual void UserControl_Resize() {}
  // Draws what a change left to the next read of the surface (a paint, a test, a copy);
  // nothing for controls that draw at once.
  virtual void CompleteSurface() {}
  virtual void UserControl_InitProperties() {}
  virtual void UserControl_ReadProperties(const PropertyBag& /*bag*/) {}
  virtual void UserControl_WriteProperties(PropertyBag& /*bag*/) {}
  virtual void UserControl_AmbientChanged(const QString& /*name*/) {}
  virtual void UserControl_MouseDown(std::int16_t, std::int16_t, float, float) {}
  virtual void UserControl_MouseMove(std::int16_t, std::int16_t, float, float) {}
  virtual void UserControl_MouseUp(std::int16_t, std::int16_t, float, float) {}
  virtual void UserControl_DblClick() {}
  virtual void UserControl_KeyDown(std::int16_t /*keyCode*/, std::int16_t /*shift*/) {}
  virtual void UserControl_KeyUp(std::int16_t /*keyCode*/, std::int16_t /*shift*/) {}
  virtual void UserControl_KeyPress(std::int16_t /*keyAscii*/) {}
  virtual void UserControl_EnterFocus() {}
  virtual void UserControl_ExitFocus() {}
  virtual void UserControl_AccessKeyPress(std::int16_t /*keyAscii*/) {}

 private:
  friend class ControlWindow;
  QWidget* HostWidget() const override;  // as host: the control's window (created on demand)
  void EnsureWindow();
  void ApplyGeometry();
  void ApplyMask();
  void ApplyPointer();
  void Resized(std::int32_t oldWidth, std::int32_t oldHeight);

  Event<>::Subscription hostWindowCreated_;
  ControlHost* host_ = nullptr;
  QString name_;
  std::int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  QString tag_;
  QString toolTip_;
  std::int16_t mousePointer_ = 0;
  PictureRef mouseIcon_;
  bool hasFocus_ = false;
  Image& MadeSurface() const;
  // Mutable: made the first time anything, also a reader, asks for the picture.
  mutable Image image_;
  mutable bool surfaceMade_ = false;
  DeviceContext dc_;
  std::uint32_t backColor_ = 0x8000000F;
  std::uint32_t foreColor_ = 0x80000012;
  Font font_;
  Region region_;
  bool hasRegion_ = false;
  QString accessKeys_;
  bool acceptsCharacters_ = false;
  std::int16_t buttonsDown_ = 0;
  std::int32_t resizeDepth_ = 0;
  struct Window;
  std::unique_ptr<Window> window_;
};

// Virtual-key code of a toolkit key (Qt::Key), 0 for keys without one; for platform code.
std::int16_t VirtualKeyFromQtKey(int qtKey);

}  // namespace platform
