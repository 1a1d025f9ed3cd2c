#include "platform/SharedPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {

// Defined in Input.cpp: the cursor tests have set, if any.
std::optional<POINTAPI> CursorOverride();

namespace {

using Clock = std::chrono::steady_clock;

struct Shared {
  PointerSample sample;
  std::optional<Clock::time_point> taken;
  std::uint64_t queries = 0;
};

Shared& State() {
  static Shared shared;
  return shared;
}

// One query_pointer on the toolkit's own connection; the toolkit's cursor position where
// there is no X server (the offscreen platform of the unit tests).
PointerSample Ask() {
  PointerSample s;
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = native ? native->connection() : nullptr;
  Display* d = native ? native->display() : nullptr;
  if (c && d) {
    const auto root = static_cast<xcb_window_t>(DefaultRootWindow(d));
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> r(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr), &std::free);
    if (r) {
      s.position = POINTAPI{r->root_x, r->root_y};
      s.topLevel = r->child;
      return s;
    }
  }
  const QPoint p = QCursor::pos();
  s.position = POINTAPI{p.x(), p.y()};
  return s;
}

}  // namespace

PointerSample SharedPointer(std::int32_t maxAgeMs) {
  Shared& st = State();
  if (const std::optional<POINTAPI> test = CursorOverride()) {
    st.sample.position = *test;
    st.sample.topLevel = 0;
    return st.sample;
  }
  const Clock::time_point now = Clock::now();
  if (st.taken && now - *st.taken < std::chrono::milliseconds(maxAgeMs)) return st.sample;
  const std::uint64_t serial = st.sample.serial;
  st.sample = Ask();
  st.sample.serial = serial + 1;
  st.taken = now;
  ++st.queries;
  return st.sample;
}

void ForgetSharedPointer() { State().taken.reset(); }

std::uint64_t SharedPointerQueries() { return State().queries; }

}  // namespace platform
