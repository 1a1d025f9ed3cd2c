#include "platform/DirectWindow.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>
#include <QPoint>
#include <QSize>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/Compositor.h"
#include "platform/Form.h"
#include "platform/PixelFormat.h"
#include "platform/X11Display.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

// What the program knows about the top-level windows it moves itself: whether the root
// window is still their parent (no window manager has framed them), and where the server has
// put them. The toolkit answers the server's notice of every move with a search for the
// window's frame: three round trips that find none for an unframed window. The toolkit's
// connection therefore does not ask for the notices of such a window while it follows the
// pointer, and the moves go with the pictures on the program's own connection; when it
// comes to rest, or before the toolkit changes the window, the toolkit's selection is
// restored and it is told the position in one notice of the kind a window manager sends,
// which it takes as it is (Settle).
class ParentWatch : public QAbstractNativeEventFilter {
 public:
  struct Window {
    bool unframed = false;
    std::deque<QPoint> requested;    // moves sent, not yet confirmed by the server
    std::optional<QPoint> position;  // where those moves put the window
    std::optional<QPoint> told;      // the position last told the toolkit
    std::optional<long> eventMask;   // the toolkit's selection on the window, while it moves
    bool quiet = false;              // that selection is without the structure notices now
    bool stale = false;              // a window manager came or went since the parent was read
    QSize size;                      // the size those moves kept
  };

  // A window manager frames the windows it finds: once one comes or goes, every window's
  // parent is read again before the program moves it itself.
  ParentWatch() {
    managerChanged_ = WindowManagerChanged().Subscribe([this] {
      for (auto& [id, w] : windows_) w.stale = true;
    });
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
      case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (const auto it = windows_.find(e->window); it != windows_.end()) {
          it->second.unframed = e->parent == root_;
        }
        break;
      }
      case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (e->event != e->window || (event->response_type & 0x80) != 0) break;
        const auto it = windows_.find(e->window);
        if (it == windows_.end() || !it->second.unframed) break;
        Window& w = it->second;
        const QPoint at(e->x, e->y);
        if (QSize(e->width, e->height) == w.size) {
          // The confirmation of one of our own moves (earlier ones may have been skipped).
          while (!w.requested.empty() && w.requested.front() != at) w.requested.pop_front();
          if (!w.requested.empty()) {
            w.requested.pop_front();
            return true;
          }
        }
        // Anything else goes to the toolkit, which may take its position as it is: the
        // parent is the root, so the position is in root coordinates.
        w.requested.clear();
        w.position.reset();
        w.told.reset();
        event->response_type |= 0x80;
        break;
      }
      case XCB_DESTROY_NOTIFY:
        windows_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
        break;
      default: break;
    }
    return false;
  }

  // The record of a window, if there is one; asks the server nothing.
  Window* Known(x11::NativeWindow window) {
    const auto it = windows_.find(static_cast<std::uint32_t>(window));
    return it == windows_.end() ? nullptr : &it->second;
  }

  // The record of a window; the first question for a window asks the server for its parent,
  // as does every one with `again`.
  Window* Find(Display* display, x11::NativeWindow window, bool again = false) {
    const auto id = static_cast<std::uint32_t>(window);
    if (const auto it = windows_.find(id); it != windows_.end() && !again) return &it->second;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return nullptr;
    if (children != nullptr) XFree(children);
    root_ = static_cast<std::uint32_t>(root);
    Window& w = windows_[id];
    w.unframed = parent == root;
    w.stale = false;
    return &w;
  }

 private:
  std::unordered_map<std::uint32_t, Window> windows_;
  std::uint32_t root_ = 0;
  Event<>::Subscription managerChanged_;
};

ParentWatch& Parents() {
  // Kept for the program's life, as the connection it watches.
  static ParentWatch* watch = [] {
    auto* w = new ParentWatch;
    QCoreApplication::instance()->installNativeEventFilter(w);
    return w;
  }();
  return *watch;
}

}  // namespace

// --- SharedImagePresenter ---

struct SharedImagePresenter::Impl {
  SharedXImage shared;
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  unsigned long putSerial = 0;
  bool failed = false;
  // The segment holds a whole picture of this size for `window` (see PresentPieces).
  std::int32_t wholeWidth = 0, wholeHeight = 0;
  XImage* whole = nullptr;

  void Release() {
    shared.Free();
    if (gc != nullptr && X11OwnDisplay() == display) XFreeGC(display, gc);
    gc = nullptr;
    window = 0;
    putSerial = 0;
    whole = nullptr;
  }

  // The segment for a picture of width x height to `native`, written to only once the server
  // has done the last put from it; null when the window cannot be shown this way.
  XImage* Segment(x11::NativeWindow native, std::int32_t width, std::int32_t height) {
    if (failed) return nullptr;
    Display* d = X11OwnDisplay();
    if (d == nullptr || native == 0) {
      failed = d == nullptr;
      return nullptr;
    }
    const auto w = static_cast<Window>(native);
    if (w != window) {
      Release();
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(d, w, &attributes) ||
          (attributes.depth != 24 && attributes.depth != 32)) {
        failed = true;
        return nullptr;
      }
      window = w;
      display = d;
      visual = attributes.visual;
      depth = attributes.depth;
      gc = XCreateGC(d, w, 0, nullptr);
    }
    XImage* xi = shared.Get(d, visual, depth, width, height);
    if (xi == nullptr || xi->bits_per_pixel != 32 || xi->byte_order != LSBFirst) {
      failed = true;
      return nullptr;
    }
    if (xi != whole) whole = nullptr;  // a new segment holds no picture yet
    if (putSerial != 0 && !RequestCarriedOut(d, putSerial)) XSync(d, False);
    return xi;
  }

  // Copies the part `part` (clipped to the segment) of an image lying at (x, y) of the
  // window into the segment; the part of the window it covers.
  static RECT Copy(XImage& xi, const Image& img, std::int32_t x, std::int32_t y, const RECT& part) {
    const RECT r = IntersectRects(
        IntersectRects(part, RECT{x, y, x + img.Width(), y + img.Height()}),
        RECT{0, 0, xi.width, xi.height});
    if (IsEmptyRect(r)) return r;
    const PixelLayout& layout = ImagePixelLayout();
    const auto width = static_cast<std::size_t>(r.Right - r.Left);
    for (std::int32_t row = r.Top; row < r.Bottom; ++row) {
      const std::uint32_t* src =
          img.Bits() + static_cast<std::size_t>(row - y) * img.Width() + (r.Left - x);
      auto* dst = reinterpret_cast<std::uint32_t*>(xi.data + static_cast<std::size_t>(row) * xi.bytes_per_line) + r.Left;
      if (layout.redHigh) {
        std::memcpy(dst, src, width * 4);
      } else {
        CopySwappingRedBlue(src, dst, width);
      }
    }
    return r;
  }

  void Put(XImage* xi, const RECT& r) {
    putSerial = XNextRequest(display);  // the function: it counts requests sent through xcb too
    XShmPutImage(display, window, gc, xi, r.Left, r.Top, r.Left, r.Top,
                 static_cast<unsigned>(r.Right - r.Left), static_cast<unsigned>(r.Bottom - r.Top),
                 False);
  }
};

SharedImagePresenter::SharedImagePresenter() : impl_(new Impl) {}

SharedImagePresenter::~SharedImagePresenter() {
  impl_->Release();
  delete impl_;
}

void SharedImagePresenter::Release() { impl_->Release(); }

bool SharedImagePresenter::Present(x11::NativeWindow native, const Image& img, const RECT& r) {
  Impl& s = *impl_;
  XImage* xi = s.Segment(native, img.Width(), img.Height());
  if (xi == nullptr) return false;
  const RECT part = Impl::Copy(*xi, img, 0, 0, r);
  if (IsEmptyRect(part)) return true;
  if (part == RECT{0, 0, img.Width(), img.Height()}) {
    s.whole = xi;
    s.wholeWidth = img.Width();
    s.wholeHeight = img.Height();
  }
  s.Put(xi, part);
  return true;
}

bool SharedImagePresenter::PresentPieces(x11::NativeWindow native, std::int32_t width,
                                         std::int32_t height, const PicturePiece* pieces,
                                         std::size_t count) {
  Impl& s = *impl_;
  if (s.whole == nullptr || static_cast<Window>(native) != s.window || width != s.wholeWidth ||
      height != s.wholeHeight) {
    return false;
  }
  XImage* xi = s.Segment(native, width, height);
  if (xi == nullptr || xi != s.whole) return false;
  RECT shown{};
  for (std::size_t i = 0; i < count; ++i) {
    const PicturePiece& p = pieces[i];
    if (p.image == nullptr) continue;
    shown = UnionRects(shown, Impl::Copy(*xi, *p.image, p.at.Left, p.at.Top, p.at));
  }
  if (!IsEmptyRect(shown)) s.Put(xi, shown);
  return true;
}

// --- DirectWindow ---

DirectWindow::DirectWindow(Form& form) : form_(form) {
  form_.SetDirectWindow(this);
}
DirectWindow::~DirectWindow() {
  form_.SetDirectWindow(nullptr);
}

void DirectWindow::Release() { presenter_.Release(); }

bool DirectWindow::Present(const Image& picture, const RECT& part) {
  if (!form_.Visible() || !presenter_.Present(form_.hWnd(), picture, part)) return false;
  unsent_ = true;
  return true;
}

bool DirectWindow::PresentPieces(const PicturePiece* pieces, std::size_t count) {
  const QWidget* w = form_.Widget();
  if (!form_.Visible() || w == nullptr ||
      !presenter_.PresentPieces(form_.hWnd(), w->width(), w->height(), pieces, count)) {
    return false;
  }
  unsent_ = true;
  return true;
}

void DirectWindow::Flush() {
  if (unsent_) {
    unsent_ = false;
    if (Display* display = X11OwnDisplay()) XFlush(display);
  }
  if (moved_) {
    moved_ = false;
    if (Display* display = X11Display()) XFlush(display);
  }
}

bool DirectWindow::Unframed() {
  Display* display = X11Display();
  const x11::NativeWindow window = form_.hWnd();
  if (display == nullptr || window == 0) return false;
  const ParentWatch::Window* w = Parents().Find(display, window);
  return w != nullptr && w->unframed;
}

RECT DirectWindow::KnownWindowRect() const {
  const QWidget* w = form_.Widget();
  if (w == nullptr) return form_.WindowRect();
  QRect g = w->geometry();
  if (X11Display() != nullptr && form_.hWnd() != 0) {
    if (const ParentWatch::Window* known = Parents().Known(form_.hWnd());
        known != nullptr && known->position) {
      g.moveTopLeft(*known->position);
    }
  }
  return RECT{g.x() - frame_.Left, g.y() - frame_.Top, g.x() + g.width() + frame_.Right,
              g.y() + g.height() + frame_.Bottom};
}

void DirectWindow::MeasureFrame() {
  const QWidget* w = form_.Widget();
  if (w == nullptr || Unframed()) {
    frame_ = RECT{};
    return;
  }
  const RECT outer = form_.WindowRect();
  const QRect g = w->geometry();
  frame_ = RECT{g.x() - outer.Left, g.y() - outer.Top, outer.Right - (g.x() + g.width()),
                outer.Bottom - (g.y() + g.height())};
}

void DirectWindow::MoveTo(std::int32_t left, std::int32_t top) {
  Display* display = X11Display();
  ParentWatch::Window* w =
      display != nullptr && form_.Visible() && form_.hWnd() != 0 ? Parents().Find(display, form_.hWnd())
                                                                : nullptr;
  if (w != nullptr && w->stale) {
    // The window manager changed: the toolkit has the window back, and its parent is read again.
    Settle();
    w = Parents().Find(display, form_.hWnd(), true);
  }
  if (w == nullptr || !w->unframed) {
    form_.Move(left, top);
    return;
  }
  const QPoint at(left, top);
  if (w->position == at) return;
  const auto window = static_cast<::Window>(form_.hWnd());
  w->size = form_.Widget()->size();
  w->position = at;
  Display* own = X11OwnDisplay();
  if (w->quiet) {
    // Following the pointer: the move goes out with the picture, in the same write.
    XMoveWindow(own, window, left, top);
    unsent_ = true;
    return;
  }
  if (!w->eventMask) {
    // The toolkit's selection on the window, read again at the first move after each rest.
    XWindowAttributes attributes{};
    w->eventMask = XGetWindowAttributes(display, window, &attributes) ? attributes.your_event_mask : 0;
  }
  // The server tells the toolkit of every move, and the toolkit's reader thread wakes for
  // it: while the window follows the pointer, the toolkit's connection does not ask for the
  // notice. The first move goes after that request on the toolkit's connection, so the
  // server has carried it out before any move on the program's own connection follows (a
  // tick later). Settle asks for the notices again before the toolkit changes the window.
  // With a window manager, which may frame the window at any moment, or with one
  // connection only, the selection is dropped for the moment of each move alone.
  const bool selected = (*w->eventMask & StructureNotifyMask) != 0;
  const bool follow = selected && own != display && !WindowManagerActive();
  XSetWindowAttributes selection{};
  if (selected) {
    selection.event_mask = *w->eventMask & ~StructureNotifyMask;
    XChangeWindowAttributes(display, window, CWEventMask, &selection);
  } else {
    w->requested.push_back(at);
  }
  XMoveWindow(display, window, left, top);
  if (follow) {
    w->quiet = true;
  } else if (selected) {
    selection.event_mask = *w->eventMask;
    XChangeWindowAttributes(display, window, CWEventMask, &selection);
  }
  moved_ = true;
}

void DirectWindow::Settle() {
  Display* display = X11Display();
  const QWidget* widget = form_.Widget();
  if (display == nullptr || widget == nullptr || form_.hWnd() == 0) return;
  ParentWatch::Window* w = Parents().Known(form_.hWnd());
  if (w == nullptr) return;
  const auto window = static_cast<::Window>(form_.hWnd());
  bool sent = false;
  if (w->quiet) {
    w->quiet = false;
    // The moves leave first; the toolkit's notices follow on its own connection.
    if (unsent_) Flush();
    XSetWindowAttributes selection{};
    selection.event_mask = *w->eventMask;
    XChangeWindowAttributes(display, window, CWEventMask, &selection);
    sent = true;
  }
  if (w->position && w->told != w->position) {
    w->told = w->position;
    w->eventMask.reset();
    if (widget->geometry().topLeft() != *w->position) {
      // Sent after the toolkit's selection is whole again, so that the toolkit receives it.
      XEvent notice{};
      XConfigureEvent& c = notice.xconfigure;
      c.type = ConfigureNotify;
      c.display = display;
      c.event = c.window = window;
      c.x = w->position->x();
      c.y = w->position->y();
      c.width = widget->width();
      c.height = widget->height();
      XSendEvent(display, c.window, False, StructureNotifyMask, &notice);
      sent = true;
    }
  }
  if (sent) {
    moved_ = false;
    XFlush(display);
  }
}

}  // namespace platform
