#pragma once
// For platform code only: the toolkit's own X connection as an Xlib display, so that the
// extensions the toolkit does not wrap (shared-memory images, the cursor image) run on the
// same connection as the windows. Include this after the Qt headers: X11's macros clash
// with Qt's names.

#include <X11/Xlib.h>

namespace platform {

// Null when the program does not run on an X server (the offscreen platform of the tests).
Display* X11Display();

// The atom of a name on the toolkit's connection. Xlib keeps every atom it has been told; the
// names the window hints use are asked all at once at the first call, one round trip for
// all of them instead of one each.
Atom X11Atom(Display* display, const char* name);

// A connection of the program's own beside the toolkit's, for requests whose answers the main
// thread waits for at every tick (the pointer, the magnifier's capture) and for the pictures
// and moves that go with them. On the toolkit's connection each such answer is read by the
// toolkit's event-reader thread and handed over: two thread switches a reply instead of one.
// Opened at the first call; the toolkit's where no second one can be opened, null where
// X11Display is (no X server).
Display* X11OwnDisplay();
// True when the program's own connection was opened and has broken (the server went away);
// opens nothing.
bool X11OwnDisplayBroken();

// Whether the server has carried out the request of the given serial on `display`: Xlib's
// record of the answers it read, or, on the program's own connection, a later answer read
// past Xlib (through xcb on the same connection) and noted with NoteOwnRequestsDone.
bool RequestCarriedOut(Display* display, unsigned long serial);
// An answer to the request of this serial on the program's own connection was read past Xlib:
// the server has carried out every request up to it.
void NoteOwnRequestsDone(unsigned long serial);

// Runs `call` with X errors caught instead of reported; returns true when none occurred.
// The request is synced, so an error of `call` is seen before returning.
template <typename Call>
bool WithoutXErrors(Display* display, Call&& call);

// An image in a shared-memory segment that the X server reads and writes directly; made
// anew only when its size changes. Empty (null image) when the server cannot share memory
// with us (another machine) or has no such extension.
class SharedXImage {
 public:
  SharedXImage() = default;
  ~SharedXImage() { Free(); }
  SharedXImage(const SharedXImage&) = delete;
  SharedXImage& operator=(const SharedXImage&) = delete;

  // The image for the given size, visual and depth; null when shared memory is not usable.
  XImage* Get(Display* display, Visual* visual, int depth, int width, int height);
  void Free();
  bool Unavailable() const { return unavailable_; }
  // The server's name of the segment, for requests made past Xlib; 0 without one.
  unsigned long SegmentId() const;

 private:
  struct Segment;
  Display* display_ = nullptr;
  XImage* image_ = nullptr;
  void* segment_ = nullptr;  // the XShmSegmentInfo
  int width_ = 0, height_ = 0, depth_ = 0;
  bool tried_ = false;
  bool unavailable_ = false;
};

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
