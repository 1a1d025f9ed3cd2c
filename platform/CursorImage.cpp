#include "platform/CursorImage.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>

#include "platform/PixelFormat.h"
#include "platform/X11Display.h"

#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

std::optional<CursorImage>& Override() {
  static std::optional<CursorImage> cursor;
  return cursor;
}

// The pointer's picture changes rarely (when the pointer enters a window with another
// cursor); the server says so with an event, and the picture is fetched again only then,
// not at every frame.
class CursorWatch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t") {
      const auto* event = static_cast<const xcb_generic_event_t*>(message);
      if ((event->response_type & 0x7F) == eventBase + XFixesCursorNotify) changed = true;
    }
    return false;
  }
  int eventBase = 0;
  bool changed = true;
  CursorImage picture;
};

CursorWatch* Watch(Display* display) {
  static Display* checked = nullptr;
  static CursorWatch* watch = nullptr;
  if (checked != display) {
    checked = display;
    int event = 0, error = 0;
    if (XFixesQueryExtension(display, &event, &error) == False) return watch = nullptr;
    if (watch == nullptr) {
      watch = new CursorWatch;
      // Kept for the program's life, as the connection it watches.
      QCoreApplication::instance()->installNativeEventFilter(watch);
    }
    watch->eventBase = event;
    watch->changed = true;
    XFixesSelectCursorInput(display, DefaultRootWindow(display), XFixesDisplayCursorNotifyMask);
  }
  return watch;
}

// One colour channel of `over` on `under`, premultiplied: over + under * (255 - a) / 255.
inline std::uint32_t BlendWord(std::uint32_t over, std::uint32_t under) {
  const std::uint32_t a = over >> 24;
  if (a == 255) return over | 0xFF000000u;
  if (a == 0 && (over & 0xFFFFFFu) == 0) return under;
  const std::uint32_t inv = 255 - a;
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t o = (over >> shift) & 0xFF;
    const std::uint32_t u = (under >> shift) & 0xFF;
    const std::uint32_t v = std::min<std::uint32_t>(o + (u * inv + 127) / 255, 255);
    out |= v << shift;
  }
  return out;
}

}  // namespace

void SetCursorImageOverride(std::optional<CursorImage> cursor) { Override() = std::move(cursor); }

CursorImage GetCursorImage() {
  if (Override()) return *Override();
  CursorImage result;
  Display* display = X11Display();
  CursorWatch* watch = display ? Watch(display) : nullptr;
  if (watch == nullptr) return result;
  if (!watch->changed) return watch->picture;
  watch->changed = false;
  XFixesCursorImage* xc = XFixesGetCursorImage(display);
  if (xc == nullptr) return result;
  const PixelLayout& layout = ImagePixelLayout();
  const std::int32_t w = xc->width, h = xc->height;
  bool visible = false;
  if (w > 0 && h > 0) {
    result.Pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < result.Pixels.size(); ++i) {
      // The extension hands out 32-bit ARGB values in longs.
      const auto argb = static_cast<std::uint32_t>(xc->pixels[i]);
      visible = visible || (argb >> 24) != 0;
      const std::uint32_t word = WordFromXrgb(argb & 0xFFFFFFu, layout);
      result.Pixels[i] = (argb & 0xFF000000u) | (word & 0xFFFFFFu);
    }
  }
  if (visible) {
    result.Width = w;
    result.Height = h;
    result.HotX = xc->xhot;
    result.HotY = xc->yhot;
  } else {
    result.Pixels.clear();
  }
  XFree(xc);
  watch->picture = result;
  return result;
}

CursorImage MakeCursorImage(std::int32_t width, std::int32_t height, std::int32_t hotX,
                            std::int32_t hotY, const std::vector<std::uint32_t>& colours,
                            const std::vector<std::uint8_t>& alpha) {
  CursorImage c;
  const std::size_t n = static_cast<std::size_t>(std::max(width, 0)) *
                        static_cast<std::size_t>(std::max(height, 0));
  if (n == 0 || colours.size() < n || alpha.size() < n) return c;
  c.Width = width;
  c.Height = height;
  c.HotX = hotX;
  c.HotY = hotY;
  c.Pixels.resize(n);
  const PixelLayout& layout = ImagePixelLayout();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t word = WordFromColor(colours[i], layout);
    const std::uint32_t a = alpha[i];
    std::uint32_t pm = a << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
      pm |= ((((word >> shift) & 0xFF) * a + 127) / 255) << shift;
    }
    c.Pixels[i] = pm;
  }
  return c;
}

void DrawCursorMagnified(Image& target, const CursorImage& cursor, std::int32_t x,
                         std::int32_t y, std::int32_t factor) {
  if (cursor.IsEmpty() || factor < 1 || target.IsEmpty()) return;
  const std::int64_t right = static_cast<std::int64_t>(x) + std::int64_t{cursor.Width} * factor;
  const std::int64_t bottom = static_cast<std::int64_t>(y) + std::int64_t{cursor.Height} * factor;
  const std::int32_t left = std::max(x, 0);
  const std::int32_t top = std::max(y, 0);
  const auto r = static_cast<std::int32_t>(std::min<std::int64_t>(right, target.Width()));
  const auto b = static_cast<std::int32_t>(std::min<std::int64_t>(bottom, target.Height()));
  if (left >= r || top >= b) return;
  const std::int32_t tw = target.Width();
  for (std::int32_t row = top; row < b; ++row) {
    const std::uint32_t* src =
        cursor.Pixels.data() + static_cast<std::size_t>((row - y) / factor) * cursor.Width;
    std::uint32_t* dst = target.Bits() + static_cast<std::size_t>(row) * tw;
    std::int32_t col = left;
    std::int32_t cx = (col - x) / factor;
    std::int32_t within = (col - x) % factor;
    while (col < r) {
      const std::uint32_t over = src[cx];
      const std::int32_t run = std::min(factor - within, r - col);
      if ((over >> 24) == 255) {
        std::fill_n(dst + col, run, over | 0xFF000000u);
      } else if (over != 0) {
        // A block lies over one enlarged pixel but where a grid line crosses it: the blend is
        // worked out once for each pixel it lies over.
        std::uint32_t under = dst[col], blended = BlendWord(over, under);
        for (std::int32_t i = 0; i < run; ++i) {
          if (dst[col + i] != under) {
            under = dst[col + i];
            blended = BlendWord(over, under);
          }
          dst[col + i] = blended;
        }
      }
      col += run;
      ++cx;
      within = 0;
    }
  }
}

}  // namespace platform
