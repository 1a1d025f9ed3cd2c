#include "platform/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

std::int32_t& Current() {
  static std::int32_t pointer = vbDefault;
  return pointer;
}

Qt::CursorShape ShapeOf(std::int32_t pointer) {
  switch (pointer) {
    case vbHourglass:
      return Qt::WaitCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

std::int32_t ScreenMousePointer() {
  return Current();
}

void SetScreenMousePointer(std::int32_t pointer) {
  if (pointer == Current()) return;
  // At most one override of ours is on the application's stack at any time.
  if (Current() != vbDefault) QGuiApplication::restoreOverrideCursor();
  Current() = pointer;
  if (pointer != vbDefault) QGuiApplication::setOverrideCursor(QCursor(ShapeOf(pointer)));
}

}  // namespace platform
