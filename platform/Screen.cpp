#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

RECT ToRect(const QRect& r) { return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

QScreen* Primary() { return QGuiApplication::primaryScreen(); }

}  // namespace

RECT VirtualScreen() {
  QScreen* s = Primary();
  return s ? ToRect(s->virtualGeometry()) : RECT{0, 0, 0, 0};
}

std::int32_t MonitorCount() { return static_cast<std::int32_t>(QGuiApplication::screens().size()); }

RECT WorkArea() {
  QScreen* s = Primary();
  return s ? ToRect(s->availableGeometry()) : RECT{0, 0, 0, 0};
}

RECT PrimaryScreen() {
  QScreen* s = Primary();
  return s ? ToRect(s->geometry()) : RECT{0, 0, 0, 0};
}

std::int32_t GetSystemMetrics(std::int32_t index) {
  switch (index) {
    case SM_CXSCREEN: return PrimaryScreen().Right - PrimaryScreen().Left;
    case SM_CYSCREEN: return PrimaryScreen().Bottom - PrimaryScreen().Top;
    case SM_XVIRTUALSCREEN: return VirtualScreen().Left;
    case SM_YVIRTUALSCREEN: return VirtualScreen().Top;
    case SM_CXVIRTUALSCREEN: return VirtualScreen().Right - VirtualScreen().Left;
    case SM_CYVIRTUALSCREEN: return VirtualScreen().Bottom - VirtualScreen().Top;
    case SM_CMONITORS: return MonitorCount();
    default: return 0;
  }
}

}  // namespace platform
