// OrvaneButtonXP: window region, layout of caption and picture, the redraw, the faces and
// the caption.

#include <algorithm>
#include <vector>

#include "controls/OrvaneButtonXP.h"
#include "core/Rounding.h"
#include "platform/Colors.h"
#include "platform/Region.h"

using platform::RECT;

namespace {

// The first character a caption shows: "&" marks an access key, "&&" is one "&".
QChar FirstShownChar(const QString& caption) {
  if (caption.isEmpty()) return QChar();
  if (caption.at(0) != QChar(u'&')) return caption.at(0);
  return caption.size() > 1 ? caption.at(1) : QChar();
}

// The caption is drawn with the device context's own text drawing: "&" prefixes underlined,
// lines wrapped at blanks, centred between the margins.
constexpr std::uint32_t kCaptionFormat = platform::DT_CENTER | platform::DT_WORDBREAK;

constexpr std::int32_t kMargin = 1;  // left and right margins of the caption

bool MarlettDrawnAsShapes(const platform::Font& font) {
  return font.Name.compare(QStringLiteral("Marlett"), Qt::CaseInsensitive) == 0 &&
         !platform::FaceInstalled(QStringLiteral("Marlett"));
}

// The side of the square that a glyph drawn as a shape fills.
std::int32_t ShapeSize(const platform::Font& font) {
  return std::max(3, platform::PointsToPixels(font.Size) / 2);
}

}  // namespace

std::uint32_t OrvaneButtonXP::TranslateColor(std::int32_t colour) {
  if (colour > 0xFFFFFF || colour < 0)
    return platform::GetSysColor(static_cast<std::int32_t>(colour & 0xFFFFFF));
  return static_cast<std::uint32_t>(colour);
}

std::uint32_t OrvaneButtonXP::ShiftColor(std::uint32_t colour, std::int32_t delta) {
  auto channel = [&](int shift) {
    const std::int32_t v = static_cast<std::int32_t>((colour >> shift) & 0xFF) + delta;
    return static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

void OrvaneButtonXP::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2, std::uint32_t colour) {
  platform::DeviceContext& dc = Dc();
  dc.SetPen(platform::PS_SOLID, 1, colour);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

void OrvaneButtonXP::DrawRect(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom, std::uint32_t colour, bool fill) {
  const std::uint32_t c = platform::ResolveColor(colour);
  if (fill) Dc().FillRect(RECT{left, top, right, bottom}, c);
  else Dc().FrameRect(RECT{left, top, right, bottom}, c);
}

// --- size, region, layout ---

void OrvaneButtonXP::UserControl_Resize() {
  if (ScaleWidth() < 10) setWidth(10);    // 150 twips
  if (ScaleHeight() < 10) setHeight(10);
  W_ = ScaleWidth();
  H_ = ScaleHeight();
  focusRect_ = RECT{3, 3, W_ - 3, H_ - 3};
  platform::Region region;
  if (buttonStyle_ == ButtonFaceStyle::Shaded || buttonStyle_ == ButtonFaceStyle::DarkGradient ||
      buttonStyle_ == ButtonFaceStyle::HoverFrame) {
    region = platform::CreateRoundRectRgn(0, 0, W_ + 1, H_ + 1, 5, 5);
    if (useCornerStyle_) {
      switch (cornerStyle_) {
        case 1: region.Combine(platform::CreateRectRgn(0, 0, W_ - 2, H_ + 1)); break;
        case 2: region.Combine(platform::CreateRectRgn(3, 0, W_ + 1, H_ + 1)); break;
        case 3: region.Combine(platform::CreateRectRgn(0, 0, W_ + 1, H_ + 1)); break;
        default: break;
      }
    }
  } else {
    region = platform::CreateRectRgn(0, 0, W_ + 1, H_ + 1);
  }
  SetWindowRgn(std::move(region));
  CalcLayout();
  Refresh();
}

void OrvaneButtonXP::MeasureCaption() {
  const RECT& c = contentRect_;
  RECT r = captionRect_;
  const platform::Font font = SurfaceFont();
  if (MarlettDrawnAsShapes(font)) {
    // The shape's own square, with room for the cross's second pixel and for rounding: the
    // stand-in font's letter would be narrower or lower and cut the shape off.
    const std::int32_t side = ShapeSize(font) + 3;
    r.Left = vb::CLng(c.Left + ((c.Right - c.Left) - side) / 2.0);
    r.Top = vb::CLng(c.Top + ((c.Bottom - c.Top) - side) / 2.0);
    r.Right = r.Left + side;
    r.Bottom = r.Top + side;
    captionRect_ = r;
    return;
  }
  RECT text{r.Left + kMargin, r.Top, r.Right - kMargin, r.Bottom};
  platform::DeviceContext& dc = Dc();
  {
    platform::StateSaver keep(dc);
    dc.SetFont(SurfaceFont());
    dc.DrawText(caption_, text, kCaptionFormat | platform::DT_CALCRECT);
  }
  const std::int32_t w = (text.Right - text.Left) + 2 * kMargin;
  const std::int32_t h = text.Bottom - text.Top;
  const double cW = c.Right - c.Left, cH = c.Bottom - c.Top;
  r.Left = vb::CLng(c.Left + (cW - w) / 2.0);
  r.Top = vb::CLng(c.Top + (cH - h) / 2.0);
  r.Right = r.Left + w;
  r.Bottom = r.Top + h;
  captionRect_ = r;
}

void OrvaneButtonXP::CalcLayout() {
  clientRect_ = RECT{0, 0, W_ - 1, H_ - 1};
  contentRect_ = RECT{clientRect_.Left + 4, clientRect_.Top + 4, clientRect_.Right - 3,
                      clientRect_.Bottom - 3};
  const RECT& c = contentRect_;
  const double cL = c.Left, cT = c.Top, cW = c.Right - c.Left, cH = c.Bottom - c.Top;
  const double PW = pictureWidth_, PH = pictureHeight_;
  // A picture object without an image is no picture: it must not take room from the caption.
  if (!platform::HasImage(shownPicture_)) {
    captionRect_ = contentRect_;
    MeasureCaption();
    return;
  }
  RECT& p = pictureRect_;
  if (caption_.isEmpty()) {
    p.Left = vb::CLng(cL + (cW - PW) / 2);
    p.Top = vb::CLng(cT + (cH - PH) / 2);
  } else {
    captionRect_ = contentRect_;
    MeasureCaption();
    RECT& t = captionRect_;
    const std::int32_t w = t.Right - t.Left, h = t.Bottom - t.Top;
    switch (picturePosition_) {
      case 1:
        p.Top = vb::CLng(cT + (cH - PH) / 2);
        p.Left = vb::CLng(cL + (cW - (PW + 4 + w)) / 2);
        t.Top = vb::CLng(cT + (cH - h) / 2);
        t.Left = p.Left + pictureWidth_ + 4;
        break;
      case 2:
        t.Top = vb::CLng(cT + (cH - h) / 2);
        t.Left = vb::CLng(cL + (cW - (PW + 4 + w)) / 2);
        p.Top = vb::CLng(cT + (cH - PH) / 2);
        p.Left = t.Left + w + 4;
        break;
      case 0:
        p.Top = vb::CLng(cT + (cH - (PH + h)) / 2);
        p.Left = vb::CLng(cL + (cW - PW) / 2);
        t.Top = p.Top + pictureHeight_;
        t.Left = vb::CLng(cL + (cW - w) / 2);
        break;
      case 3:
        t.Top = vb::CLng(cT + (cH - (PH + h)) / 2);
        t.Left = vb::CLng(cL + (cW - w) / 2);
        p.Top = t.Top + h;
        p.Left = vb::CLng(cL + (cW - PW) / 2);
        break;
      default:
        break;  // the picture keeps its place, the caption stays centred
    }
    t.Right = t.Left + w;
    t.Bottom = t.Top + h;
  }
  p.Right = p.Left + pictureWidth_;
  p.Bottom = p.Top + pictureHeight_;
  if (buttonStyle_ == ButtonFaceStyle::Flat)
    style1PictureRect_ = RECT{p.Left + 1, p.Top + 1, p.Right + 1, p.Bottom + 1};
}

// --- redraw ---

void OrvaneButtonXP::Refresh() {
  faceStale_ = true;
  ShowSurface();
}

void OrvaneButtonXP::CompleteSurface() {
  if (!faceStale_) return;
  faceStale_ = false;  // drawing the picture reads the surface
  Cls();
  DrawFace();
  DrawPicture();
  if (hasFocus_ != 0 && showFocusRect_ && buttonStyle_ != ButtonFaceStyle::Shaded)
    Dc().DrawFocusRect(focusRect_);
  DrawCaption();
}

void OrvaneButtonXP::DrawFace() {
  std::uint8_t state = pressed_ != 0 ? 3 : (hover_ != 0 ? 2 : 1);
  switch (buttonStyle_) {
    case ButtonFaceStyle::Flat:
      DrawFaceStyle1();
      if (hover_ != 0) DrawRect(0, 0, W_, H_, TranslateColor(foreColor_), false);
      break;
    case ButtonFaceStyle::Shaded:
      if (pressed_ != 0) DrawFaceStyle2(2, 0);
      else if (hover_ != 0) DrawFaceStyle2(0, 1);
      else DrawFaceStyle2(0, 0);
      break;
    case ButtonFaceStyle::DarkGradient: DrawFaceStyle3(state); break;
    case ButtonFaceStyle::HoverFrame: DrawFaceStyle4(state); break;
    default: break;
  }
}

void OrvaneButtonXP::DrawFaceStyle2(std::int32_t state, std::int32_t hover) {
  const std::int32_t W = W_, H = H_;
  const bool roundLeft = !(useCornerStyle_ && (cornerStyle_ == 1 || cornerStyle_ == 3));
  const bool roundRight = !(useCornerStyle_ && (cornerStyle_ == 2 || cornerStyle_ == 3));
  const std::uint32_t back = TranslateColor(backColor_);
  DrawRect(0, 0, W, H, back, true);
  auto corners = [&](std::uint32_t colour) {
    if (roundLeft) {
      Dc().SetPixel(1, 1, colour);
      Dc().SetPixel(1, H - 2, colour);
    }
    if (roundRight) {
      Dc().SetPixel(W - 2, 1, colour);
      Dc().SetPixel(W - 2, H - 2, colour);
    }
  };
  if (!UserControl::Enabled()) {
    const std::uint32_t b = planeFace_ ? back : ShiftColor(back, 48);
    DrawRect(0, 0, W, H, planeFace_ ? b : ShiftColor(b, -24), true);
    DrawRect(0, 0, W, H, ShiftColor(b, -84), false);
    corners(ShiftColor(b, -72));
    return;
  }
  const std::uint32_t focusColour = xpDefaultColors_ ? 0xE6AA8Cu : TranslateColor(xpColorPressed_);
  const std::uint32_t hoverColour = xpDefaultColors_ ? 0x4799E1u : TranslateColor(xpColorHover_);
  const bool up = alwaysUp_ || (state == 0 && !Checked());
  std::uint32_t base = back;
  if (up) {
    if (!planeFace_) {
      base = ShiftColor(back, 58);
      const float factor = 30.0f / static_cast<float>(H);
      for (std::int32_t y = 1; y <= H; ++y)
        DrawLine(0, y, W, y, ShiftColor(base, vb::CLng(-static_cast<float>(y) * factor)));
    }
  } else {
    if (!planeFace_) {
      base = ShiftColor(ShiftColor(back, 48), -22);
      const float factor = 20.0f / static_cast<float>(H);
      for (std::int32_t i = 1; i <= H; ++i)
        DrawLine(0, H - i, W, H - i, ShiftColor(base, vb::CLng(-static_cast<float>(i) * factor)));
    }
  }
  DrawRect(0, 0, W, H, 0x404040, false);
  corners(0x404040);
  DrawHighlightBorder(up, hasFocus_ != 0 ? focusColour : base);
  if (hover == 1) DrawHighlightBorder(up, hoverColour);
}

void OrvaneButtonXP::DrawHighlightBorder(bool raised, std::uint32_t c) {
  const std::int32_t W = W_, H = H_;
  const std::int32_t sL = (useCornerStyle_ && (cornerStyle_ == 1 || cornerStyle_ == 3)) ? 1 : 0;
  const std::int32_t sR = (useCornerStyle_ && (cornerStyle_ == 2 || cornerStyle_ == 3)) ? 1 : 0;
  auto shade = [&](std::int32_t up, std::int32_t down) { return ShiftColor(c, raised ? up : down); };
  DrawLine(2 - sL, H - 2, W - 2 + sR, H - 2, shade(-62, 28));
  DrawLine(1, H - 3, W - 2, H - 3, shade(-38, 14));
  DrawLine(W - 2, 2, W - 2, H - 2, shade(-44, 5));
  DrawLine(W - 3, 3, W - 3, H - 3, shade(-28, 0));
  DrawLine(2 - sL, 1, W - 2 + sR, 1, shade(26, -46));
  DrawLine(1, 2, W - 2, 2, shade(13, -30));
  DrawLine(1, 2, 1, H - 2, shade(5, -32));
  if (raised) DrawLine(2, 3, 2, H - 3, shade(-5, -22));
  else DrawLine(2, 2, 2, H - 2, shade(-5, -22));
}

void OrvaneButtonXP::DrawFaceStyle1() {
  if (hover_ == 0) {
    setSurfaceBackColor(static_cast<std::uint32_t>(backColor_));
    return;
  }
  const std::int32_t t = pressed_ != 0 ? 128 : 176;
  std::uint32_t colour = 0;
  if (xpDefaultColors_) {
    const std::uint32_t h = platform::GetSysColor(13);
    for (int shift = 0; shift <= 16; shift += 8) {
      const std::int32_t ch = static_cast<std::int32_t>((h >> shift) & 0xFF);
      const std::int32_t v = std::min(255, ch * (255 - t) / 255 + t);
      colour |= static_cast<std::uint32_t>(v) << shift;
    }
  } else {
    colour = static_cast<std::uint32_t>(pressed_ != 0 ? xpColorPressed_ : xpColorHover_);
  }
  setSurfaceBackColor(colour);
}

void OrvaneButtonXP::DrawFaceStyle3(std::uint8_t& state) {
  const std::int32_t W = W_, H = H_;
  const std::uint32_t dark = platform::GetSysColor(platform::COLOR_3DDKSHADOW);
  DrawRect(0, 0, W, H, dark, true);
  const float fh = static_cast<float>(H);
  float s = 50.0f / fh;
  if (UserControl::Enabled()) s = (state == 1 ? 180.0f : state == 2 ? 220.0f : 240.0f) / fh;
  const std::uint32_t b = ShiftColor(TranslateColor(backColor_), -150);
  const std::int32_t m = vb::CLng(H / 2.0);
  for (std::int32_t y = m; y <= H - 3; ++y)
    DrawLine(2, y, W - 2, y, ShiftColor(b, vb::CLng(s * static_cast<float>(y))));
  const std::uint32_t g = ShiftColor(b, vb::CLng(static_cast<float>(m) * s));
  for (std::int32_t i = m - 2; i >= 1; --i)
    DrawLine(2, m - i, W - 2, m - i, ShiftColor(g, vb::CLng(s * static_cast<float>(i) / 2.0f)));
  const std::int32_t q = vb::CLng(H / 5.0);
  const std::uint32_t k = Dc().GetPixel(2, q);
  for (std::int32_t i = q - 2; i >= 1; --i)
    DrawLine(2, q - i, W - 2, q - i, ShiftColor(k, vb::CLng(s * static_cast<float>(i) * 3.0f)));
  for (auto [x, y] : {std::pair{1, 1}, std::pair{1, H - 2}, std::pair{W - 2, 1}, std::pair{W - 2, H - 2}})
    Dc().SetPixel(x, y, dark);
}

void OrvaneButtonXP::DrawFaceStyle4(std::uint8_t& state) {
  const std::int32_t W = W_, H = H_;
  if (!UserControl::Enabled() || state == 1) return;
  const std::uint32_t back = TranslateColor(backColor_);
  std::uint32_t f = 0;
  if (state == 2) {
    const std::uint32_t b = ShiftColor(back, 27);
    DrawRect(0, 0, W, H, b, true);
    DrawLine(2, H - 2, W - 2, H - 2, ShiftColor(b, -24));
    DrawLine(1, H - 3, W - 2, H - 3, ShiftColor(b, -16));
    DrawLine(W - 2, 2, W - 2, H - 2, ShiftColor(b, -24));
    DrawLine(W - 3, 3, W - 3, H - 3, ShiftColor(b, -16));
    DrawLine(W - 4, 2, W - 4, H - 2, ShiftColor(b, -8));
    DrawLine(W - 5, 3, W - 5, H - 3, ShiftColor(b, -5));
    DrawLine(2, 1, W - 2, 1, ShiftColor(b, 30));
    DrawLine(1, 2, W - 2, 2, ShiftColor(b, 10));
    f = ShiftColor(back, -25);
  } else {
    DrawRect(0, 0, W, H, ShiftColor(back, -13), true);
    f = ShiftColor(back, -60);
  }
  DrawRect(0, 0, W, H, f, false);
  for (auto [x, y] : {std::pair{1, 1}, std::pair{1, H - 2}, std::pair{W - 2, 1}, std::pair{W - 2, H - 2}})
    Dc().SetPixel(x, y, f);
}

// --- caption ---

void OrvaneButtonXP::DrawCaption() {
  if (caption_.isEmpty()) return;
  const std::uint32_t colour = TranslateColor(foreColor_);
  RECT r = captionRect_;
  if ((pressed_ != 0 || Checked()) && buttonStyle_ != ButtonFaceStyle::Flat &&
      buttonStyle_ != ButtonFaceStyle::DarkGradient) {
    r.Left += 1; r.Top += 1; r.Right += 1; r.Bottom += 1;
  }
  if (UserControl::Enabled()) {
    DrawCaptionText(r, colour);
  } else {
    DrawCaptionText(RECT{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1},
                    platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT));
    DrawCaptionText(r, platform::GetSysColor(platform::COLOR_BTNSHADOW));
  }
}

void OrvaneButtonXP::DrawCaptionText(RECT rect, std::uint32_t colour) {
  platform::DeviceContext& dc = Dc();
  platform::StateSaver keep(dc);
  dc.IntersectClip(rect);
  dc.SetBkMode(platform::TRANSPARENT);
  dc.SetTextColor(colour);
  const platform::Font font = SurfaceFont();
  dc.SetFont(font);
  if (MarlettDrawnAsShapes(font)) {
    // Without the symbol font the arrow and cross glyphs are drawn as shapes of the glyph's
    // size, centred in the caption rectangle.
    const std::int32_t size = ShapeSize(font);
    const double cx = (rect.Left + rect.Right) / 2.0, cy = (rect.Top + rect.Bottom) / 2.0;
    const double h = size / 2.0;
    platform::Polygon shape;
    const QChar g = FirstShownChar(caption_);
    if (g == QChar(u'5')) shape = {{cx - h, cy + h / 2}, {cx + h, cy + h / 2}, {cx, cy - h / 2}};
    else if (g == QChar(u'6')) shape = {{cx - h, cy - h / 2}, {cx + h, cy - h / 2}, {cx, cy + h / 2}};
    else if (g == QChar(u'3')) shape = {{cx + h / 2, cy - h}, {cx + h / 2, cy + h}, {cx - h / 2, cy}};
    else if (g == QChar(u'4')) shape = {{cx - h / 2, cy - h}, {cx - h / 2, cy + h}, {cx + h / 2, cy}};
    if (!shape.empty()) {
      dc.FillPolygons(std::span<const platform::Polygon>(&shape, 1), colour);
    } else if (g == QChar(u'r')) {
      const std::int32_t x0 = vb::CLng(cx - h), y0 = vb::CLng(cy - h);
      const std::int32_t n = 2 * vb::CLng(h);
      dc.SetPen(platform::PS_SOLID, 1, colour);
      // Two pixels thick; a line leaves out its last point, so each runs one step further
      // to end on the corner.
      for (std::int32_t d = 0; d <= 1; ++d) {
        dc.MoveTo(x0 + d, y0);
        dc.LineTo(x0 + d + n + 1, y0 + n + 1);
        dc.MoveTo(x0 + d + n, y0);
        dc.LineTo(x0 + d - 1, y0 + n + 1);
      }
    }
    return;
  }

  // The clip is the caption rectangle; the text runs between the margins.
  RECT text{rect.Left + kMargin, rect.Top, rect.Right - kMargin, rect.Bottom};
  dc.DrawText(caption_, text, kCaptionFormat | platform::DT_NOCLIP);
}
