#pragma once
// The pointer as the program sees it: the cursor position, the window under a point and the
// record of which window holds the mouse capture. Tests replace the cursor and the window
// under a point with their own answers.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/WinTypes.h"

class QWidget;

namespace platform {

class Form;

// Names a window (a form or a windowed control) for comparisons; never dereferenced outside
// this layer. The default value is "no window".
class WindowHandle {
 public:
  constexpr WindowHandle() = default;
  constexpr explicit WindowHandle(const void* object) : id_(object) {}
  constexpr explicit operator bool() const { return id_ != nullptr; }
  constexpr const void* Id() const { return id_; }
  friend constexpr bool operator==(const WindowHandle&, const WindowHandle&) = default;

 private:
  const void* id_ = nullptr;
};

inline WindowHandle HandleOf(const Form* form) { return WindowHandle(form); }

// Screen pixels.
POINTAPI GetCursorPos();
void SetCursorPos(std::int32_t x, std::int32_t y);

// The innermost visible and enabled window at a screen point: a windowed control that
// registered its widget, else its form; hidden and disabled windows are passed over, as are
// click-through forms. No window gives the empty handle.
WindowHandle WindowFromPoint(POINTAPI point);
// The form at a screen point, on the same rules; null when none.
Form* FormFromPoint(POINTAPI point);

// A windowed control makes its widget known so that WindowFromPoint can name it.
void RegisterWindowWidget(QWidget* widget, WindowHandle handle);
void UnregisterWindowWidget(QWidget* widget);

// The capture record: which window the pressed mouse belongs to. Set by the hosts when a
// button goes down over them and cleared when the last button comes up.
WindowHandle GetCapture();
void SetCapture(WindowHandle window);
// Clears the record; with a window given, only when that window holds it.
void ReleaseCapture(WindowHandle window = WindowHandle());

// For tests: a cursor of their own (SetCursorPos moves it; nullopt gives the real one back)
// and an answer of their own for the window under a point (an empty function restores it).
void SetCursorOverride(std::optional<POINTAPI> position);
void SetWindowFromPointOverride(std::function<WindowHandle(POINTAPI)> lookup);

}  // namespace platform
