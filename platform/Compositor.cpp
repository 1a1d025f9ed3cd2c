#include "platform/Compositor.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform {

namespace {

class CompositorWatch : public QAbstractNativeEventFilter {
 public:
  CompositorWatch() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    display_ = app ? app->display() : nullptr;
    if (!display_) return;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display_));
    selection_ = XInternAtom(display_, name.constData(), False);
    int error = 0;
    if (XFixesQueryExtension(display_, &eventBase_, &error)) {
      XFixesSelectSelectionInput(display_, DefaultRootWindow(display_), selection_,
                                 XFixesSetSelectionOwnerNotifyMask |
                                     XFixesSelectionWindowDestroyNotifyMask |
                                     XFixesSelectionClientCloseNotifyMask);
      XFlush(display_);
      QCoreApplication::instance()->installNativeEventFilter(this);
      watching_ = true;
    }
    active_ = XGetSelectionOwner(display_, selection_) != 0;
  }
  ~CompositorWatch() override {
    if (watching_ && QCoreApplication::instance())
      QCoreApplication::instance()->removeNativeEventFilter(this);
  }

  bool Active() {
    // Without the selection events the owner is asked each time.
    if (display_ && !watching_) Update();
    return active_;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == eventBase_ + XFixesSelectionNotify) Update();
    return false;
  }

  Event<> changed;

 private:
  void Update() {
    const bool now = XGetSelectionOwner(display_, selection_) != 0;
    if (now == active_) return;
    active_ = now;
    changed.Raise();
  }

  Display* display_ = nullptr;
  Atom selection_ = 0;
  int eventBase_ = 0;
  bool watching_ = false;
  bool active_ = false;
};

CompositorWatch& Watch() {
  static CompositorWatch watch;
  return watch;
}

}  // namespace

bool CompositorActive() { return Watch().Active(); }

Event<>& CompositorChanged() { return Watch().changed; }

}  // namespace platform
