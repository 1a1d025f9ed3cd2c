#pragma once
// The end of the user's session as the program sees it: SIGTERM and SIGHUP (a logout, a
// shutdown, `kill`), and the session manager asking the application to save. Each arrives in
// the message loop as one call of the registered handler, never inside a signal handler: the
// signal handler only writes a byte to a pipe that the loop watches.

#include <functional>

namespace platform {

// Installs the handler (replacing an earlier one). It runs on the GUI thread, at most once
// per session end: further signals while it runs, or after it, are ignored. Call after the
// application object exists.
void SetSessionEndHandler(std::function<void()> handler);

// For tests: runs the registered handler as a session end would.
void SimulateSessionEnd();

}  // namespace platform
