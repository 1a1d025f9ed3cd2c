#pragma once
// Mouse input that the program makes itself, as if it came from the user's mouse, and
// bringing a window of any program to the front. The input goes through the X server's test
// extension, so it reaches whatever window lies under the pointer, another program's
// included. Tests install a recorder in place of the server.

#include <functional>
#include <vector>

#include "platform/Input.h"
#include "platform/WinTypes.h"

namespace platform {

struct MouseInput {
  enum class Kind { LeftDown, LeftUp, MoveTo };
  Kind kind = Kind::MoveTo;
  POINTAPI point;  // screen pixels; MoveTo only
  friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

// Sends the inputs in their order, with a short pause after a press so that a window
// manager's grab has decided before the moves follow. Returns once the X server has taken every one of them
// (flushed and synced), so that nothing the program asks afterwards (moving windows back,
// putting the pointer back) can reach the server before them. False when there is no X
// server with the test extension; nothing is sent then.
bool SendMouseInput(const std::vector<MouseInput>& inputs);

// Brings the window to the front and asks for it to be active: one of ours through the
// toolkit, another program's by its X id through the window manager's activation request
// (and a plain raise, which is all there is without a window manager); under a window manager
// it waits a moment (at most a quarter second) for the window to become the active one, so
// that input sent next is not caught in the focus change. False for the empty handle or an
// unknown window.
bool SetForegroundWindow(WindowHandle window);

// For tests: answers in place of the X server and sees every call. An empty function gives
// the server back. Returns the previous one.
struct SyntheticInputResponder {
  std::function<bool(const std::vector<MouseInput>&)> send;
  std::function<bool(WindowHandle)> activate;
};
SyntheticInputResponder SetSyntheticInputResponder(SyntheticInputResponder responder);

}  // namespace platform
