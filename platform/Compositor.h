#pragma once
// Whether a compositing manager runs on the program's screen. The answer follows one that
// starts or stops while the program runs: the owner of the screen's compositing selection
// (_NET_WM_CM_S<screen>) is watched, and a change raises CompositorChanged. The window
// manager's selection (WM_S<screen>) is watched the same way.

#include "platform/Event.h"

namespace platform {

bool CompositorActive();
// Raised on the GUI thread after CompositorActive changed.
Event<>& CompositorChanged();

// Whether a window manager holds the screen's selection (WM_S<screen>); followed as it
// changes, so that asking costs no round trip.
bool WindowManagerActive();
// Raised on the GUI thread when the screen's window manager went away or another one took
// over (the owner of its selection changed).
Event<>& WindowManagerChanged();

}  // namespace platform
