#include "platform/PictureDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Colors.h"

namespace platform {
namespace {

constexpr std::uint32_t kRgb = 0xFFFFFFu;
constexpr std::uint32_t kAlpha = 0xFF000000u;

// The columns [first, last) of a block at x, width w, that lie on an image of width `size`.
void Cut(std::int64_t x, std::int64_t w, std::int64_t size, std::int64_t& first,
         std::int64_t& last) {
  first = std::max<std::int64_t>(0, -x);
  last = std::min<std::int64_t>(w, size - x);
}

std::uint32_t Channel(std::uint32_t colour, int shift) {
  return (colour >> shift) & 0xFF;
}

}  // namespace

void DrawIconEx(Image& target, std::int32_t x, std::int32_t y, const Picture& icon,
                std::int32_t width, std::int32_t height, std::uint32_t flags) {
  const std::int64_t iw = icon.PixelWidth(), ih = icon.PixelHeight();
  const Image& bits = icon.Bits();
  if (iw <= 0 || ih <= 0 || bits.Width() != iw || bits.Height() != ih) return;
  const bool normal = (flags & DI_NORMAL) == DI_NORMAL;
  if (!normal && !(flags & (DI_MASK | DI_IMAGE))) return;
  std::int64_t i0, i1, j0, j1;
  Cut(x, width, target.Width(), i0, i1);
  Cut(y, height, target.Height(), j0, j1);
  if (i0 >= i1 || j0 >= j1) return;
  std::vector<std::int64_t> cols(static_cast<std::size_t>(i1 - i0));
  for (std::int64_t i = i0; i < i1; ++i) cols[static_cast<std::size_t>(i - i0)] = i * iw / width;
  const Image& mask = icon.Mask();
  const bool masked = icon.Type() == vbPicTypeIcon && !mask.IsEmpty();
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::int64_t sy = j * ih / height;
    const std::uint32_t* colour = bits.Bits() + sy * iw;
    const std::uint32_t* transparent = masked ? mask.Bits() + sy * iw : nullptr;
    std::uint32_t* out = target.Bits() + (y + j) * target.Width() + x;
    for (std::int64_t i = i0; i < i1; ++i) {
      const std::int64_t sx = cols[static_cast<std::size_t>(i - i0)];
      // The AND mask: white where the icon is transparent.
      const std::uint32_t m = (transparent && (transparent[sx] & kRgb) != 0) ? kRgb : 0;
      const std::uint32_t c = colour[sx] & kRgb;
      if (normal)
        out[i] = ((out[i] & m) ^ c) | kAlpha;
      else if (flags & DI_MASK)
        out[i] = m | kAlpha;
      else
        out[i] = c | kAlpha;
    }
  }
}

Image StretchAnd(const Image& source, std::int32_t width, std::int32_t height) {
  Image out(width, height, 0);
  const std::int64_t sw = source.Width(), sh = source.Height();
  if (sw <= 0 || sh <= 0 || out.IsEmpty()) return out;
  std::vector<std::int64_t> x0(static_cast<std::size_t>(width)), x1(x0.size());
  for (std::int64_t x = 0; x < width; ++x) {
    x0[static_cast<std::size_t>(x)] = x * sw / width;
    x1[static_cast<std::size_t>(x)] = std::max(x * sw / width + 1, (x + 1) * sw / width);
  }
  for (std::int64_t y = 0; y < height; ++y) {
    const std::int64_t y0 = y * sh / height;
    const std::int64_t y1 = std::max(y0 + 1, (y + 1) * sh / height);
    std::uint32_t* row = out.Bits() + y * width;
    for (std::int64_t x = 0; x < width; ++x) {
      std::uint32_t v = kRgb;
      for (std::int64_t j = y0; j < y1; ++j) {
        const std::uint32_t* in = source.Bits() + j * sw;
        for (std::int64_t i = x0[static_cast<std::size_t>(x)]; i < x1[static_cast<std::size_t>(x)];
             ++i)
          v &= in[i];
      }
      row[x] = (v & kRgb) | kAlpha;
    }
  }
  return out;
}

void TransparentBlt(DeviceContext& dest, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, const Image& source, std::int32_t xSrc, std::int32_t ySrc,
                    std::uint32_t key) {
  Image& target = dest.Target();
  const DrawState& st = dest.State();
  // Image pixels that may change, and the block's place on them.
  std::int64_t l = 0, t = 0, r = target.Width(), b = target.Height();
  if (st.clipped) {
    l = std::max<std::int64_t>(l, st.clip.Left);
    t = std::max<std::int64_t>(t, st.clip.Top);
    r = std::min<std::int64_t>(r, st.clip.Right);
    b = std::min<std::int64_t>(b, st.clip.Bottom);
  }
  const std::int64_t dx = std::int64_t{x} + st.origin.x, dy = std::int64_t{y} + st.origin.y;
  // Destination columns with a source pixel: i in [0, width) with xSrc + i on the source.
  const std::int64_t i0 = std::max<std::int64_t>({0, l - dx, -std::int64_t{xSrc}});
  const std::int64_t i1 =
      std::min<std::int64_t>({width, r - dx, source.Width() - std::int64_t{xSrc}});
  const std::int64_t j0 = std::max<std::int64_t>({0, t - dy, -std::int64_t{ySrc}});
  const std::int64_t j1 =
      std::min<std::int64_t>({height, b - dy, source.Height() - std::int64_t{ySrc}});
  if (i0 >= i1 || j0 >= j1) return;
  const std::uint32_t keyWord = ColorToWord(key & kRgb);
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::uint32_t* in = source.Bits() + (ySrc + j) * source.Width() + xSrc;
    std::uint32_t* out = target.Bits() + (dy + j) * target.Width() + dx;
    for (std::int64_t i = i0; i < i1; ++i)
      if (in[i] != keyWord) out[i] = in[i];
  }
}

void GreyBlt(Image& target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
             const Image& source, std::optional<std::uint32_t> key, GreyLook look) {
  std::int64_t i0, i1, j0, j1;
  Cut(x, width, target.Width(), i0, i1);
  Cut(y, height, target.Height(), j0, j1);
  i0 = std::max<std::int64_t>(i0, 0);
  i1 = std::min<std::int64_t>(i1, source.Width());
  j1 = std::min<std::int64_t>(j1, source.Height());
  if (i0 >= i1 || j0 >= j1) return;
  const std::uint32_t keyWord = key ? ColorToWord(*key & kRgb) : 0;
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::uint32_t* in = source.Bits() + j * source.Width();
    std::uint32_t* out = target.Bits() + (y + j) * target.Width() + x;
    for (std::int64_t i = i0; i < i1; ++i) {
      if (key ? in[i] == keyWord : in[i] == out[i]) continue;
      const std::uint32_t p = WordToColor(in[i]);
      std::uint32_t v;
      if (look == GreyLook::Blend) {
        const std::uint32_t q = WordToColor(out[i]);
        v = (2 * Channel(p, 0) + Channel(q, 0)) / 3 |
            ((2 * Channel(p, 8) + Channel(q, 8)) / 3) << 8 |
            ((2 * Channel(p, 16) + Channel(q, 16)) / 3) << 16;
      } else {
        // Both roundings go half to even, as every conversion to a whole number does here.
        const double red = std::nearbyint(0.3 * Channel(p, 0));
        const double grey = std::clamp(
            std::nearbyint(red + 0.59 * Channel(p, 8) + 0.11 * Channel(p, 16)), 0.0, 255.0);
        const auto g = static_cast<std::uint32_t>(grey);
        v = g | (g << 8) | (g << 16);
      }
      out[i] = ColorToWord(v);
    }
  }
}

void DrawInk(Image& target, const Image& image, std::int32_t x, std::int32_t y,
             std::uint32_t colour) {
  std::int64_t i0, i1, j0, j1;
  Cut(x, image.Width(), target.Width(), i0, i1);
  Cut(y, image.Height(), target.Height(), j0, j1);
  if (i0 >= i1 || j0 >= j1) return;
  const std::uint32_t word = ColorToWord(ResolveColor(colour));
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::uint32_t* in = image.Bits() + j * image.Width();
    std::uint32_t* out = target.Bits() + (y + j) * target.Width() + x;
    for (std::int64_t i = i0; i < i1; ++i)
      if ((in[i] & kRgb) != kRgb) out[i] = word;
  }
}

}  // namespace platform
