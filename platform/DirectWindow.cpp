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
// window's frame: three round trips that find none for an unframed window. The notices of
// the program's own moves of such a window are therefore kept from the toolkit while the
// window follows the pointer; when it comes to rest the toolkit is told the position in one
// notice of the kind a window manager sends, which it takes as it is (Settle).
class ParentWatch : public QAbstractNativeEventFilter {
 public:
  struct Window {
    bool unframed = false;
    std::deque<QPoint> requested;    // moves sent, not yet confirmed by the server
    std::optional<QPoint> position;  // where those moves put the window
    std::optional<QPoint> told;      // the position last told the toolkit
    QSize size;                      // the size those moves kept
  };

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

  // The record of a window; the first question for a window asks the server for its parent.
  Window* Find(Display* display, x11::NativeWindow window) {
    const auto id = static_cast<std::uint32_t>(window);
    if (const auto it = windows_.find(id); it != windows_.end()) return &it->second;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return nullptr;
    if (children != nullptr) XFree(children);
    root_ = static_cast<std::uint32_t>(root);
    Window& w = windows_[id];
    w.unframed = parent == root;
    return &w;
  }

 private:
  std::unordered_map<std::uint32_t, Window> windows_;
  std::uint32_t root_ = 0;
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

  void Release() {
    shared.Free();
    if (gc != nullptr && X11OwnDisplay() == display) XFreeGC(display, gc);
    gc = nullptr;
    window = 0;
    putSerial = 0;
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
  if (s.failed) return false;
  Display* display = X11OwnDisplay();
  if (display == nullptr || native == 0) {
    s.failed = display == nullptr;
    return false;
  }
  const auto window = static_cast<Window>(native);
  if (window != s.window) {
    s.Release();
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) ||
        (attributes.depth != 24 && attributes.depth != 32)) {
      s.failed = true;
      return false;
    }
    s.window = window;
    s.display = display;
    s.visual = attributes.visual;
    s.depth = attributes.depth;
    s.gc = XCreateGC(display, window, 0, nullptr);
  }
  XImage* xi = s.shared.Get(display, s.visual, s.depth, img.Width(), img.Height());
  if (xi == nullptr || xi->bits_per_pixel != 32 || xi->byte_order != LSBFirst) {
    s.failed = true;
    return false;
  }
  const RECT part{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, img.Width()),
                  std::min(r.Bottom, img.Height())};
  if (part.Right <= part.Left || part.Bottom <= part.Top) return true;
  if (s.putSerial != 0 && LastKnownRequestProcessed(display) < s.putSerial) XSync(display, False);
  const PixelLayout& layout = ImagePixelLayout();
  const auto width = static_cast<std::size_t>(part.Right - part.Left);
  for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
    const std::uint32_t* src = img.Bits() + static_cast<std::size_t>(y) * img.Width() + part.Left;
    auto* dst = reinterpret_cast<std::uint32_t*>(xi->data + static_cast<std::size_t>(y) * xi->bytes_per_line) + part.Left;
    if (layout.redHigh) {
      std::memcpy(dst, src, width * 4);
    } else {
      CopySwappingRedBlue(src, dst, width);
    }
  }
  s.putSerial = NextRequest(display);
  XShmPutImage(display, window, s.gc, xi, part.Left, part.Top, part.Left, part.Top,
               static_cast<unsigned>(part.Right - part.Left),
               static_cast<unsigned>(part.Bottom - part.Top), False);
  XFlush(display);
  return true;
}

// --- DirectWindow ---

DirectWindow::DirectWindow(Form& form) : form_(form) {}
DirectWindow::~DirectWindow() = default;

void DirectWindow::Release() { presenter_.Release(); }

bool DirectWindow::Present(const Image& picture, const RECT& part) {
  if (!form_.Visible()) return false;
  return presenter_.Present(form_.hWnd(), picture, part);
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
  if (w == nullptr || !w->unframed) {
    form_.Move(left, top);
    return;
  }
  const QPoint at(left, top);
  if (w->position == at) return;
  w->size = form_.Widget()->size();
  w->requested.push_back(at);
  w->position = at;
  // On the connection of the pictures, so that a move and the put before it reach the server
  // in order.
  Display* own = X11OwnDisplay();
  XMoveWindow(own, static_cast<::Window>(form_.hWnd()), left, top);
  XFlush(own);
}

void DirectWindow::Settle() {
  Display* display = X11Display();
  const QWidget* widget = form_.Widget();
  if (display == nullptr || widget == nullptr || form_.hWnd() == 0) return;
  ParentWatch::Window* w = Parents().Known(form_.hWnd());
  if (w == nullptr || !w->position || w->told == w->position) return;
  w->told = w->position;
  if (widget->geometry().topLeft() == *w->position) return;
  // Sent after the moves on the same connection, so the server has made the position true
  // by the time the toolkit reads it.
  display = X11OwnDisplay();
  XEvent notice{};
  XConfigureEvent& c = notice.xconfigure;
  c.type = ConfigureNotify;
  c.display = display;
  c.event = c.window = static_cast<::Window>(form_.hWnd());
  c.x = w->position->x();
  c.y = w->position->y();
  c.width = widget->width();
  c.height = widget->height();
  XSendEvent(display, c.window, False, StructureNotifyMask, &notice);
  XFlush(display);
}

}  // namespace platform
