#include "platform/WindowTree.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>

#include "platform/Form.h"

namespace platform {

// Defined in Input.cpp: the registered control of a widget, if any.
WindowHandle RegisteredHandle(const QWidget* widget);

namespace {

std::function<std::vector<StackedWindow>(POINTAPI)>& StackOverride() {
  static std::function<std::vector<StackedWindow>(POINTAPI)> stack;
  return stack;
}

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

struct X11 {
  Display* display = nullptr;
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
};

X11 Connection() {
  X11 x;
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!native) return x;
  x.display = native->display();
  x.connection = native->connection();
  if (!x.display || !x.connection) return X11{};
  x.root = static_cast<xcb_window_t>(DefaultRootWindow(x.display));
  return x;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  static std::vector<std::pair<std::string, xcb_atom_t>> cache;
  for (const auto& [n, a] : cache)
    if (n == name) return a;
  Reply<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  cache.emplace_back(name, atom);
  return atom;
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t w) {
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
  if (!tree) return {};
  const xcb_window_t* kids = xcb_query_tree_children(tree.get());
  return std::vector<xcb_window_t>(kids, kids + xcb_query_tree_children_length(tree.get()));
}

// The client inside a window-manager frame: the window that carries WM_STATE, looked for two
// levels down; the frame itself when there is none (no window manager). Each level is asked
// in one go, since a frame has many small windows of its own.
xcb_window_t ClientOf(xcb_connection_t* c, xcb_window_t frame) {
  const xcb_atom_t wmState = Atom(c, "WM_STATE");
  std::vector<xcb_window_t> level{frame};
  for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
    std::vector<xcb_get_property_cookie_t> states;
    std::vector<xcb_query_tree_cookie_t> trees;
    states.reserve(level.size());
    trees.reserve(level.size());
    for (xcb_window_t w : level) {
      states.push_back(xcb_get_property(c, 0, w, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
      if (depth < 2) trees.push_back(xcb_query_tree(c, w));
    }
    xcb_window_t found = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
      Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, states[i], nullptr));
      if (!found && r && r->type != XCB_ATOM_NONE) found = level[i];
    }
    std::vector<xcb_window_t> next;
    for (auto& cookie : trees) {
      Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookie, nullptr));
      if (!tree || found) continue;
      const xcb_window_t* kids = xcb_query_tree_children(tree.get());
      next.insert(next.end(), kids, kids + xcb_query_tree_children_length(tree.get()));
    }
    if (found) return found;
    level = std::move(next);
  }
  return frame;
}

// ClientOf, remembered per frame: a frame keeps its client for its whole life. Frames no longer
// on the screen are forgotten, so a reused window id is asked anew.
xcb_window_t CachedClientOf(xcb_connection_t* c, xcb_window_t frame,
                            const std::vector<xcb_window_t>& topLevels) {
  static std::vector<std::pair<xcb_window_t, xcb_window_t>> known;
  std::erase_if(known, [&](const auto& k) {
    return std::find(topLevels.begin(), topLevels.end(), k.first) == topLevels.end();
  });
  for (const auto& [f, client] : known)
    if (f == frame) return client;
  const xcb_window_t client = ClientOf(c, frame);
  // A frame whose client is not inside yet (or no window manager) is asked again next time.
  if (client != frame) known.emplace_back(frame, client);
  return client;
}

// Whether the window's input shape holds the point (window coordinates). Windows without a
// shape of their own take input everywhere; an empty input shape takes none.
bool InputShapeHolds(Display* d, xcb_window_t w, int x, int y) {
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(d, w, ShapeInput, &count, &ordering);
  bool holds = false;
  for (int i = 0; i < count && !holds; ++i)
    holds = x >= rects[i].x && y >= rects[i].y && x < rects[i].x + rects[i].width &&
            y < rects[i].y + rects[i].height;
  if (rects) XFree(rects);
  return holds;
}

std::vector<StackedWindow> DesktopStackAt(const X11& x, POINTAPI p) {
  xcb_connection_t* c = x.connection;
  const std::vector<xcb_window_t> windows = Children(c, x.root);  // bottom to top
  // Ask for every window's attributes and geometry at once: one wait instead of one per window.
  std::vector<xcb_get_window_attributes_cookie_t> attrCookies;
  std::vector<xcb_get_geometry_cookie_t> geoCookies;
  attrCookies.reserve(windows.size());
  geoCookies.reserve(windows.size());
  for (xcb_window_t w : windows) {
    attrCookies.push_back(xcb_get_window_attributes(c, w));
    geoCookies.push_back(xcb_get_geometry(c, w));
  }
  std::vector<StackedWindow> stack;
  for (std::size_t i = windows.size(); i-- > 0;) {
    Reply<xcb_get_window_attributes_reply_t> attr(xcb_get_window_attributes_reply(c, attrCookies[i], nullptr));
    Reply<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(c, geoCookies[i], nullptr));
    if (!attr || !geo) continue;  // destroyed meanwhile
    if (attr->map_state != XCB_MAP_STATE_VIEWABLE || attr->_class == XCB_WINDOW_CLASS_INPUT_ONLY) continue;
    const int b = geo->border_width;
    const RECT bounds{geo->x, geo->y, geo->x + geo->width + 2 * b, geo->y + geo->height + 2 * b};
    if (p.x < bounds.Left || p.y < bounds.Top || p.x >= bounds.Right || p.y >= bounds.Bottom) continue;
    StackedWindow s;
    s.bounds = bounds;
    const xcb_window_t client = CachedClientOf(c, windows[i], windows);
    s.xid = client;
    s.ours = OurTopLevel(client);
    // The frame and the client both must take the point: a click-through client inside a
    // frame lets the pointer through to what lies below.
    s.takesInput = InputShapeHolds(x.display, windows[i], p.x - geo->x - b, p.y - geo->y - b);
    if (s.takesInput && client != windows[i]) {
      Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
          c, xcb_translate_coordinates(c, x.root, client, static_cast<std::int16_t>(p.x),
                                       static_cast<std::int16_t>(p.y)),
          nullptr));
      s.takesInput = t && InputShapeHolds(x.display, client, t->dst_x, t->dst_y);
    }
    stack.push_back(s);
    if (s.takesInput) {
      // Nothing below it can be under the pointer.
      for (std::size_t j = 0; j < i; ++j) {
        xcb_discard_reply(c, attrCookies[j].sequence);
        xcb_discard_reply(c, geoCookies[j].sequence);
      }
      break;
    }
  }
  return stack;
}

// Without X (the offscreen platform of the unit tests): our own windows only, as the toolkit
// finds them.
std::vector<StackedWindow> ToolkitStackAt(POINTAPI p) {
  std::vector<StackedWindow> stack;
  if (QWidget* w = QApplication::widgetAt(p.x, p.y)) {
    QWidget* top = w->window();
    const QRect r = top->frameGeometry();
    const bool takesInput = !top->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                            !top->windowFlags().testFlag(Qt::WindowTransparentForInput);
    stack.push_back(StackedWindow{0, RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()},
                                  takesInput, top});
  }
  return stack;
}

}  // namespace

QWidget* OurTopLevel(std::uint64_t xid) {
  if (xid == 0) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->internalWinId() == static_cast<WId>(xid)) return w;
  return nullptr;
}

std::vector<StackedWindow> StackAt(POINTAPI point) {
  if (StackOverride()) return StackOverride()(point);
  const X11 x = Connection();
  return x.connection ? DesktopStackAt(x, point) : ToolkitStackAt(point);
}

WindowHandle ChooseWindowAt(const std::vector<StackedWindow>& stack, POINTAPI p, Form** formOut) {
  for (const StackedWindow& s : stack) {
    if (p.x < s.bounds.Left || p.y < s.bounds.Top || p.x >= s.bounds.Right || p.y >= s.bounds.Bottom) continue;
    if (!s.takesInput) continue;
    if (!s.ours) return WindowHandle::Foreign(s.xid);
    QWidget* top = s.ours;
    Form* form = Form::FromWidget(top);
    // A click-through form whose input shape the server has not yet been told of.
    if (form && form->ClickThrough()) continue;
    if (formOut && form && form->Enabled()) *formOut = form;
    // The innermost registered control that is visible and enabled; a disabled one passes
    // the point on to its container, as it takes no input.
    const QPoint local = top->mapFromGlobal(QPoint(p.x, p.y));
    for (QWidget* w = top->childAt(local); w && w != top; w = w->parentWidget()) {
      if (!w->isVisible() || !w->isEnabled()) continue;
      if (const WindowHandle h = RegisteredHandle(w)) return h;
    }
    return form ? HandleOf(form) : WindowHandle(top);
  }
  return WindowHandle();
}

namespace {

// Our top-level window in front, or null when the foreground is another program's (or none).
QWidget* OurForegroundWidget() {
  const X11 x = Connection();
  if (x.connection) {
    xcb_connection_t* c = x.connection;
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 0, x.root, Atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A window manager that keeps the property answers; without one the toolkit's own record
    // of the active window is all there is.
    if (r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r.get()) >= 4) {
      const auto active = *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
      return OurTopLevel(active);
    }
  }
  return QApplication::activeWindow();
}

}  // namespace

bool ForegroundIsOurs() { return OurForegroundWidget() != nullptr; }

Form* ForegroundForm() { return Form::FromWidget(OurForegroundWidget()); }

void SetWindowStackOverride(std::function<std::vector<StackedWindow>(POINTAPI)> stack) {
  StackOverride() = std::move(stack);
}

}  // namespace platform
