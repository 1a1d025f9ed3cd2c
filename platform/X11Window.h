#pragma once
// The X11 calls the toolkit makes no room for: window shapes, stacking below a given window,
// and what the running window manager supports. Every call does nothing (or answers false)
// when the program does not run on an X server, as under the tests' offscreen platform.

#include <cstdint>
#include <vector>

#include "platform/ShapeMask.h"

namespace platform::x11 {

using NativeWindow = unsigned long;  // an X window id, 0 for none

bool Available();

enum class ShapeKind { Bounding, Input };
// The window takes exactly these pixels (window coordinates) for the shape: outside them it
// is not drawn (Bounding) or takes no pointer input (Input). No rectangles: nothing at all.
void SetShape(NativeWindow window, ShapeKind kind, const ShapeRects& rects);
// The whole window again.
void ClearShape(NativeWindow window, ShapeKind kind);

// Whether a window manager runs (its check window is alive) and lists the hint (an atom
// name such as "_NET_WM_MOVERESIZE") as supported.
bool WindowManagerSupports(const char* hint);

// Puts `window` directly below `sibling` in the stacking order, through the window manager
// when one runs, without activating either.
void StackBelow(NativeWindow window, NativeWindow sibling);

// Puts `window` on top of its siblings, through the window manager when one runs (which may
// refuse a plain restack request from a window without the focus), without activating it.
void Raise(NativeWindow window);

// Raises every one of `windows` (top-level windows) as Raise does, the lowest first, so that
// all of them lie above every other window and keep their order among themselves.
void RaiseInStackOrder(const std::vector<NativeWindow>& windows);

// `windows` (top-level windows) bottom to top as they lie on the screen; a framed window
// counts at the place of its frame, one the screen does not hold at all comes first.
std::vector<NativeWindow> InStackOrder(const std::vector<NativeWindow>& windows);

// Holds every other client of the X server (the window manager among them) while it lives,
// so that they see what the program sends meanwhile as one change. Keep it brief.
class ServerGrab {
 public:
  ServerGrab();
  ~ServerGrab();
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;
};

// Whether a window manager runs (its check window is alive).
bool WindowManagerRunning();

// Whether the running window manager gives itself this name (_NET_WM_NAME of its check
// window), for the few hints that one manager honours in a way of its own.
bool WindowManagerNamed(const char* name);

// Gives a window of the screen's default visual the screen's default colormap, which every
// other plain client shares. The toolkit makes each top-level window a colormap of its own;
// screen captures that honour colormaps window by window (xwd, import) then show a window
// lying wholly inside another of the program's windows as black, though the screen shows
// it. A window of another visual (an alpha channel) keeps its own.
void ShareDefaultColormap(NativeWindow window);

// Asks the server to keep the window's pixels while it is mapped (its backing store), so
// that parts uncovered by a window moving over it are restored without an exposure; or, with
// keep false, to keep them no longer.
void KeepContents(NativeWindow window, bool keep);

// Sends what is queued and waits until the server has handled it.
void Sync();

}  // namespace platform::x11
