// OrvaneButtonXP: properties, property bag and the values of a newly placed button.

#include "controls/OrvaneButtonXP.h"

#include "core/Rounding.h"
#include "platform/Colors.h"

using platform::PictureRef;

namespace {

constexpr std::int32_t kBtnFace = static_cast<std::int32_t>(0x8000000Fu);
constexpr std::int32_t kBtnText = static_cast<std::int32_t>(0x80000012u);
constexpr std::int32_t kBtnHighlight = static_cast<std::int32_t>(0x80000014u);
constexpr std::int32_t k3DLight = static_cast<std::int32_t>(0x80000016u);

}  // namespace

OrvaneButtonXP::OrvaneButtonXP() : overTimer_(10, false) {
  fontSubscription_ =
      g_Font.FontChanged.Subscribe([this](const QString& name) { g_Font_FontChanged(name); });
  overTimerSubscription_ = overTimer_.Tick.Subscribe([this] { OverTimer_Timer(); });
  setSurfaceFont(g_Font.Value());
}

OrvaneButtonXP::~OrvaneButtonXP() = default;

void OrvaneButtonXP::g_Font_FontChanged(const QString& /*name*/) {
  setSurfaceFont(g_Font.Value());
  CalcLayout();
  Refresh();
}

void OrvaneButtonXP::setEnabled(bool on) {
  if (on == UserControl::Enabled()) return;
  setEnabledState(on);
  // A disabled button takes no further input, so nothing can end a press or a latched key:
  // they are dropped instead of leaving the face drawn pressed.
  if (!on) ClearPress();
  Mark("Enabled");
  Refresh();
}

void OrvaneButtonXP::setFont(const platform::Font& font) {
  g_Font.setName(font.Name);
  g_Font.setSize(font.Size);
  g_Font.setBold(font.Bold);
  g_Font.setItalic(font.Italic);
  g_Font.setUnderline(font.Underline);
  g_Font.setStrikethrough(font.Strikethrough);
  Mark("Font");
}

void OrvaneButtonXP::setMousePointer(std::int16_t pointer) {
  setMousePointerState(pointer);
  Mark("MousePointer");
}

void OrvaneButtonXP::setMouseIcon(PictureRef icon) {
  setMouseIconState(std::move(icon));
  Mark("MouseIcon");
}

void OrvaneButtonXP::setShowFocusRect(bool on) {
  showFocusRect_ = on;
  Mark("ShowFocusRect");
  Refresh();
}

void OrvaneButtonXP::setGreyPicture(std::uint8_t v) {
  greyPicture_ = v;
  Mark("GreyPicture");
  if (v == 1) smoothPicture_ = 0;
  Refresh();
}

void OrvaneButtonXP::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Mark("Caption");
  SetAccessKey();
  CalcLayout();
  Refresh();
}

void OrvaneButtonXP::setButtonStyle(ButtonFaceStyle style) {
  buttonStyle_ = style;
  Mark("ButtonStyle");
  UserControl_Resize();
}

void OrvaneButtonXP::setPicturePosition(std::int32_t position) {
  picturePosition_ = position;
  Mark("PicturePosition");
  CalcLayout();
  Refresh();
}

void OrvaneButtonXP::setPicture(PictureRef picture) {
  normalPicture_ = picture;
  shownPicture_ = picture;
  // A picture object without an image counts as none here as well: its own size would be
  // 0 x 0 and a drawing size of nothing.
  if (!platform::HasImage(picture)) {
    originalPicSizeW_ = 32;
    originalPicSizeH_ = 32;
  } else {
    originalPicSizeW_ = platform::HiMetricToPixels(picture->Width());
    originalPicSizeH_ = platform::HiMetricToPixels(picture->Height());
  }
  Mark("Picture");
  if (platform::HasImage(picture) && pictureSize_ == 2) {
    pictureWidth_ = originalPicSizeW_;
    pictureHeight_ = originalPicSizeH_;
  }
  CalcLayout();
  Refresh();
}

void OrvaneButtonXP::setPictureWidth(std::int32_t v) {
  pictureWidth_ = v;
  Mark("PictureWidth");
  CalcLayout();
  Refresh();
}

void OrvaneButtonXP::setPictureHeight(std::int32_t v) {
  pictureHeight_ = v;
  Mark("PictureHeight");
  CalcLayout();
  Refresh();
}

void OrvaneButtonXP::setPictureSize(std::int32_t code) {
  pictureSize_ = code;
  Mark("PictureSize");
  switch (code) {
    case 0: pictureWidth_ = pictureHeight_ = 16; break;
    case 1: pictureWidth_ = pictureHeight_ = 32; break;
    case 4: pictureWidth_ = pictureHeight_ = 64; break;
    case 2:
      if (platform::HasImage(shownPicture_)) {
        pictureWidth_ = originalPicSizeW_;
        pictureHeight_ = originalPicSizeH_;
      } else {
        pictureWidth_ = pictureHeight_ = 32;
      }
      break;
    default: break;  // the drawing size stays
  }
  CalcLayout();
  Refresh();
}

void OrvaneButtonXP::setPictureHover(PictureRef picture) {
  pictureHover_ = std::move(picture);
  Mark("PictureHover");
}

void OrvaneButtonXP::setXPColor_Pressed(std::int32_t colour) {
  xpColorPressed_ = colour;
  Mark("XPColor_Pressed");
}

void OrvaneButtonXP::setXPColor_Hover(std::int32_t colour) {
  xpColorHover_ = colour;
  Mark("XPColor_Hover");
}

void OrvaneButtonXP::setXPDefaultColors(bool on) {
  xpDefaultColors_ = on;
  Mark("XPDefaultColors");
}

void OrvaneButtonXP::setBackColor(std::int32_t colour) {
  if (colour == backColor_) return;
  backColor_ = colour;
  Mark("BackColor");
  setSurfaceBackColor(static_cast<std::uint32_t>(colour));
  Refresh();
}

void OrvaneButtonXP::setForeColor(std::int32_t colour) {
  if (colour == foreColor_) return;
  foreColor_ = colour;
  Mark("ForeColor");
  setSurfaceForeColor(static_cast<std::uint32_t>(colour));
  Refresh();
}

void OrvaneButtonXP::setMaskColor(std::int32_t colour) {
  // The colour as the display renders it: painted into a pixel and read back. Our surfaces
  // hold 24-bit colour, so this is the resolved colour itself.
  platform::Image probe(2, 2);
  probe.SetPixel(0, 0, TranslateColor(colour));
  maskColor_ = static_cast<std::int32_t>(probe.Pixel(0, 0) & 0xFFFFFFu);
  Mark("MaskColor");
  Refresh();
}

void OrvaneButtonXP::setSmoothPicture(std::uint8_t v) {
  smoothPicture_ = v;
  Mark("SmoothPicture");
  if (v == 1) greyPicture_ = 0;
  Refresh();
}

void OrvaneButtonXP::setPlaneFace(bool on) {
  planeFace_ = on;
  Mark("PlaneFace");
  Refresh();
}

void OrvaneButtonXP::setControlType(std::int32_t type) {
  controlType_ = type;
  Mark("ControlType");
  Refresh();
}

void OrvaneButtonXP::setValue(bool on) {
  if (on == value_) return;
  value_ = on;
  Mark("Value");
  Refresh();
}

void OrvaneButtonXP::setAlwaysUp(bool on) {
  if (on == alwaysUp_) return;
  alwaysUp_ = on;
  Mark("AlwaysUp");
  Refresh();
}

void OrvaneButtonXP::setUseCornerStyle(bool on) {
  if (on == useCornerStyle_) return;
  useCornerStyle_ = on;
  Mark("UseCornerStyle");
  UserControl_Resize();
}

void OrvaneButtonXP::setCornerStyle(std::int32_t style) {
  if (style == cornerStyle_) return;
  cornerStyle_ = style;
  Mark("CornerStyle");
  UserControl_Resize();
}

void OrvaneButtonXP::Move(float left, float top, float width, float height) {
  UserControl::Move(vb::CLng(left), vb::CLng(top), vb::CLng(width), vb::CLng(height));
}

// --- persistence ---

void OrvaneButtonXP::UserControl_InitProperties() {
  showFocusRect_ = true;
  backColor_ = kBtnFace;
  foreColor_ = kBtnText;
  setSurfaceBackColor(static_cast<std::uint32_t>(backColor_));
  setSurfaceForeColor(static_cast<std::uint32_t>(foreColor_));
  const platform::Font ambient = HostAmbientFont();
  setSurfaceFont(ambient);
  g_Font.Assign(ambient);
  caption_ = AmbientDisplayName();
  picturePosition_ = 1;
  buttonStyle_ = ButtonFaceStyle::Shaded;
  pictureWidth_ = pictureHeight_ = 32;
  pictureSize_ = 1;
  pictureHover_ = platform::Picture::Empty();
  normalPicture_ = platform::Picture::Empty();
  xpDefaultColors_ = true;
  xpColorPressed_ = 0x808080;
  xpColorHover_ = 0xC0C0C0;
  maskColor_ = 0;
  smoothPicture_ = 1;
  useCornerStyle_ = true;
  greyPicture_ = 0;
  planeFace_ = value_ = alwaysUp_ = false;
  controlType_ = cornerStyle_ = 0;
  originalPicSizeW_ = originalPicSizeH_ = 0;
}

void OrvaneButtonXP::UserControl_WriteProperties(platform::PropertyBag& bag) {
  const platform::Font ambient = HostAmbientFont();
  bag.WriteString("Caption", caption_, AmbientDisplayName());
  bag.WriteLong("PicturePosition", picturePosition_, 1);
  bag.WriteLong("ButtonStyle", static_cast<std::int32_t>(buttonStyle_), 1);
  bag.WritePicture("Picture", shownPicture_, nullptr);
  bag.WriteLong("PictureWidth", pictureWidth_, 32);
  bag.WriteLong("PictureHeight", pictureHeight_, 32);
  bag.WriteLong("PictureSize", pictureSize_, 1);
  bag.WriteLong("OriginalPicSizeW", originalPicSizeW_, 32);
  bag.WriteLong("OriginalPicSizeH", originalPicSizeH_, 32);
  bag.WritePicture("PictureHover", pictureHover_, nullptr);
  bag.WriteBool("Enabled", UserControl::Enabled(), true);
  bag.WriteFont("Font", SurfaceFont(), ambient);
  bag.WritePicture("MouseIcon", MouseIcon(), nullptr);
  bag.WriteLong("MousePointer", MousePointer(), 0);
  bag.WriteBool("ShowFocusRect", showFocusRect_, true);
  bag.WriteLong("XPColor_Pressed", xpColorPressed_, kBtnHighlight);
  bag.WriteLong("XPColor_Hover", xpColorHover_, k3DLight);
  bag.WriteBool("XPDefaultColors", xpDefaultColors_, true);
  bag.WriteLong("BackColor", backColor_, kBtnFace);
  bag.WriteLong("ForeColor", foreColor_, kBtnText);
  bag.WriteLong("MaskColor", maskColor_, 0);
  bag.WriteLong("SmoothPicture", smoothPicture_, 1);
  bag.WriteLong("GreyPicture", greyPicture_, 0);
  bag.WriteBool("PlaneFace", planeFace_, false);
  bag.WriteLong("ControlType", controlType_, 0);
  bag.WriteBool("Value", value_, false);
  bag.WriteBool("AlwaysUp", alwaysUp_, false);
  bag.WriteBool("UseCornerStyle", useCornerStyle_, true);
  bag.WriteLong("CornerStyle", cornerStyle_, 0);
}

void OrvaneButtonXP::UserControl_ReadProperties(const platform::PropertyBag& bag) {
  backColor_ = bag.ReadLong("BackColor", kBtnFace);
  setSurfaceBackColor(static_cast<std::uint32_t>(backColor_));
  foreColor_ = bag.ReadLong("ForeColor", kBtnText);
  setSurfaceForeColor(static_cast<std::uint32_t>(foreColor_));
  showFocusRect_ = bag.ReadBool("ShowFocusRect", true);
  caption_ = bag.ReadString("Caption", AmbientDisplayName());
  picturePosition_ = bag.ReadLong("PicturePosition", 1);
  buttonStyle_ = static_cast<ButtonFaceStyle>(bag.ReadLong("ButtonStyle", 1));
  shownPicture_ = bag.ReadPicture("Picture", nullptr);
  pictureWidth_ = bag.ReadLong("PictureWidth", 32);
  pictureHeight_ = bag.ReadLong("PictureHeight", 32);
  pictureSize_ = bag.ReadLong("PictureSize", 1);
  originalPicSizeW_ = bag.ReadLong("OriginalPicSizeW", 32);
  originalPicSizeH_ = bag.ReadLong("OriginalPicSizeH", 32);
  const platform::Font font = bag.ReadFont("Font", HostAmbientFont());
  setSurfaceFont(font);
  g_Font.Assign(font);
  pictureHover_ = bag.ReadPicture("PictureHover", nullptr);
  normalPicture_ = bag.ReadPicture("Picture", nullptr);
  setMouseIcon(bag.ReadPicture("MouseIcon", nullptr));
  setEnabledState(bag.ReadBool("Enabled", true));
  setMousePointerState(static_cast<std::int16_t>(bag.ReadLong("MousePointer", 0)));
  xpColorPressed_ = bag.ReadLong("XPColor_Pressed", kBtnHighlight);
  xpColorHover_ = bag.ReadLong("XPColor_Hover", k3DLight);
  xpDefaultColors_ = bag.ReadBool("XPDefaultColors", true);
  maskColor_ = bag.ReadLong("MaskColor", 0);
  smoothPicture_ = static_cast<std::uint8_t>(bag.ReadLong("SmoothPicture", 1) & 0xFF);
  greyPicture_ = static_cast<std::uint8_t>(bag.ReadLong("GreyPicture", 0) & 0xFF);
  planeFace_ = bag.ReadBool("PlaneFace", false);
  controlType_ = bag.ReadLong("ControlType", 0);
  value_ = bag.ReadBool("Value", false);
  alwaysUp_ = bag.ReadBool("AlwaysUp", false);
  useCornerStyle_ = bag.ReadBool("UseCornerStyle", true);
  cornerStyle_ = bag.ReadLong("CornerStyle", 0);
  SetAccessKey();
  CalcLayout();
  UserControl_Resize();
}
