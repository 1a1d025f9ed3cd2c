// OrvaneButtonXP: the picture, drawn after the face into the picture rectangle: bitmaps with
// their mask colour left out, icons with their mask; faded, grey, embossed or as a shadow.

#include <algorithm>

#include "controls/OrvaneButtonXP.h"
#include "core/Rounding.h"
#include "platform/Colors.h"

using platform::Image;
using platform::RECT;

namespace {

// Scratch pictures larger than this are not made: a stored drawing size out of all reason
// would otherwise ask for gigabytes at every redraw.
constexpr std::int32_t kMaxScratchSide = 4096;

bool UsableSize(std::int32_t w, std::int32_t h) {
  return w > 0 && h > 0 && w <= kMaxScratchSide && h <= kMaxScratchSide;
}

// A stretch in the default mode of a new device context: when shrinking, the source pixels
// that fall together are combined with AND (dark pixels win); when growing, pixels repeat.
Image StretchAnd(const Image& source, std::int32_t width, std::int32_t height) {
  Image out(width, height, 0);
  const std::int64_t sw = source.Width(), sh = source.Height();
  if (sw <= 0 || sh <= 0) return out;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::int64_t y0 = y * sh / height;
    const std::int64_t y1 = std::max(y0 + 1, (y + 1) * sh / height);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int64_t x0 = x * sw / width;
      const std::int64_t x1 = std::max(x0 + 1, (x + 1) * sw / width);
      std::uint32_t v = 0xFFFFFF;
      for (std::int64_t j = y0; j < y1; ++j)
        for (std::int64_t i = x0; i < x1; ++i)
          v &= source.Pixel(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
      out.SetPixel(x, y, v & 0xFFFFFF);
    }
  }
  return out;
}

// The window system's icon drawing, stretched to width x height (nearest pixel): the mask
// alone (white where transparent), the image alone, or both (mask ANDed, image XORed).
void DrawIconEx(Image& target, std::int32_t x, std::int32_t y, const platform::Picture& icon,
                std::int32_t width, std::int32_t height, std::uint32_t flags) {
  const std::int64_t iw = icon.PixelWidth(), ih = icon.PixelHeight();
  if (iw <= 0 || ih <= 0) return;
  for (std::int32_t j = 0; j < height; ++j) {
    const auto sy = static_cast<std::int32_t>(j * ih / height);
    for (std::int32_t i = 0; i < width; ++i) {
      const auto sx = static_cast<std::int32_t>(i * iw / width);
      const std::uint32_t mask = icon.Opaque(sx, sy) ? 0u : 0xFFFFFFu;
      const std::uint32_t colour = icon.Bits().Pixel(sx, sy) & 0xFFFFFF;
      const std::int32_t dx = x + i, dy = y + j;
      if (!target.Contains(dx, dy)) continue;
      const std::uint32_t d = target.Pixel(dx, dy) & 0xFFFFFF;
      std::uint32_t v = d;
      if ((flags & platform::DI_NORMAL) == platform::DI_NORMAL) v = (d & mask) ^ colour;
      else if (flags & platform::DI_MASK) v = mask;
      else if (flags & platform::DI_IMAGE) v = colour;
      target.SetPixel(dx, dy, v);
    }
  }
}

}  // namespace

void OrvaneButtonXP::TransBltnow(platform::DeviceContext& dest, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height, const Image& source,
                                 std::int32_t xSrc, std::int32_t ySrc, std::int32_t transColor) {
  const std::uint32_t key = TranslateColor(transColor) & 0xFFFFFF;
  for (std::int32_t j = 0; j < height; ++j) {
    for (std::int32_t i = 0; i < width; ++i) {
      const std::uint32_t s = source.Pixel(xSrc + i, ySrc + j);
      if (s == platform::CLR_INVALID) continue;
      if ((s & 0xFFFFFF) == key) continue;  // transparent: the destination stays
      dest.SetPixel(x + i, y + j, s & 0xFFFFFF);
    }
  }
}

void OrvaneButtonXP::GreyBlt(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, const Image& source, std::int32_t transColor,
                             std::uint8_t blend) {
  Image& surface = Surface();
  const bool icon = shownPicture_ && shownPicture_->Type() == platform::vbPicTypeIcon;
  const std::uint32_t key = static_cast<std::uint32_t>(transColor) & 0xFFFFFF;
  for (std::int32_t j = 0; j < height; ++j) {
    for (std::int32_t i = 0; i < width; ++i) {
      if (!surface.Contains(x + i, y + j) || !source.Contains(i, j)) continue;
      const std::uint32_t p = source.Pixel(i, j) & 0xFFFFFF;
      const std::uint32_t q = surface.Pixel(x + i, y + j) & 0xFFFFFF;
      if (icon ? p == q : p == key) continue;
      const std::int32_t pr = p & 0xFF, pg = (p >> 8) & 0xFF, pb = (p >> 16) & 0xFF;
      std::uint32_t v = 0;
      if (blend == 1) {
        const std::int32_t qr = q & 0xFF, qg = (q >> 8) & 0xFF, qb = (q >> 16) & 0xFF;
        v = static_cast<std::uint32_t>((2 * pr + qr) / 3) |
            (static_cast<std::uint32_t>((2 * pg + qg) / 3) << 8) |
            (static_cast<std::uint32_t>((2 * pb + qb) / 3) << 16);
      } else {
        const std::int32_t grey =
            std::clamp(vb::CLng(vb::CLng(0.3 * pr) + 0.59 * pg + 0.11 * pb), 0, 255);
        const auto g = static_cast<std::uint32_t>(grey);
        v = g | (g << 8) | (g << 16);
      }
      surface.SetPixel(x + i, y + j, v);
    }
  }
}

// The disabled look (embossed: the picture's non-white pixels in the highlight colour one
// pixel right and down, then in the shadow colour in place) or, with `shadow` 1, a flat
// silhouette halfway between the face colour and grey 125.
void OrvaneButtonXP::DrawStateImage(const Image& image, std::int32_t x, std::int32_t y,
                                    std::uint8_t shadow) {
  Image& surface = Surface();
  auto ink = [&](std::int32_t i, std::int32_t j) {
    return (image.Pixel(i, j) & 0xFFFFFF) != 0xFFFFFF;
  };
  auto paint = [&](std::int32_t dx, std::int32_t dy, std::uint32_t colour) {
    for (std::int32_t j = 0; j < image.Height(); ++j)
      for (std::int32_t i = 0; i < image.Width(); ++i)
        if (ink(i, j)) surface.SetPixel(x + dx + i, y + dy + j, colour);
  };
  if (shadow != 1) {
    paint(1, 1, platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT));
    paint(0, 0, platform::GetSysColor(platform::COLOR_BTNSHADOW));
    return;
  }
  const std::uint32_t back = TranslateColor(static_cast<std::int32_t>(SurfaceBackColor()));
  const std::int32_t r = back & 0xFF, g = (back >> 8) & 0xFF, b = (back >> 16) & 0xFF;
  paint(0, 0, static_cast<std::uint32_t>((r + 125) / 2) |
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
    const Image b = StretchAnd(a, PW, PH);
    if (smooth == 1) GreyBlt(dest.Left, dest.Top, PW, PH, b, maskColor_, 1);
    else if (grey == 1) GreyBlt(dest.Left, dest.Top, PW, PH, b, maskColor_, 0);
    else TransBltnow(Dc(), dest.Left, dest.Top, PW, PH, b, 0, 0, maskColor_);
    return;
  }
  a.Fill(0xFFFFFF);
  platform::DeviceContext dcA(a);
  TransBltnow(dcA, 0, 0, OW, OH, bits, 0, 0, maskColor_);
  DrawStateImage(StretchAnd(a, PW, PH), dest.Left, dest.Top, shadow);
}

void OrvaneButtonXP::DrawIconPicture(std::uint8_t inColour, const RECT& dest, std::uint8_t smooth,
                                     std::uint8_t shadow, std::uint8_t grey) {
  const std::int32_t PW = dest.Right - dest.Left, PH = dest.Bottom - dest.Top;
  if (!UsableSize(PW, PH)) return;
  const platform::Picture& icon = *shownPicture_;
  Image d(PW, PH, 0);
  if (inColour == 0) {
    DrawIconEx(d, 0, 0, icon, PW, PH, platform::DI_MASK);
    DrawIconEx(d, 0, 0, icon, PW, PH, platform::DI_NORMAL);
    DrawStateImage(d, dest.Left, dest.Top, shadow);
  } else if (smooth == 1 || grey == 1) {
    platform::DeviceContext dcD(d);
    dcD.BitBlt(0, 0, PW, PH, Surface(), dest.Left, dest.Top, platform::SRCCOPY);
    DrawIconEx(d, 0, 0, icon, PW, PH, platform::DI_NORMAL);
    GreyBlt(dest.Left, dest.Top, PW, PH, d, -1, smooth == 1 ? 1 : 0);
  } else {
    DrawIconEx(Surface(), dest.Left, dest.Top, icon, PW, PH, platform::DI_NORMAL);
  }
}

void OrvaneButtonXP::DrawPicture() {
  if (!shownPicture_) return;
  const RECT saved = pictureRect_;
  std::int32_t offset = 0;
  if (pressed_ == 0 && Checked() && buttonStyle_ == 1) offset = -2;
  else if ((pressed_ != 0 || Checked()) && buttonStyle_ != 1) offset = 1;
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
    if (buttonStyle_ == 1 && hover_ != 0 && pressed_ == 0) draw(0, style1PictureRect_, 0, 1, 0);
    if (hover_ == 0) draw(1, pictureRect_, smoothPicture_, 0, greyPicture_);
    else draw(1, pictureRect_, 0, 0, 0);
  }
  pictureRect_ = saved;
}
