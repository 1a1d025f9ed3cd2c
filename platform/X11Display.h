#pragma once
// For platform code only: the toolkit's own X connection as an Xlib display, so that the
// extensions the toolkit does not wrap (shared-memory images, the cursor image) run on the
// same connection as the windows. Include this after the Qt headers: X11's macros clash
// with Qt's names.

#include <X11/Xlib.h>

namespace platform {

// Null when the program does not run on an X server (the offscreen platform of the tests).
Display* X11Display();

// Runs `call` with X errors caught instead of reported; returns true when none occurred.
// The request is synced, so an error of `call` is seen before returning.
template <typename Call>
bool WithoutXErrors(Display* display, Call&& call);

namespace detail {
void BeginErrorTrap(Display* display);
bool EndErrorTrap(Display* display);  // true when no error came
}  // namespace detail

template <typename Call>
bool WithoutXErrors(Display* display, Call&& call) {
  detail::BeginErrorTrap(display);
  call();
  return detail::EndErrorTrap(display);
}

}  // namespace platform
