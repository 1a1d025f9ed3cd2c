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

// Names a window for comparisons: one of ours (a form or a windowed control), never
// dereferenced outside this layer, or another program's window by its X id. The default value
// is "no window".
class WindowHandle {
 public:
  constexpr WindowHandle() = default;
  constexpr explicit WindowHandle(const void* object) : id_(object) {}
  // Another program's window; equal handles name the same X window.
  static constexpr WindowHandle Foreign(std::uint64_t xid) {
    WindowHandle h;
    h.foreign_ = xid;
    return h;
  }
  constexpr explicit operator bool() const { return id_ != nullptr || foreign_ != 0; }
  constexpr const void* Id() const { return id_; }
  constexpr bool IsForeign() const { return foreign_ != 0; }
  constexpr std::uint64_t ForeignId() const { return foreign_; }
  friend constexpr bool operator==(const WindowHandle&, const WindowHandle&) = default;

 private:
  const void* id_ = nullptr;
  std::uint64_t foreign_ = 0;
};

inline WindowHandle HandleOf(const Form* form) { return WindowHandle(form); }

// Screen pixels.
POINTAPI GetCursorPos();
void SetCursorPos(std::int32_t x, std::int32_t y);

// The window at a screen point, among every program's top-level windows as the X server
// stacks them; windows that are not mapped or take no input there (click-through, an empty
// input shape) are passed over. Over one of ours: the innermost visible and enabled windowed
// control that registered its widget, else its form. Another program's window gives a foreign
// handle; no window at all the empty one.
WindowHandle WindowFromPoint(POINTAPI point);
// Our enabled form at a screen point, on the same rules; null when none (another program's
// window lies over the point, or nothing of ours).
Form* FormFromPoint(POINTAPI point);
// Whether the foreground (active) window is one of ours: the window manager's record of the
// active window, or the toolkit's where no window manager keeps one.
bool ForegroundIsOurs();
// The form in front, on the same rules; null when the foreground is not one of ours.
Form* ForegroundForm();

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
