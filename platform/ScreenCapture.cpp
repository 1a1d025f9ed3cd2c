#include "platform/ScreenCapture.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/PixelFormat.h"
#include "platform/X11Display.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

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
  // The segment's size in pixels: it only grows, and holds every capture up to it, each
  // written row after row from its start.
  std::int32_t capacityWidth = 0, capacityHeight = 0;

  // The segment's image, at least w x h pixels; null without shared memory.
  XImage* Segment(std::int32_t w, std::int32_t h) {
    capacityWidth = std::max(capacityWidth, w);
    capacityHeight = std::max(capacityHeight, h);
    const int screen = DefaultScreen(display);
    return shared.Get(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                      capacityWidth, capacityHeight);
  }

  // A capture of r into the segment's start, sent past Xlib (with the next flush).
  struct Asked {
    xcb_shm_get_image_cookie_t cookie;
    unsigned long serial;
  };
  Asked Ask(xcb_connection_t* c, xcb_window_t root, const RECT& r) {
    Asked asked;
    asked.cookie = xcb_shm_get_image(
        c, root, static_cast<std::int16_t>(r.Left), static_cast<std::int16_t>(r.Top),
        static_cast<std::uint16_t>(r.Right - r.Left), static_cast<std::uint16_t>(r.Bottom - r.Top),
        ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_shm_seg_t>(shared.SegmentId()), 0);
    // Xlib takes the connection back here and learns the request's serial.
    asked.serial = XNextRequest(display) - 1;
    return asked;
  }
  // Waits for the capture's answer: true when the segment holds it.
  static bool Take(xcb_connection_t* c, const Asked& asked) {
    xcb_generic_error_t* error = nullptr;
    xcb_shm_get_image_reply_t* image = xcb_shm_get_image_reply(c, asked.cookie, &error);
    const bool captured = image != nullptr && error == nullptr;
    free(error);
    free(image);
    // Answered (or refused), the capture is behind the server: so is every put before it.
    NoteOwnRequestsDone(asked.serial);
    return captured;
  }

  // The segment's image seen as one of w x h pixels from the segment's start, rows as the
  // server writes them for that width.
  static XImage View(const XImage& segment, std::int32_t w, std::int32_t h) {
    XImage view = segment;
    const int pad = segment.bitmap_pad > 0 ? segment.bitmap_pad : 32;
    view.width = w;
    view.height = h;
    view.bytes_per_line = (w * segment.bits_per_pixel + pad - 1) / pad * (pad / 8);
    return view;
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
    if (XImage* xi = impl_->Segment(width, height)) {
      XImage view = Impl::View(*xi, width, height);
      if (XShmGetImage(display, root, &view, x, y, AllPlanes) &&
          CopyXImage(view, width, height, target, 0, 0)) {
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

ScreenCapture::AtPointer ScreenCapture::CaptureAtPointer(
    std::int32_t width, std::int32_t height, const RECT& around,
    const std::function<POINTAPI(POINTAPI)>& originFor, Image& target, std::uint32_t fill,
    std::int32_t maxAgeMs) {
  AtPointer got;
  if (g_overrideScreen == nullptr && !SharedPointerAtHand(maxAgeMs) &&
      CaptureTogether(width, height, around, originFor, target, fill, got)) {
    return got;
  }
  got.pointer = SharedPointer(maxAgeMs);
  got.origin = originFor(got.pointer.position);
  Capture(got.origin.x, got.origin.y, width, height, target, fill);
  return got;
}

bool ScreenCapture::CaptureTogether(std::int32_t width, std::int32_t height, const RECT& around,
                                    const std::function<POINTAPI(POINTAPI)>& originFor,
                                    Image& target, std::uint32_t fill, AtPointer& got) {
  // Only on a connection of the program's own: on the toolkit's, its reader thread would
  // take the answers in turn.
  Display* display = X11OwnDisplay();
  if (display == nullptr || display == X11Display()) return false;
  impl_->display = display;
  const RECT area = IntersectRects(around, ScreenBounds());
  const std::int32_t aw = area.Right - area.Left, ah = area.Bottom - area.Top;
  if (IsEmptyRect(area) || aw > 0x7FFF || ah > 0x7FFF) return false;
  // Large enough for the area, and for the pointer's rectangle on its own.
  XImage* xi = impl_->Segment(std::max(aw, width), std::max(ah, height));
  if (xi == nullptr) return false;

  xcb_connection_t* c = XGetXCBConnection(display);
  const auto root = static_cast<xcb_window_t>(DefaultRootWindow(display));
  const xcb_query_pointer_cookie_t pointerAsked = xcb_query_pointer(c, root);
  const Impl::Asked imageAsked = impl_->Ask(c, root, area);
  xcb_flush(c);
  xcb_generic_error_t* error = nullptr;
  xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, pointerAsked, &error);
  free(error);
  const bool captured = Impl::Take(c, imageAsked);
  if (pointer == nullptr || pointer->same_screen == 0) {
    // Another screen than the root's: asked again the way SharedPointer asks.
    free(pointer);
    return false;
  }
  got.pointer = ShareAskedPointer(POINTAPI{pointer->root_x, pointer->root_y}, pointer->child);
  free(pointer);
  got.origin = originFor(got.pointer.position);
  const RECT wanted{got.origin.x, got.origin.y, got.origin.x + width, got.origin.y + height};
  if (target.Width() != width || target.Height() != height) target.Resize(width, height, fill);
  if (captured && IntersectRects(wanted, area) == wanted) {
    XImage part = Impl::View(*xi, aw, ah);
    part.data += static_cast<std::ptrdiff_t>(wanted.Top - area.Top) * part.bytes_per_line +
                 static_cast<std::ptrdiff_t>(wanted.Left - area.Left) * (part.bits_per_pixel / 8);
    usedShm_ = CopyXImage(part, width, height, target, 0, 0);
    if (usedShm_) return true;
  }
  // The pointer went further than expected: its rectangle is asked for on its own, into the
  // same segment.
  ++secondCaptures_;
  if (IntersectRects(wanted, ScreenBounds()) == wanted) {
    const Impl::Asked again = impl_->Ask(c, root, wanted);
    xcb_flush(c);
    usedShm_ = Impl::Take(c, again) &&
               CopyXImage(Impl::View(*xi, width, height), width, height, target, 0, 0);
    if (usedShm_) return true;
  }
  Capture(got.origin.x, got.origin.y, width, height, target, fill);
  return true;
}

}  // namespace platform
