#include "platform/LeavingWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "platform/Form.h"
#include "platform/ScreenCapture.h"
#include "platform/X11Display.h"

namespace platform {
namespace {

// Looks at the screen this often while waiting; two equal looks this far apart count as the
// compositor having finished (a frame at 60 Hz takes less).
constexpr std::int64_t kLookEveryMs = 8;
constexpr std::int64_t kSteadyMs = 24;

bool Same(const Image& a, const Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  const std::size_t n = static_cast<std::size_t>(a.Width()) * static_cast<std::size_t>(a.Height());
  return std::equal(a.Bits(), a.Bits() + n, b.Bits());
}

// The part of `area` that the window shows on the screen in now: the rectangle of its
// top-level ancestor (the window manager's frame, or the window itself), empty when that is
// not viewable. Empty without an X server or for a window that is gone.
RECT OnScreen(Display* display, Window window, const RECT& area) {
  if (display == nullptr || window == 0) return RECT{};
  RECT shown{};
  WithoutXErrors(display, [&] {
    const Window root = DefaultRootWindow(display);
    Window top = window;
    for (int depth = 0; depth < 8; ++depth) {
      Window rootOut = 0, parent = 0;
      Window* children = nullptr;
      unsigned int count = 0;
      if (!XQueryTree(display, top, &rootOut, &parent, &children, &count)) return;
      if (children) XFree(children);
      if (parent == root || parent == 0) break;
      top = parent;
    }
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, top, &a) || a.map_state != IsViewable) return;
    const RECT frame{a.x, a.y, a.x + a.width + 2 * a.border_width,
                     a.y + a.height + 2 * a.border_width};
    shown = IntersectRects(frame, area);
  });
  return shown;
}

}  // namespace

LeavingWindows::LeavingWindows(const RECT& area, const std::vector<const Form*>& forms) {
  Display* display = X11Display();
  if (display == nullptr) return;
  ScreenCapture capture;
  for (const Form* form : forms) {
    if (form == nullptr || form->hWnd() == 0) continue;
    Part part;
    part.window = form->hWnd();
    part.covered = OnScreen(display, static_cast<Window>(part.window), area);
    if (IsEmptyRect(part.covered)) continue;
    const RECT& c = part.covered;
    if (!capture.Capture(c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top, part.before, 0)) {
      continue;
    }
    parts_.push_back(std::move(part));
  }
}

LeavingWindows::~LeavingWindows() = default;

bool LeavingWindows::WaitUntilGone(std::int32_t limitMs) {
  Display* display = X11Display();
  ScreenCapture capture;
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (display != nullptr) XSync(display, False);
    // The exposures that the hides and moves brought in repaint here (input waits for later,
    // so that no command runs in the middle of this one).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (display != nullptr) XSync(display, False);
    const std::int64_t now = clock.elapsed();
    bool all = true;
    for (Part& part : parts_) {
      if (part.gone) continue;
      if (!part.frameGone) {
        // Gone from the area once its frame left it; from then on the screen is watched.
        part.frameGone = IsEmptyRect(OnScreen(display, static_cast<Window>(part.window), part.covered));
      }
      if (part.frameGone) {
        const RECT& c = part.covered;
        Image look;
        if (!capture.Capture(c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top, look, 0)) {
          part.gone = true;  // nothing to look at any more
          continue;
        }
        if (!Same(look, part.last)) {
          part.last = std::move(look);
          part.lastSinceMs = now;
        } else if (!Same(part.last, part.before) && now - part.lastSinceMs >= kSteadyMs) {
          part.gone = true;
          continue;
        }
      }
      all = false;
    }
    if (all) return true;
    if (now >= limitMs) return false;
    QThread::msleep(static_cast<unsigned long>(kLookEveryMs));
  }
}

}  // namespace platform
