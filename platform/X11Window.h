#pragma once
// The X11 calls the toolkit makes no room for: window shapes, stacking below a given window,
// and what the running window manager supports. Every call does nothing (or answers false)
// when the program does not run on an X server, as under the tests' offscreen platform.

#include <cstdint>
#include <vector>

#include "platform/Image.h"
#include "platform/ShapeMask.h"
#include "platform/WinTypes.h"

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
// it. A window of another visual (an alpha channel) keeps its own. The window's visual is
// asked now and the colormap changed on the next pass of the event loop, so that no caller
// waits for the answer.
void ShareDefaultColormap(NativeWindow window);

// Asks the server to keep the window's pixels while it is mapped (its backing store), so
// that parts uncovered by a window moving over it are restored without an exposure; or, with
// keep false, to keep them no longer.
void KeepContents(NativeWindow window, bool keep);

// Sends what is queued and waits until the server has handled it.
void Sync();

// Whether the program runs on an X server whose screen takes the 32-bit pixels that
// WindowPainter puts (a depth of 24 or 32).
bool TakesPlainImages();

// Puts pictures straight into one X window, for a window of which the toolkit keeps no
// picture: the form's own composed picture is the only one, and no shared segment of the
// window's size is made beside it. A part of up to half the picture (or a quarter million
// pixels) goes through a shared segment no larger than the parts it carried, a larger one
// through the connection. Asks the server once per window for its depth; otherwise waits only where the
// segment is to be written again before the server is known to have read it.
class WindowPainter {
 public:
  WindowPainter() = default;
  ~WindowPainter();
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  // Puts the part `part` (image pixels) of `image` at (x, y) of the window. An opaque picture
  // on a window with an alpha channel goes with its alpha set, so that a compositor shows it
  // whole. False when there is no X server or the window takes no 32-bit pixels.
  bool Put(NativeWindow window, const Image& image, const RECT& part, std::int32_t x,
           std::int32_t y, bool opaque);
  void Release();

 private:
  struct State;
  State* state_ = nullptr;
};

}  // namespace platform::x11
