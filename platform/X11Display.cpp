#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "platform/X11Display.h"

namespace platform {
namespace {

int g_trappedErrors = 0;
XErrorHandler g_previousHandler = nullptr;

int TrapHandler(Display*, XErrorEvent*) {
  ++g_trappedErrors;
  return 0;
}

}  // namespace

Display* X11Display() {
  auto* app = qGuiApp;
  if (app == nullptr) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

namespace detail {

void BeginErrorTrap(Display* display) {
  XSync(display, False);
  g_trappedErrors = 0;
  g_previousHandler = XSetErrorHandler(&TrapHandler);
}

bool EndErrorTrap(Display* display) {
  XSync(display, False);
  XSetErrorHandler(g_previousHandler);
  g_previousHandler = nullptr;
  return g_trappedErrors == 0;
}

}  // namespace detail
}  // namespace platform
