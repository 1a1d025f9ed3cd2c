#include "platform/Input.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <map>

#include "platform/Form.h"
#include "platform/SharedPointer.h"
#include "platform/WindowTree.h"

namespace platform {
namespace {

struct InputState {
  std::optional<POINTAPI> cursor;
  std::function<WindowHandle(POINTAPI)> windowAt;
  WindowHandle capture;
  std::map<const QWidget*, WindowHandle> widgets;
};

// Never destroyed: windows of the shared forms are deleted at exit, after any function's
// own statics, and still unregister here.
InputState& State() {
  static auto* state = new InputState;
  return *state;
}

}  // namespace

std::optional<POINTAPI> CursorOverride() { return State().cursor; }

POINTAPI GetCursorPos() {
  auto& s = State();
  if (s.cursor) return *s.cursor;
  const QPoint p = QCursor::pos();
  return POINTAPI{p.x(), p.y()};
}

void SetCursorPos(std::int32_t x, std::int32_t y) {
  auto& s = State();
  if (s.cursor) {
    s.cursor = POINTAPI{x, y};
    return;
  }
  QCursor::setPos(x, y);
  ForgetSharedPointer();
}

WindowHandle RegisteredHandle(const QWidget* widget) {
  auto& widgets = State().widgets;
  const auto it = widgets.find(widget);
  return it == widgets.end() ? WindowHandle() : it->second;
}

WindowHandle WindowFromPoint(POINTAPI point) {
  auto& s = State();
  if (s.windowAt) return s.windowAt(point);
  return ChooseWindowAt(StackAt(point), point);
}

Form* FormFromPoint(POINTAPI point) {
  Form* form = nullptr;
  ChooseWindowAt(StackAt(point), point, &form);
  return form;
}

void RegisterWindowWidget(QWidget* widget, WindowHandle handle) {
  if (widget) State().widgets[widget] = handle;
}

void UnregisterWindowWidget(QWidget* widget) {
  auto& s = State();
  auto it = s.widgets.find(widget);
  if (it == s.widgets.end()) return;
  if (s.capture == it->second) s.capture = WindowHandle();
  s.widgets.erase(it);
}

WindowHandle GetCapture() { return State().capture; }
void SetCapture(WindowHandle window) { State().capture = window; }
void ReleaseCapture(WindowHandle window) {
  auto& s = State();
  if (!window || s.capture == window) s.capture = WindowHandle();
}

void SetCursorOverride(std::optional<POINTAPI> position) { State().cursor = position; }

void SetWindowFromPointOverride(std::function<WindowHandle(POINTAPI)> lookup) {
  State().windowAt = std::move(lookup);
}

}  // namespace platform
