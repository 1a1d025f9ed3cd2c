#pragma once
// For platform code only: a press with Alt held that reaches a window itself rather than the
// window manager.
//
// Window managers take Alt with a mouse button on any of their windows for moving and sizing
// them, through a passive grab on each window's frame that the window below can never win.
// While a window that keeps such presses is shown, the program holds a grab of its own for
// Alt with each button on the root window, which the server tries first: a press over a
// keeping window stays with it (as an ordinary drag, every move and the release reported to
// that window), and any other press is replayed at once, so that the window manager, or
// whatever lies below, gets it as if nothing had been in between.

#include <cstdint>

namespace platform::x11 {

using NativeWindow = unsigned long;

// Adds or removes a window whose Alt-presses stay with it; the root grab is held while at
// least one such window is registered, taken or let go on the next pass of the event loop.
void KeepAltDrags(NativeWindow window, bool keep);

// How the grab decides on a press over `window` (for tests): true when it stays there.
bool KeepsAltDrags(NativeWindow window);

}  // namespace platform::x11
