#include "platform/ScreenCapture.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstring>

#include "platform/PixelFormat.h"
#include "platform/X11Display.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace platform {
namespace {

const Image* g_overrideScreen = nullptr;
POINTAPI g_overrideOrigin;

// The part of the root window that the monitors cover, in root pixels.
RECT ScreenBounds() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr) return RECT{};
  const QRect v = s->virtualGeometry();
  return RECT{std::max(v.x(), 0), std::max(v.y(), 0), v.x() + v.width(), v.y() + v.height()};
}

int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Converts rows of an X image (any 32- or 16-bit true-colour layout) into the target at
// (dx, dy). One loop per row, no call per pixel.
bool CopyXImage(const XImage& xi, std::int32_t width, std::int32_t height, Image& target,
                std::int32_t dx, std::int32_t dy) {
  const PixelLayout& layout = ImagePixelLayout();
  std::uint32_t* out = target.Bits();
  const std::int32_t tw = target.Width();
  const bool plain32 = xi.bits_per_pixel == 32 && xi.red_mask == 0xFF0000 &&
                       xi.green_mask == 0xFF00 && xi.blue_mask == 0xFF &&
                       xi.byte_order == LSBFirst;
  if (plain32) {
    for (std::int32_t row = 0; row < height; ++row) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(xi.data + row * xi.bytes_per_line);
      std::uint32_t* dst = out + static_cast<std::size_t>(dy + row) * tw + dx;
      if (layout.redHigh) {
        CopySettingAlpha(src, dst, static_cast<std::size_t>(width));
      } else {
        CopySwappingRedBlue(src, dst, static_cast<std::size_t>(width));
      }
    }
    return true;
  }
  if ((xi.bits_per_pixel != 32 && xi.bits_per_pixel != 16) || xi.byte_order != LSBFirst) {
    return false;
  }
  // Any other true-colour layout: each channel scaled to 8 bits through its mask.
  const int rs = ShiftOf(xi.red_mask), gs = ShiftOf(xi.green_mask), bs = ShiftOf(xi.blue_mask);
  const unsigned long rm = xi.red_mask >> rs, gm = xi.green_mask >> gs, bm = xi.blue_mask >> bs;
  if (rm == 0 || gm == 0 || bm == 0) return false;
  for (std::int32_t row = 0; row < height; ++row) {
    const char* line = xi.data + row * xi.bytes_per_line;
    std::uint32_t* dst = out + static_cast<std::size_t>(dy + row) * tw + dx;
    for (std::int32_t i = 0; i < width; ++i) {
      std::uint32_t p;
      if (xi.bits_per_pixel == 32) {
        std::memcpy(&p, line + i * 4, 4);
      } else {
        std::uint16_t q;
        std::memcpy(&q, line + i * 2, 2);
        p = q;
      }
      const std::uint32_t r = static_cast<std::uint32_t>(((p >> rs) & rm) * 255 / rm);
      const std::uint32_t g = static_cast<std::uint32_t>(((p >> gs) & gm) * 255 / gm);
      const std::uint32_t b = static_cast<std::uint32_t>(((p >> bs) & bm) * 255 / bm);
      dst[i] = WordFromXrgb((r << 16) | (g << 8) | b, layout);
    }
  }
  return true;
}

}  // namespace

struct ScreenCapture::Impl {
  Display* display = nullptr;
  SharedXImage shared;

  XImage* SharedImage(std::int32_t w, std::int32_t h) {
    const int screen = DefaultScreen(display);
    return shared.Get(display, DefaultVisual(display, screen), DefaultDepth(display, screen), w, h);
  }
};

ScreenCapture::ScreenCapture() : impl_(std::make_unique<Impl>()) {}
ScreenCapture::~ScreenCapture() = default;

void ScreenCapture::Release() { impl_->shared.Free(); }

void ScreenCapture::SetScreenOverride(const Image* screen, POINTAPI origin) {
  g_overrideScreen = screen;
  g_overrideOrigin = origin;
}

bool ScreenCapture::Capture(std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, Image& target, std::uint32_t fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (target.Width() != width || target.Height() != height) target.Resize(width, height, fill);
  usedShm_ = false;
  const RECT wanted{x, y, x + width, y + height};

  if (g_overrideScreen != nullptr) {
    const Image& screen = *g_overrideScreen;
    const RECT bounds{g_overrideOrigin.x, g_overrideOrigin.y,
                      g_overrideOrigin.x + screen.Width(), g_overrideOrigin.y + screen.Height()};
    const RECT part = IntersectRects(wanted, bounds);
    if (IsEmptyRect(part) || part != wanted) target.Fill(fill);
    if (IsEmptyRect(part)) return false;
    for (std::int32_t row = part.Top; row < part.Bottom; ++row) {
      const std::uint32_t* src = screen.Bits() +
                                 static_cast<std::size_t>(row - bounds.Top) * screen.Width() +
                                 (part.Left - bounds.Left);
      std::uint32_t* dst = target.Bits() + static_cast<std::size_t>(row - y) * width +
                           (part.Left - x);
      std::memcpy(dst, src, static_cast<std::size_t>(part.Right - part.Left) * 4);
    }
    return true;
  }

  if (impl_->display == nullptr) impl_->display = X11OwnDisplay();
  Display* display = impl_->display;
  const RECT part = display ? IntersectRects(wanted, ScreenBounds()) : RECT{};
  if (IsEmptyRect(part) || part != wanted) target.Fill(fill);
  if (IsEmptyRect(part)) return false;
  const Window root = DefaultRootWindow(display);
  const std::int32_t pw = part.Right - part.Left, ph = part.Bottom - part.Top;

  if (part == wanted) {
    if (XImage* xi = impl_->SharedImage(width, height)) {
      if (XShmGetImage(display, root, xi, x, y, AllPlanes) &&
          CopyXImage(*xi, width, height, target, 0, 0)) {
        usedShm_ = true;
        return true;
      }
    }
  }
  // The plain request: for servers without shared memory and for rectangles that reach
  // off the monitors, where the shared image's fixed size does not fit.
  XImage* xi = XGetImage(display, root, part.Left, part.Top, static_cast<unsigned>(pw),
                         static_cast<unsigned>(ph), AllPlanes, ZPixmap);
  if (xi == nullptr) return false;
  const bool ok = CopyXImage(*xi, pw, ph, target, part.Left - x, part.Top - y);
  XDestroyImage(xi);
  return ok;
}

}  // namespace platform
