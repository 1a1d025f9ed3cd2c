#include "platform/SyntheticInput.h"

#include <QApplication>
#include <QWidget>
#include <unistd.h>
#include <utility>

#include "platform/Form.h"
#include "platform/WindowTree.h"
#include "platform/X11Display.h"

// Last: Xlib's macros clash with the toolkit's names.
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

namespace platform {

WindowHandle RegisteredHandle(const QWidget* widget);  // Input.cpp

namespace {

SyntheticInputResponder& Responder() {
  static SyntheticInputResponder responder;
  return responder;
}

constexpr useconds_t kAfterPressUs = 40 * 1000;
constexpr int kSettleWaitMs = 300;
constexpr int kSettlePollMs = 5;

// Whether `window` is one of ours or holds one within a few levels (a window manager's frame
// around one of ours).
bool HoldsOurs(Display* display, Window window, int depth) {
  if (OurTopLevel(window) != nullptr) return true;
  if (depth == 0) return false;
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) found = HoldsOurs(display, children[i], depth - 1);
  if (children) XFree(children);
  return found;
}

// The press is meant for what lies under the pointer beyond our windows, which the drag has
// just hidden, moved away or made click-through. A window manager takes those changes in on
// its own time: until it has, the frame around one of them (still mapped, or still taking
// input where our window no longer does) would catch the press. The server names the window
// that a press would reach; wait, within a bound, until that is no longer ours.
void WaitUntilThePressPassesOurWindows(Display* display) {
  for (int waited = 0; waited < kSettleWaitMs; waited += kSettlePollMs) {
    Window root = None, child = None;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy,
                       &mask) ||
        child == None || !HoldsOurs(display, child, 3)) {
      return;
    }
    usleep(kSettlePollMs * 1000);
  }
}

bool SendThroughServer(const std::vector<MouseInput>& inputs) {
  Display* display = X11Display();
  if (display == nullptr) return false;
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) return false;
  constexpr unsigned kLeftButton = 1;
  for (const MouseInput& input : inputs) {
    switch (input.kind) {
      case MouseInput::Kind::LeftDown:
        WaitUntilThePressPassesOurWindows(display);
        XTestFakeButtonEvent(display, kLeftButton, True, CurrentTime);
        // A window manager decides on a press through a grab of its own; what follows the
        // press too closely can reach it instead of the window under the pointer.
        XSync(display, False);
        usleep(kAfterPressUs);
        break;
      case MouseInput::Kind::LeftUp:
        XTestFakeButtonEvent(display, kLeftButton, False, CurrentTime);
        break;
      case MouseInput::Kind::MoveTo:
        // Screen pixels are root pixels; -1 is the screen the pointer is on.
        XTestFakeMotionEvent(display, -1, input.point.x, input.point.y, CurrentTime);
        break;
    }
  }
  // Whoever restores windows or the pointer next must find the drag already in the server.
  XFlush(display);
  XSync(display, False);
  return true;
}

// The top-level widget of one of our handles: a form, a top-level widget or a registered
// windowed control.
QWidget* OurWindow(WindowHandle window) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (WindowHandle(top) == window) return top;
    if (const Form* form = Form::FromWidget(top); form && HandleOf(form) == window) return top;
  }
  for (QWidget* w : QApplication::allWidgets())
    if (RegisteredHandle(w) == window) return w->window();
  return nullptr;
}

bool WindowManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool runs = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return runs;
}

Window ActiveWindow(Display* display) {
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window result = None;
  if (XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW,
                         &type, &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && count == 1 && data != nullptr) {
    result = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return result;
}

// How long the window manager may take to carry out an activation before input follows.
constexpr int kActivationWaitMs = 250;
constexpr int kActivationPollMs = 5;

bool ActivateForeign(std::uint64_t xid) {
  Display* display = X11Display();
  if (display == nullptr || xid == 0) return false;
  const auto window = static_cast<Window>(xid);
  const bool managed = WindowManagerRuns(display);
  const bool sent = WithoutXErrors(display, [&] {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // asked for by the user's tool, which window managers obey
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(display, window);
    if (!managed) XSetInputFocus(display, window, RevertToParent, CurrentTime);
  });
  if (!sent || !managed) return sent;
  // The window manager acts on its own time; input sent while it is still changing the focus
  // can be taken by its grabs. Wait a moment for it to name the window active.
  for (int waited = 0; waited < kActivationWaitMs; waited += kActivationPollMs) {
    if (ActiveWindow(display) == window) return true;
    usleep(kActivationPollMs * 1000);
  }
  return true;
}

}  // namespace

bool SendMouseInput(const std::vector<MouseInput>& inputs) {
  if (Responder().send) return Responder().send(inputs);
  return SendThroughServer(inputs);
}

bool SetForegroundWindow(WindowHandle window) {
  if (Responder().activate) return Responder().activate(window);
  if (!window) return false;
  if (window.IsForeign()) return ActivateForeign(window.ForeignId());
  QWidget* top = OurWindow(window);
  if (top == nullptr) return false;
  top->raise();
  top->activateWindow();
  return true;
}

SyntheticInputResponder SetSyntheticInputResponder(SyntheticInputResponder responder) {
  return std::exchange(Responder(), std::move(responder));
}

}  // namespace platform
