#include "platform/AltDrags.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <vector>
#include <xcb/xcb.h>

#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/X11Display.h"

namespace platform::x11 {
namespace {

constexpr unsigned kButtons[] = {1, 2, 3};
// Alt with every combination of the other modifiers, lock keys included: a passive grab
// matches its modifiers exactly.
constexpr unsigned kOtherModifiers[] = {ShiftMask, LockMask, ControlMask, Mod2Mask,
                                        Mod3Mask,  Mod4Mask, Mod5Mask};

class AltDragKeeper : public QAbstractNativeEventFilter {
 public:
  void Keep(NativeWindow window, bool keep) {
    auto it = std::find(windows_.begin(), windows_.end(), window);
    if (keep && it == windows_.end()) windows_.push_back(window);
    if (!keep && it != windows_.end()) windows_.erase(it);
    // The grab follows on the next pass of the event loop, before any press can be handled:
    // its 384 requests cost the server about 2 ms, which a window shown during start-up
    // would otherwise put in front of the main window's mapping. Changes within one pass
    // come to one update.
    if (updatePending_ || !QCoreApplication::instance()) return;
    updatePending_ = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
      updatePending_ = false;
      Update();
    });
  }
  bool Keeps(NativeWindow window) const {
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !grabbed_) return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const auto kind = event->response_type & 0x7F;
    if (kind == XCB_BUTTON_PRESS) return Press(*reinterpret_cast<xcb_button_press_event_t*>(event));
    return false;
  }

 private:
  static xcb_connection_t* Connection() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
  }

  bool Press(xcb_button_press_event_t& press) {
    if ((press.state & Mod1Mask) == 0 || press.detail < 1 || press.detail > 3) return false;
    // Our own replay reaching one of our windows with no other grab on the way.
    if (press.time == replayed_) return false;
    xcb_connection_t* c = Connection();
    if (!c) return false;
    // The toolkit takes the pointer through the input extension, so the grab's own press is
    // reported to the root window: the window under the pointer decides.
    Form* form = FormFromPoint(POINTAPI{press.root_x, press.root_y});
    const NativeWindow target = form ? static_cast<NativeWindow>(form->hWnd()) : 0;
    if (target != 0 && Keeps(target)) {
      xcb_allow_events(c, XCB_ALLOW_ASYNC_POINTER, press.time);
      // The press goes on to that window as if reported there; the grab lasts until the last
      // button is up, and meanwhile the window hears the pointer while it is over it.
      const POINTAPI origin = form->ClientToScreen(POINTAPI{0, 0});
      press.event = static_cast<xcb_window_t>(target);
      press.child = XCB_NONE;
      press.event_x = static_cast<std::int16_t>(press.root_x - origin.x);
      press.event_y = static_cast<std::int16_t>(press.root_y - origin.y);
      press.same_screen = 1;
      xcb_flush(c);
      return false;
    }
    // Not ours to keep: as if the grab had not been there.
    replayed_ = press.time;
    xcb_allow_events(c, XCB_ALLOW_REPLAY_POINTER, press.time);
    xcb_flush(c);
    return true;
  }

  void Update() {
    Display* d = X11Display();
    if (!d) return;
    const bool want = !windows_.empty();
    if (want == grabbed_) return;
    const Window root = DefaultRootWindow(d);
    if (want) {
      if (!filtering_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        filtering_ = true;
      }
      // Another program holding one of these grabs on the root makes that one fail alone.
      WithoutXErrors(d, [&] {
        for (unsigned button : kButtons) {
          for (unsigned combination = 0; combination < (1u << std::size(kOtherModifiers));
               ++combination) {
            unsigned modifiers = Mod1Mask;
            for (std::size_t bit = 0; bit < std::size(kOtherModifiers); ++bit) {
              if (combination & (1u << bit)) modifiers |= kOtherModifiers[bit];
            }
            XGrabButton(d, button, modifiers, root, True,
                        ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeSync,
                        GrabModeAsync, None, None);
          }
        }
      });
    } else {
      for (unsigned button : kButtons) XUngrabButton(d, button, AnyModifier, root);
      XFlush(d);
    }
    grabbed_ = want;
  }

  std::vector<NativeWindow> windows_;
  bool grabbed_ = false;
  bool filtering_ = false;
  bool updatePending_ = false;
  xcb_timestamp_t replayed_ = 0;
};

AltDragKeeper& Keeper() {
  static auto* keeper = new AltDragKeeper();  // outlives the forms that unregister at exit
  return *keeper;
}

}  // namespace

void KeepAltDrags(NativeWindow window, bool keep) {
  if (window != 0) Keeper().Keep(window, keep);
}

bool KeepsAltDrags(NativeWindow window) { return Keeper().Keeps(window); }

}  // namespace platform::x11
