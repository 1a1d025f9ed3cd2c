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

// The owner of one selection of the screen, followed as it changes.
class SelectionOwnerWatch : public QAbstractNativeEventFilter {
 public:
  explicit SelectionOwnerWatch(const char* prefix) {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    display_ = app ? app->display() : nullptr;
    if (!display_) return;
    const QByteArray name = prefix + QByteArray::number(DefaultScreen(display_));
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
    owner_ = XGetSelectionOwner(display_, selection_);
  }
  ~SelectionOwnerWatch() override {
    if (watching_ && QCoreApplication::instance())
      QCoreApplication::instance()->removeNativeEventFilter(this);
  }

  bool Owned() {
    // Without the selection events the owner is asked each time.
    if (display_ && !watching_) Update();
    return owner_ != 0;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The event may concern the other watched selection: the owner tells.
    if ((event->response_type & 0x7F) == eventBase_ + XFixesSelectionNotify) Update();
    return false;
  }

  Event<> changed;

 private:
  void Update() {
    const Window now = XGetSelectionOwner(display_, selection_);
    if (now == owner_) return;
    owner_ = now;
    changed.Raise();
  }

  Display* display_ = nullptr;
  Atom selection_ = 0;
  int eventBase_ = 0;
  bool watching_ = false;
  Window owner_ = 0;
};

SelectionOwnerWatch& CompositorWatch() {
  static SelectionOwnerWatch watch("_NET_WM_CM_S");
  return watch;
}

SelectionOwnerWatch& WindowManagerWatch() {
  static SelectionOwnerWatch watch("WM_S");
  return watch;
}

}  // namespace

bool CompositorActive() { return CompositorWatch().Owned(); }

Event<>& CompositorChanged() { return CompositorWatch().changed; }

bool WindowManagerActive() { return WindowManagerWatch().Owned(); }

Event<>& WindowManagerChanged() { return WindowManagerWatch().changed; }

}  // namespace platform
