#include "platform/X11Window.h"

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Compositor.h"
#include "platform/PixelFormat.h"
#include "platform/X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/XShm.h>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

Display* Dpy() {
  auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return app ? app->display() : nullptr;
}

xcb_connection_t* Connection() {
  auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return app ? app->connection() : nullptr;
}

Atom AtomOf(Display* d, const char* name) {
  return X11Atom(d, name);
}

// A window-valued property of a window: 0 when it is missing (or the window is gone).
Window WindowProperty(Display* d, Window w, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window value = 0;
  if (XGetWindowProperty(d, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && type == XA_WINDOW && format == 32 && count == 1) {
    value = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return value;
}

// The number of the main event loop's present pass: it changes whenever the loop wakes or is
// about to wait. 0 before there is a loop to count.
std::uint64_t EventLoopPass() {
  static std::uint64_t pass = 0;
  if (pass == 0) {
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    if (!loop || !qGuiApp) return 0;
    pass = 1;
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [] { ++pass; });
    QObject::connect(loop, &QAbstractEventDispatcher::awake, [] { ++pass; });
  }
  return pass;
}

// What one pass of the event loop learnt about the window manager: the program cannot see a
// window manager start or stop before it next reads its events, so the answer holds until
// the pass ends (start-up asks about ten times before the main window is mapped, each a
// round trip or two).
struct WindowManagerSeen {
  std::uint64_t pass = 0;  // the pass it was learnt in; 0: never
  Window check = 0;        // its check window, 0 when none runs
  bool supportedRead = false;
  std::vector<Atom> supported;  // the hints it says it supports, once read in that pass
};

WindowManagerSeen& SeenThisPass() {
  static WindowManagerSeen seen;
  return seen;
}

// The window manager's check window (0 when none runs), asked of the server once a pass.
Window WindowManagerCheck(Display* d) {
  WindowManagerSeen& seen = SeenThisPass();
  const std::uint64_t pass = EventLoopPass();
  if (seen.pass != 0 && seen.pass == pass) return seen.check;
  const Atom check = AtomOf(d, "_NET_SUPPORTING_WM_CHECK");
  const Window w = WindowProperty(d, DefaultRootWindow(d), check);
  // A window manager that died leaves the root's property behind; its check window, which
  // must name itself, goes with it.
  seen.check = w != 0 && WindowProperty(d, w, check) == w ? w : 0;
  seen.pass = pass;
  seen.supportedRead = false;
  seen.supported.clear();
  return seen.check;
}

bool WindowManagerRunning(Display* d) {
  return WindowManagerCheck(d) != 0;
}

bool ShapeAvailable(Display* d) {
  static int known = -1;
  if (known < 0) {
    int event = 0, error = 0, major = 0, minor = 0;
    known = XShapeQueryExtension(d, &event, &error) && XShapeQueryVersion(d, &major, &minor) &&
            (major > 1 || (major == 1 && minor >= 1));  // input shapes came with 1.1
  }
  return known == 1;
}

bool FixesAvailable(Display* d) {
  static int known = -1;
  if (known < 0) {
    int event = 0, error = 0, major = 0, minor = 0;
    known = XFixesQueryExtension(d, &event, &error) && XFixesQueryVersion(d, &major, &minor) &&
            major >= 2;  // regions and window shapes came with 2.0
  }
  return known == 1;
}

int Kind(ShapeKind kind) { return kind == ShapeKind::Bounding ? ShapeBounding : ShapeInput; }

// A server without region objects gets a shape of more rectangles than one request carries as
// a bitmap instead.
void SetShapeAsBitmap(Display* d, Window window, int kind, const ShapeRects& rects) {
  std::int32_t width = 1, height = 1;
  for (const ShapeRect& r : rects) {
    width = std::max(width, r.x + r.width);
    height = std::max(height, r.y + r.height);
  }
  const int stride = (width + 7) / 8;
  char* bits = static_cast<char*>(calloc(static_cast<std::size_t>(stride) * height, 1));
  if (!bits) return;
  for (const ShapeRect& r : rects) {
    for (std::int32_t y = r.y; y < r.y + r.height; ++y) {
      unsigned char* row = reinterpret_cast<unsigned char*>(bits) + y * stride;
      for (std::int32_t x = r.x; x < r.x + r.width; ++x) row[x >> 3] |= 1u << (x & 7);
    }
  }
  XImage* image = XCreateImage(d, DefaultVisual(d, DefaultScreen(d)), 1, XYBitmap, 0, bits,
                               width, height, 8, stride);
  if (!image) {
    free(bits);
    return;
  }
  image->byte_order = LSBFirst;
  image->bitmap_bit_order = LSBFirst;
  const Pixmap mask = XCreatePixmap(d, window, width, height, 1);
  GC gc = XCreateGC(d, mask, 0, nullptr);
  XPutImage(d, mask, gc, image, 0, 0, 0, 0, width, height);
  XShapeCombineMask(d, window, kind, 0, 0, mask, ShapeSet);
  XFreeGC(d, gc);
  XFreePixmap(d, mask);
  XDestroyImage(image);  // frees bits
}

// The longest list of rectangles one request of the core protocol's length carries, with room
// for the request's own fields: Xlib keeps such lengths in 16 bits (the shape extension's
// XShapeCombineRectangles wraps beyond 32 765 rectangles, and the server then takes the rest
// of the list for further requests).
constexpr std::size_t kRectsPerRequest = 32000;

XRectangle ToX(const ShapeRect& r) {
  return XRectangle{static_cast<short>(std::clamp(r.x, -32768, 32767)),
                    static_cast<short>(std::clamp(r.y, -32768, 32767)),
                    static_cast<unsigned short>(std::clamp(r.width, 0, 65535)),
                    static_cast<unsigned short>(std::clamp(r.height, 0, 65535))};
}

// A shape of more rectangles than one request carries: the region is put together on the
// server from pieces and then set as the shape in one go, so the window changes once.
void SetShapeInPieces(Display* d, Window window, int kind, const ShapeRects& rects) {
  std::vector<XRectangle> piece;
  piece.reserve(kRectsPerRequest);
  XserverRegion whole = 0;
  for (std::size_t start = 0; start < rects.size(); start += kRectsPerRequest) {
    piece.clear();
    const std::size_t end = std::min(rects.size(), start + kRectsPerRequest);
    for (std::size_t i = start; i < end; ++i) piece.push_back(ToX(rects[i]));
    const XserverRegion part = XFixesCreateRegion(d, piece.data(), static_cast<int>(piece.size()));
    if (whole == 0) {
      whole = part;
    } else {
      XFixesUnionRegion(d, whole, whole, part);
      XFixesDestroyRegion(d, part);
    }
  }
  XFixesSetWindowShapeRegion(d, window, kind, 0, 0, whole);
  XFixesDestroyRegion(d, whole);
}

}  // namespace

bool Available() { return Dpy() != nullptr; }

ServerGrab::ServerGrab() {
  if (Display* d = Dpy()) XGrabServer(d);
}

ServerGrab::~ServerGrab() {
  if (Display* d = Dpy()) {
    XUngrabServer(d);
    XFlush(d);
  }
}

void SetShape(NativeWindow window, ShapeKind kind, const ShapeRects& rects) {
  Display* d = Dpy();
  if (!d || window == 0 || !ShapeAvailable(d)) return;
  if (rects.size() <= kRectsPerRequest) {
    std::vector<XRectangle> xr;
    xr.reserve(rects.size());
    for (const ShapeRect& r : rects) xr.push_back(ToX(r));
    XShapeCombineRectangles(d, window, Kind(kind), 0, 0, xr.data(), static_cast<int>(xr.size()),
                            ShapeSet, YXBanded);
  } else if (FixesAvailable(d)) {
    SetShapeInPieces(d, window, Kind(kind), rects);
  } else {
    SetShapeAsBitmap(d, window, Kind(kind), rects);
  }
  XFlush(d);
}

void ClearShape(NativeWindow window, ShapeKind kind) {
  Display* d = Dpy();
  if (!d || window == 0 || !ShapeAvailable(d)) return;
  XShapeCombineMask(d, window, Kind(kind), 0, 0, 0 /* None */, ShapeSet);
  XFlush(d);
}

bool WindowManagerSupports(const char* hint) {
  Display* d = Dpy();
  if (!d || !WindowManagerRunning(d)) return false;
  WindowManagerSeen& seen = SeenThisPass();
  if (!seen.supportedRead) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), AtomOf(d, "_NET_SUPPORTED"), 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
      const auto* atoms = reinterpret_cast<const unsigned long*>(data);
      seen.supported.assign(atoms, atoms + count);
    }
    if (data) XFree(data);
    seen.supportedRead = true;
  }
  const Atom wanted = AtomOf(d, hint);
  return std::find(seen.supported.begin(), seen.supported.end(), wanted) != seen.supported.end();
}

namespace {

void SendRestack(Display* d, Window window, Window sibling, int detail) {
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = AtomOf(d, "_NET_RESTACK_WINDOW");
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // asked on the user's behalf: no focus-stealing rules apply
  e.xclient.data.l[1] = static_cast<long>(sibling);
  e.xclient.data.l[2] = detail;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &e);
}

}  // namespace

bool WindowManagerRunning() {
  Display* d = Dpy();
  return d && WindowManagerRunning(d);
}

bool WindowManagerNamed(const char* name) {
  Display* d = Dpy();
  const Window check = d ? WindowManagerCheck(d) : 0;
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool named = false;
  if (XGetWindowProperty(d, check, AtomOf(d, "_NET_WM_NAME"), 0, 256, False,
                         AtomOf(d, "UTF8_STRING"), &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 8) {
    named = std::string(reinterpret_cast<const char*>(data), count) == name;
  }
  if (data) XFree(data);
  return named;
}

void Raise(NativeWindow window) {
  Display* d = Dpy();
  if (!d || window == 0) return;
  if (WindowManagerSupports("_NET_RESTACK_WINDOW")) {
    SendRestack(d, window, 0, Above);
  } else {
    XRaiseWindow(d, window);
  }
  XFlush(d);
}

std::vector<NativeWindow> InStackOrder(const std::vector<NativeWindow>& windows) {
  Display* d = Dpy();
  if (!d || windows.empty()) return windows;
  const Window root = DefaultRootWindow(d);
  std::vector<Window> stack;
  {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, root, &r, &parent, &children, &count)) stack.assign(children, children + count);
    if (children) XFree(children);
  }
  const auto placeOf = [&](Window w) -> std::ptrdiff_t {
    for (int hop = 0; hop < 8 && w != 0; ++hop) {
      if (auto it = std::find(stack.begin(), stack.end(), w); it != stack.end()) {
        return it - stack.begin();
      }
      Window r = 0, parent = 0, *children = nullptr;
      unsigned int count = 0;
      if (!XQueryTree(d, w, &r, &parent, &children, &count)) return -1;
      if (children) XFree(children);
      w = parent;
    }
    return -1;
  };
  std::vector<std::pair<std::ptrdiff_t, NativeWindow>> ordered;
  for (NativeWindow w : windows) ordered.emplace_back(placeOf(w), w);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<NativeWindow> result;
  for (const auto& entry : ordered) result.push_back(entry.second);
  return result;
}

void RaiseInStackOrder(const std::vector<NativeWindow>& windows) {
  for (NativeWindow w : InStackOrder(windows)) Raise(w);
}

void StackBelow(NativeWindow window, NativeWindow sibling) {
  Display* d = Dpy();
  if (!d || window == 0 || sibling == 0 || window == sibling) return;
  if (WindowManagerSupports("_NET_RESTACK_WINDOW")) {
    // Framed windows are no siblings of each other; the window manager restacks the frames.
    SendRestack(d, window, sibling, Below);
  } else {
    XWindowChanges changes;
    changes.sibling = sibling;
    changes.stack_mode = Below;
    // Also asks a window manager without the hint through a synthetic request.
    XReconfigureWMWindow(d, window, DefaultScreen(d), CWSibling | CWStackMode, &changes);
  }
  XFlush(d);
}

namespace {

// Windows whose visual and colormap were asked of the server, the answers read on the next
// pass of the event loop, by when they are in: waiting for each at once cost a round trip for
// each window made (three before the main window is mapped).
struct ColormapAsk {
  NativeWindow window;
  xcb_get_window_attributes_cookie_t cookie;
};

std::vector<ColormapAsk>& ColormapAsks() {
  static std::vector<ColormapAsk> asks;
  return asks;
}

void ShareAskedColormaps() {
  std::vector<ColormapAsk> asks;
  std::swap(asks, ColormapAsks());
  xcb_connection_t* c = Connection();
  if (!c) return;  // the connection the cookies belong to is gone
  for (const ColormapAsk& ask : asks) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(c, ask.cookie, &error);
    std::free(error);  // the window went before it was asked
    if (!reply) continue;
    // A visual belongs to one depth and one screen: the screen's own visual is its depth too.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
      const xcb_screen_t& screen = *it.data;
      if (reply->visual != screen.root_visual || reply->colormap == screen.default_colormap)
        continue;
      const std::uint32_t colormap = screen.default_colormap;
      // A window gone since the answer makes an error nobody needs to hear of.
      xcb_discard_reply(c, xcb_change_window_attributes_checked(
                               c, static_cast<xcb_window_t>(ask.window), XCB_CW_COLORMAP, &colormap)
                               .sequence);
    }
    std::free(reply);
  }
}

}  // namespace

void ShareDefaultColormap(NativeWindow window) {
  xcb_connection_t* c = Connection();
  if (!c || window == 0 || !QCoreApplication::instance()) return;
  ColormapAsks().push_back(
      {window, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window))});
  if (ColormapAsks().size() == 1)
    QTimer::singleShot(0, QCoreApplication::instance(), &ShareAskedColormaps);
}

void KeepContents(NativeWindow window, bool keep) {
  Display* d = Dpy();
  if (!d || window == 0) return;
  XSetWindowAttributes attributes{};
  attributes.backing_store = keep ? WhenMapped : NotUseful;
  XChangeWindowAttributes(d, window, CWBackingStore, &attributes);
  XFlush(d);
}

void Sync() {
  if (Display* d = Dpy()) XSync(d, False);
}

bool TakesPlainImages() {
  Display* d = Dpy();
  if (!d) return false;
  const int depth = DefaultDepth(d, DefaultScreen(d));
  return depth == 24 || depth == 32;
}

namespace {

// Parts up to this many pixels, or up to half the picture they come from, go through a
// shared segment (one copy, which the server reads in place); larger ones, such as a whole
// window's paint, go through the connection, so that the segment never grows to the
// window's size.
constexpr std::size_t kSharedPixels = std::size_t{1} << 18;
constexpr std::size_t kSharedStep = std::size_t{1} << 16;

}  // namespace

struct WindowPainter::State {
  Display* display = nullptr;
  NativeWindow window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  bool usable = false;
  SharedXImage shared;      // sharedWords x 1 pixels, grown as the parts need
  std::size_t sharedWords = 0;  // kSharedStep .. the largest part it carried
  std::size_t sharedUsed = 0;   // words written since the server was last known done
  // A request with a reply sent after the last shared put: once its reply is in, the server
  // has read the segment, which may then be written again.
  std::optional<xcb_get_input_focus_cookie_t> afterPut;
  std::vector<std::uint32_t> band;  // rows converted for the server, when they must be

  void WaitForPut() {
    if (!afterPut) return;
    if (xcb_connection_t* c = Connection(); c && Dpy() == display) {
      XFlush(display);
      std::free(xcb_get_input_focus_reply(c, *afterPut, nullptr));
    }
    afterPut.reset();
  }
};

WindowPainter::~WindowPainter() {
  Release();
  delete state_;
}

void WindowPainter::Release() {
  if (!state_) return;
  state_->WaitForPut();
  state_->shared.Free();
  state_->sharedWords = 0;
  state_->sharedUsed = 0;
  // After the toolkit closed its connection there is no server to tell.
  if (state_->gc != nullptr && Dpy() == state_->display) XFreeGC(state_->display, state_->gc);
  state_->gc = nullptr;
  state_->window = 0;
  state_->usable = false;
}

namespace {

// Copies the rows of part `r` of `image` to `target` (`width` words a row) in the server's
// word order, the alpha byte set where `setAlpha` asks for it.
void CopyRows(const Image& image, const RECT& r, std::uint32_t* target, bool setAlpha) {
  const PixelLayout& layout = ImagePixelLayout();
  const auto width = static_cast<std::size_t>(r.Right - r.Left);
  for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
    const std::uint32_t* src = image.Bits() + static_cast<std::size_t>(y) * image.Width() + r.Left;
    std::uint32_t* dst = target + static_cast<std::size_t>(y - r.Top) * width;
    if (!layout.redHigh) CopySwappingRedBlue(src, dst, width);
    else if (setAlpha) CopySettingAlpha(src, dst, width);
    else std::memcpy(dst, src, width * 4);
  }
}

}  // namespace

bool WindowPainter::Put(NativeWindow window, const Image& image, const RECT& part,
                        std::int32_t x, std::int32_t y, bool opaque) {
  Display* d = Dpy();
  if (!d || window == 0) return false;
  if (!state_) state_ = new State;
  State& s = *state_;
  if (s.window != window || s.display != d) {
    Release();
    XWindowAttributes attributes{};
    s.display = d;
    s.window = window;
    s.usable = XGetWindowAttributes(d, window, &attributes) != 0 &&
               (attributes.depth == 24 || attributes.depth == 32);
    s.depth = attributes.depth;
    s.visual = attributes.visual;
    if (s.usable) s.gc = XCreateGC(d, window, 0, nullptr);
  }
  if (!s.usable) return false;
  const RECT r{std::max(part.Left, 0), std::max(part.Top, 0), std::min(part.Right, image.Width()),
               std::min(part.Bottom, image.Height())};
  if (r.Right <= r.Left || r.Bottom <= r.Top) return true;
  const auto width = static_cast<std::size_t>(r.Right - r.Left);
  const auto height = static_cast<std::size_t>(r.Bottom - r.Top);
  // The server's words are 0x..RRGGBB; an alpha channel, where a compositor reads it, must
  // say opaque for an opaque picture.
  const bool setAlpha = opaque && s.depth == 32 && CompositorActive();
  const PixelLayout& layout = ImagePixelLayout();

  const std::size_t sharedLimit =
      std::max(kSharedPixels, static_cast<std::size_t>(image.Width()) *
                                  static_cast<std::size_t>(image.Height()) / 2);
  if (width * height <= sharedLimit && Connection() != nullptr) {
    // Parts follow each other in the segment (the pieces of one paint need no wait); only
    // a part that does not fit after them waits for the server to have read them.
    const std::size_t need = width * height;
    if (s.sharedUsed + need > s.sharedWords) {
      s.WaitForPut();
      s.sharedUsed = 0;
    }
    // The segment only grows: a smaller part uses the one there is.
    s.sharedWords = std::max(s.sharedWords, (need + kSharedStep - 1) / kSharedStep * kSharedStep);
    const XImage* segment =
        s.shared.Get(d, s.visual, s.depth, static_cast<int>(s.sharedWords), 1);
    if (segment != nullptr && segment->bits_per_pixel == 32 && segment->byte_order == LSBFirst) {
      auto* at = reinterpret_cast<std::uint32_t*>(segment->data) + s.sharedUsed;
      s.sharedUsed += need;
      CopyRows(image, r, at, setAlpha);
      XImage view = *segment;
      view.data = reinterpret_cast<char*>(at);
      view.width = static_cast<int>(width);
      view.height = static_cast<int>(height);
      view.bytes_per_line = static_cast<int>(width * 4);
      XShmPutImage(d, window, s.gc, &view, 0, 0, x, y, static_cast<unsigned>(width),
                   static_cast<unsigned>(height), False);
      XFlush(d);
      // The newest request tells of every put before it: an older one's reply is not wanted.
      if (s.afterPut) xcb_discard_reply(Connection(), s.afterPut->sequence);
      s.afterPut = xcb_get_input_focus(Connection());
      xcb_flush(Connection());
      return true;
    }
  }

  XImage xi{};
  xi.format = ZPixmap;
  xi.byte_order = LSBFirst;
  xi.bitmap_unit = 32;
  xi.bitmap_bit_order = LSBFirst;
  xi.bitmap_pad = 32;
  xi.depth = s.depth;
  xi.bits_per_pixel = 32;
  if (layout.redHigh && !setAlpha) {
    // The rows go as they are, straight from the picture.
    xi.width = image.Width();
    xi.height = r.Bottom;
    xi.bytes_per_line = image.Width() * 4;
    xi.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(image.Bits()));
    XInitImage(&xi);
    XPutImage(d, window, s.gc, &xi, r.Left, r.Top, x, y, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
  } else {
    // Converted a band of rows at a time, so that no copy of the whole part is made.
    const std::int32_t rows =
        std::max<std::int32_t>(1, static_cast<std::int32_t>(kSharedStep / width));
    s.band.resize(width * static_cast<std::size_t>(std::min<std::size_t>(rows, height)));
    for (std::int32_t top = r.Top; top < r.Bottom; top += rows) {
      const std::int32_t count = std::min(rows, r.Bottom - top);
      CopyRows(image, RECT{r.Left, top, r.Right, top + count}, s.band.data(), setAlpha);
      xi.width = static_cast<int>(width);
      xi.height = count;
      xi.bytes_per_line = static_cast<int>(width * 4);
      xi.data = reinterpret_cast<char*>(s.band.data());
      XInitImage(&xi);
      // Xlib has sent the rows by the time the call returns: the band may be written again.
      XPutImage(d, window, s.gc, &xi, 0, 0, x, y + (top - r.Top), static_cast<unsigned>(width),
                static_cast<unsigned>(count));
    }
  }
  XFlush(d);
  return true;
}

}  // namespace platform::x11
