#pragma once
// The program's only button: a windowed user control that draws its whole face and picture
// itself and turns mouse, keyboard and focus input into events of its own. One class serves
// as push button, check button and option button (ControlType); the owner, never the
// button, changes Value when it handles Click.
//
// Split by topic: OrvaneButtonXP_props.cpp (properties, property bag, defaults),
// OrvaneButtonXP_input.cpp (mouse, keys, focus, hover poll, access key),
// OrvaneButtonXP_draw.cpp (region, layout, faces, caption) and OrvaneButtonXP_picture.cpp.

#include <QString>
#include <cstdint>

#include "core/modAPI_hover.h"
#include "platform/DeviceContext.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/Picture.h"
#include "platform/PropertyBag.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"

// A font object that reports every change of one of its attributes.
class ButtonFont {
 public:
  const platform::Font& Value() const { return font_; }
  void setName(const QString& v) { Set(font_.Name, v, "Name"); }
  void setSize(float v) { Set(font_.Size, v, "Size"); }
  void setBold(bool v) { Set(font_.Bold, v, "Bold"); }
  void setItalic(bool v) { Set(font_.Italic, v, "Italic"); }
  void setUnderline(bool v) { Set(font_.Underline, v, "Underline"); }
  void setStrikethrough(bool v) { Set(font_.Strikethrough, v, "Strikethrough"); }
  // Takes all attributes without notifications.
  void Assign(const platform::Font& f) { font_ = f; }
  platform::Event<const QString&> FontChanged;

 private:
  template <typename T>
  void Set(T& field, const T& v, const char* name) {
    if (field == v) return;
    field = v;
    FontChanged.Raise(QString::fromLatin1(name));
  }
  platform::Font font_;
};

// The face styles, the codes of ButtonStyle. A stored code outside 1 to 4 is kept as it is
// and draws no face (the face stays the back colour).
enum class ButtonFaceStyle : std::int32_t {
  Flat = 1,          // takes a highlight colour while the cursor is over it
  Shaded = 2,        // shaded face and border; every button of the program
  DarkGradient = 3,  // dark frame, gradient darkest at the middle row
  HoverFrame = 4,    // flat, a light shaded frame only while hovered or pressed
};

// The rectangles of the layout: Right and Bottom just outside, as for drawing calls.
using ButtonRect = platform::RECT;

class OrvaneButtonXP : public platform::UserControl, public modAPI::HoverButton {
 public:
  OrvaneButtonXP();
  ~OrvaneButtonXP() override;

  // --- properties (setters as the property table describes them) ---
  // Marks the face for drawing and asks for a paint: the face is drawn once, when it is next
  // shown or read, however many properties changed before.
  void Refresh();
  bool Enabled() const override { return UserControl::Enabled(); }
  void setEnabled(bool on);
  const platform::Font& Font() const { return g_Font.Value(); }
  void setFont(const platform::Font& font);
  platform::WindowHandle hWnd() const override { return UserControl::hWnd(); }
  std::int16_t MousePointer() const { return UserControl::MousePointer(); }
  void setMousePointer(std::int16_t pointer);
  platform::PictureRef MouseIcon() const { return UserControl::MouseIcon(); }
  void setMouseIcon(platform::PictureRef icon);
  bool ShowFocusRect() const { return showFocusRect_; }
  void setShowFocusRect(bool on);
  std::uint8_t GreyPicture() const { return greyPicture_; }
  void setGreyPicture(std::uint8_t v);
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  // The stored code, as the property bag keeps it.
  std::int32_t ButtonStyle() const { return static_cast<std::int32_t>(buttonStyle_); }
  void setButtonStyle(std::int32_t code) { setButtonStyle(static_cast<ButtonFaceStyle>(code)); }
  ButtonFaceStyle FaceStyle() const { return buttonStyle_; }
  void setButtonStyle(ButtonFaceStyle style);
  std::int32_t PicturePosition() const { return picturePosition_; }
  void setPicturePosition(std::int32_t position);
  // The shown picture: the normal one, or the hover picture while the cursor is over it.
  platform::PictureRef Picture() const { return shownPicture_; }
  void setPicture(platform::PictureRef picture);
  std::int32_t PictureWidth() const { return pictureWidth_; }
  void setPictureWidth(std::int32_t v);
  std::int32_t PictureHeight() const { return pictureHeight_; }
  void setPictureHeight(std::int32_t v);
  std::int32_t PictureSize() const { return pictureSize_; }
  void setPictureSize(std::int32_t code);
  std::int32_t OriginalPicSizeW() const { return originalPicSizeW_; }
  std::int32_t OriginalPicSizeH() const { return originalPicSizeH_; }
  platform::PictureRef PictureHover() const { return pictureHover_; }
  void setPictureHover(platform::PictureRef picture);
  std::int32_t XPColor_Pressed() const { return xpColorPressed_; }
  void setXPColor_Pressed(std::int32_t colour);
  std::int32_t XPColor_Hover() const { return xpColorHover_; }
  void setXPColor_Hover(std::int32_t colour);
  bool XPDefaultColors() const { return xpDefaultColors_; }
  void setXPDefaultColors(bool on);
  std::int32_t BackColor() const { return backColor_; }
  void setBackColor(std::int32_t colour);
  std::int32_t ForeColor() const { return foreColor_; }
  void setForeColor(std::int32_t colour);
  std::int32_t MaskColor() const { return maskColor_; }
  void setMaskColor(std::int32_t colour);
  std::uint8_t SmoothPicture() const { return smoothPicture_; }
  void setSmoothPicture(std::uint8_t v);
  // Copies a block from one surface to another, leaving out the source pixels of TransColor.
  void TransBltnow(platform::DeviceContext& dest, std::int32_t x, std::int32_t y,
                   std::int32_t width, std::int32_t height, const platform::Image& source,
                   std::int32_t xSrc, std::int32_t ySrc, std::int32_t transColor);
  bool PlaneFace() const { return planeFace_; }
  void setPlaneFace(bool on);
  std::int32_t ControlType() const { return controlType_; }
  void setControlType(std::int32_t type);
  bool Value() const { return value_; }
  void setValue(bool on);
  bool AlwaysUp() const { return alwaysUp_; }
  void setAlwaysUp(bool on);
  bool UseCornerStyle() const { return useCornerStyle_; }
  void setUseCornerStyle(bool on) override;
  std::int32_t CornerStyle() const { return cornerStyle_; }
  void setCornerStyle(std::int32_t style);

  // --- events; arguments by reference, the button does not read them back ---
  platform::Event<> Click;
  platform::Event<> DblClick;
  platform::Event<std::int16_t&, std::int16_t&> KeyDown;
  platform::Event<std::int16_t&> KeyPress;
  platform::Event<std::int16_t&, std::int16_t&> KeyUp;
  platform::Event<std::int16_t&, std::int16_t&, float&, float&> MouseDown;
  platform::Event<std::int16_t&, std::int16_t&, float&, float&> MouseMove;
  platform::Event<std::int16_t&, std::int16_t&, float&, float&> MouseUp;
  platform::Event<std::int16_t&> MouseIn;
  platform::Event<std::int16_t&> MouseOut;

  // --- modAPI::HoverButton ---
  bool Visible() const override { return UserControl::Visible(); }
  platform::RECT ScreenRect() const override { return UserControl::ScreenRect(); }
  float Left() const override { return static_cast<float>(UserControl::Left()); }
  float Top() const override { return static_cast<float>(UserControl::Top()); }
  float Width() const override { return static_cast<float>(UserControl::Width()); }
  float Height() const override { return static_cast<float>(UserControl::Height()); }
  void Move(float left, float top, float width, float height) override;
  void ZOrder(std::int32_t position) override { UserControl::ZOrder(position); }

  // --- run-time state, for the owner's tests and the scroll bar ---
  bool IsPressed() const { return pressed_ != 0; }
  bool IsHover() const { return hover_ != 0; }
  bool IsMouseDown() const { return mouseDown_; }
  bool KeyLatched() const { return keyLatch_ != 0; }
  bool HasFocusFlag() const { return hasFocus_ != 0; }
  const platform::Timer& OverTimer() const { return overTimer_; }
  // The hover poll's tick (the timer calls it every 10 ms while hovering).
  void OverTimer_Timer();
  // The registered access key, lower case; empty for none.
  QString AccessKey() const { return AccessKeys(); }

  // --- layout, for tests ---
  const ButtonRect& CaptionRect() const { return captionRect_; }
  const ButtonRect& PictureRect() const { return pictureRect_; }
  const ButtonRect& ContentRect() const { return contentRect_; }

  // The colour routines the whole control uses.
  static std::uint32_t TranslateColor(std::int32_t colour);
  static std::uint32_t ShiftColor(std::uint32_t colour, std::int32_t delta);
  // The access key of a caption: "&" marks it, "&&" is a literal ampersand.
  static QString AccessKeyOf(const QString& caption);

 protected:
  void UserControl_Resize() override;
  void CompleteSurface() override;
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertyBag& bag) override;
  void UserControl_WriteProperties(platform::PropertyBag& bag) override;
  void UserControl_AmbientChanged(const QString& name) override;
  void UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_DblClick() override;
  void UserControl_KeyDown(std::int16_t keyCode, std::int16_t shift) override;
  void UserControl_KeyUp(std::int16_t keyCode, std::int16_t shift) override;
  void UserControl_KeyPress(std::int16_t keyAscii) override;
  void UserControl_EnterFocus() override;
  void UserControl_ExitFocus() override;
  void UserControl_AccessKeyPress(std::int16_t keyAscii) override;

 private:
  void Mark(const char* property) { PropertyChangedNotify(QString::fromLatin1(property)); }
  void g_Font_FontChanged(const QString& name);
  void SetAccessKey();
  bool Inside(float x, float y) const;
  bool Checked() const { return value_ && (controlType_ == 1 || controlType_ == 2); }
  void ClearPress();

  // drawing
  void CalcLayout();
  void MeasureCaption();
  void DrawFace();
  void DrawFaceStyle1();
  void DrawFaceStyle2(std::int32_t state, std::int32_t hover);
  void DrawFaceStyle3(std::uint8_t& state);
  void DrawFaceStyle4(std::uint8_t& state);
  void DrawHighlightBorder(bool raised, std::uint32_t colour);
  void DrawCaption();
  void DrawCaptionText(ButtonRect rect, std::uint32_t colour);
  void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                std::uint32_t colour);
  void DrawRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                std::uint32_t colour, bool fill);

  // pictures
  void DrawPicture();
  void DrawBitmapPicture(std::uint8_t inColour, const ButtonRect& dest, std::uint8_t smooth,
                         std::uint8_t shadow, std::uint8_t grey);
  void DrawIconPicture(std::uint8_t inColour, const ButtonRect& dest, std::uint8_t smooth,
                       std::uint8_t shadow, std::uint8_t grey);
  void DrawStateImage(const platform::Image& image, std::int32_t x, std::int32_t y,
                      std::uint8_t shadow);
  void GreyBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
               const platform::Image& source, std::int32_t transColor, std::uint8_t blend);

  ButtonFont g_Font;
  platform::Event<const QString&>::Subscription fontSubscription_;
  platform::Timer overTimer_;
  platform::Event<>::Subscription overTimerSubscription_;

  // persistent
  bool showFocusRect_ = false;
  std::uint8_t greyPicture_ = 0;
  QString caption_;
  ButtonFaceStyle buttonStyle_ = ButtonFaceStyle{0};
  std::int32_t picturePosition_ = 0;
  platform::PictureRef normalPicture_;
  platform::PictureRef shownPicture_;
  std::int32_t pictureWidth_ = 0;
  std::int32_t pictureHeight_ = 0;
  std::int32_t pictureSize_ = 0;
  std::int32_t originalPicSizeW_ = 0;
  std::int32_t originalPicSizeH_ = 0;
  platform::PictureRef pictureHover_;
  std::int32_t xpColorPressed_ = 0;
  std::int32_t xpColorHover_ = 0;
  bool xpDefaultColors_ = false;
  std::int32_t backColor_ = 0;
  std::int32_t foreColor_ = 0;
  std::int32_t maskColor_ = 0;
  std::uint8_t smoothPicture_ = 0;
  bool planeFace_ = false;
  std::int32_t controlType_ = 0;
  bool value_ = false;
  bool alwaysUp_ = false;
  bool useCornerStyle_ = false;
  std::int32_t cornerStyle_ = 0;

  // run time
  std::uint8_t hasFocus_ = 0;
  bool faceStale_ = false;  // a change waits for the next read of the surface
  std::uint8_t pressed_ = 0;
  std::uint8_t hover_ = 0;
  bool mouseDown_ = false;
  std::int16_t lastButton_ = 0;
  std::int16_t lastShift_ = 0;
  float lastX_ = 0;
  float lastY_ = 0;
  std::uint8_t keyLatch_ = 0;

  // layout
  std::int32_t W_ = 0;
  std::int32_t H_ = 0;
  ButtonRect clientRect_;
  ButtonRect contentRect_;
  ButtonRect captionRect_;
  ButtonRect pictureRect_;
  ButtonRect style1PictureRect_;
  ButtonRect focusRect_;
};
