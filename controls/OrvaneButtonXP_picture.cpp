// OrvaneButtonXP: the picture, drawn after the face into the picture rectangle: bitmaps with
// their mask colour left out, icons with their mask; faded, grey, embossed or as a shadow.

#include <algorithm>

#include "controls/OrvaneButtonXP.h"
#include "platform/Colors.h"
#include "platform/PictureDraw.h"

using platform::Image;
using platform::RECT;

namespace {

// Scratch pictures larger than this are not made: a stored drawing size out of all reason
// would otherwise ask for gigabytes at every redraw.
constexpr std::int32_t kMaxScratchSide = 4096;

bool UsableSize(std::int32_t w, std::int32_t h) {
  return w > 0 && h > 0 && w <= kMaxScratchSide && h <= kMaxScratchSide;
}

}  // namespace

void OrvaneButtonXP::TransBltnow(platform::DeviceContext& dest, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height, const Image& source,
                                 std::int32_t xSrc, std::int32_t ySrc, std::int32_t transColor) {
  platform::TransparentBlt(dest, x, y, width, height, source, xSrc, ySrc,
                           TranslateColor(transColor) & 0xFFFFFF);
}

void OrvaneButtonXP::GreyBlt(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, const Image& source, std::int32_t transColor,
                             std::uint8_t blend) {
  // An icon leaves out the pixels its drawing did not change; a bitmap its mask colour.
  const bool icon = shownPicture_ && shownPicture_->Type() == platform::vbPicTypeIcon;
  const std::optional<std::uint32_t> key =
      icon ? std::nullopt : std::optional<std::uint32_t>(static_cast<std::uint32_t>(transColor) & 0xFFFFFF);
  platform::GreyBlt(Surface(), x, y, width, height, source, key,
                    blend == 1 ? platform::GreyLook::Blend : platform::GreyLook::Grey);
}

// The disabled look (embossed: the picture's non-white pixels in the highlight colour one
// pixel right and down, then in the shadow colour in place) or, with `shadow` 1, a flat
// silhouette halfway between the face colour and grey 125.
void OrvaneButtonXP::DrawStateImage(const Image& image, std::int32_t x, std::int32_t y,
                                    std::uint8_t shadow) {
  Image& surface = Surface();
  if (shadow != 1) {
    platform::DrawInk(surface, image, x + 1, y + 1, platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT));
    platform::DrawInk(surface, image, x, y, platform::GetSysColor(platform::COLOR_BTNSHADOW));
    return;
  }
  const std::uint32_t back = TranslateColor(static_cast<std::int32_t>(SurfaceBackColor()));
  const std::int32_t r = back & 0xFF, g = (back >> 8) & 0xFF, b = (back >> 16) & 0xFF;
  platform::DrawInk(surface, image, x, y,
                    static_cast<std::uint32_t>((r + 125) / 2) |
                        (static_cast<std::uint32_t>((g + 125) / 2) << 8) |
                        (static_cast<std::uint32_t>((b + 125) / 2) << 16));
}

void OrvaneButtonXP::DrawBitmapPicture(std::uint8_t inColour, const RECT& dest,
                                       std::uint8_t smooth, std::uint8_t shadow,
                                       std::uint8_t grey) {
  const std::int32_t OW = originalPicSizeW_, OH = originalPicSizeH_;
  const std::int32_t PW = pictureWidth_, PH = pictureHeight_;
  if (!UsableSize(OW, OH) || !UsableSize(PW, PH)) return;
  const Image& bits = shownPicture_->Bits();
  Image a(OW, OH, 0);
  if (inColour == 1) {
    platform::DeviceContext dcA(a);
    dcA.BitBlt(0, 0, OW, OH, bits, 0, 0, platform::SRCCOPY);
    const Image b = platform::StretchAnd(a, PW, PH);
    if (smooth == 1) GreyBlt(dest.Left, dest.Top, PW, PH, b, maskColor_, 1);
    else if (grey == 1) GreyBlt(dest.Left, dest.Top, PW, PH, b, maskColor_, 0);
    else TransBltnow(Dc(), dest.Left, dest.Top, PW, PH, b, 0, 0, maskColor_);
    return;
  }
  a.Fill(0xFFFFFF);
  platform::DeviceContext dcA(a);
  TransBltnow(dcA, 0, 0, OW, OH, bits, 0, 0, maskColor_);
  DrawStateImage(platform::StretchAnd(a, PW, PH), dest.Left, dest.Top, shadow);
}

void OrvaneButtonXP::DrawIconPicture(std::uint8_t inColour, const RECT& dest, std::uint8_t smooth,
                                     std::uint8_t shadow, std::uint8_t grey) {
  const std::int32_t PW = dest.Right - dest.Left, PH = dest.Bottom - dest.Top;
  if (!UsableSize(PW, PH)) return;
  const platform::Picture& icon = *shownPicture_;
  Image d(PW, PH, 0);
  if (inColour == 0) {
    platform::DrawIconEx(d, 0, 0, icon, PW, PH, platform::DI_MASK);
    platform::DrawIconEx(d, 0, 0, icon, PW, PH, platform::DI_NORMAL);
    DrawStateImage(d, dest.Left, dest.Top, shadow);
  } else if (smooth == 1 || grey == 1) {
    platform::DeviceContext dcD(d);
    dcD.BitBlt(0, 0, PW, PH, Surface(), dest.Left, dest.Top, platform::SRCCOPY);
    platform::DrawIconEx(d, 0, 0, icon, PW, PH, platform::DI_NORMAL);
    GreyBlt(dest.Left, dest.Top, PW, PH, d, -1, smooth == 1 ? 1 : 0);
  } else {
    platform::DrawIconEx(Surface(), dest.Left, dest.Top, icon, PW, PH, platform::DI_NORMAL);
  }
}

void OrvaneButtonXP::DrawPicture() {
  if (!shownPicture_) return;
  const RECT saved = pictureRect_;
  std::int32_t offset = 0;
  if (pressed_ == 0 && Checked() && buttonStyle_ == ButtonFaceStyle::Flat) offset = -2;
  else if ((pressed_ != 0 || Checked()) && buttonStyle_ != ButtonFaceStyle::Flat) offset = 1;
  pictureRect_ = RECT{saved.Left + offset, saved.Top + offset, saved.Right + offset,
                      saved.Bottom + offset};
  const std::int16_t type = shownPicture_->Type();
  auto draw = [&](std::uint8_t inColour, const RECT& rect, std::uint8_t smooth,
                  std::uint8_t shadow, std::uint8_t grey) {
    if (type == platform::vbPicTypeBitmap) DrawBitmapPicture(inColour, rect, smooth, shadow, grey);
    else if (type == platform::vbPicTypeIcon) DrawIconPicture(inColour, rect, smooth, shadow, grey);
  };
  if (!UserControl::Enabled()) {
    draw(0, pictureRect_, 0, 0, 0);
  } else {
    if (buttonStyle_ == ButtonFaceStyle::Flat && hover_ != 0 && pressed_ == 0)
      draw(0, style1PictureRect_, 0, 1, 0);
    if (hover_ == 0) draw(1, pictureRect_, smoothPicture_, 0, greyPicture_);
    else draw(1, pictureRect_, 0, 0, 0);
  }
  pictureRect_ = saved;
}
