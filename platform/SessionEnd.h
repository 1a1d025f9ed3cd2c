#pragma once
// The end of the user's session as the program sees it: SIGTERM, SIGHUP and SIGINT (a logout,
// a shutdown, `kill`, Ctrl+C in a terminal), and the session manager asking the application to
// save. Each arrives in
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

// Installs the handler for the loss of the X server's connection (the server ended or
// crashed, a remote session dropped). It runs once, on the GUI thread, when the toolkit
// reports the broken connection and just before it ends the process with a non-zero code:
// only what needs no display can be done there, such as writing files. Message boxes are not
// shown from then on (their text goes to the standard error instead).
void SetDisplayLostHandler(std::function<void()> handler);

// True once the connection to the X server was found broken.
bool DisplayLost();

}  // namespace platform
