#pragma once
// A form's own window shown and moved straight through the X server, past the toolkit: a
// picture the program has composed goes to the window in one shared-memory request, and a
// move is one request that the toolkit does not follow with questions to the server. For a
// window that changes every few milliseconds (the magnifier), where the toolkit's repaint
// and its bookkeeping of window positions would cost several round trips each time.
//
// Where the server cannot share memory with the program (a display on another machine) or
// there is no X server, Present answers false and the caller repaints through the toolkit.
// A window that a window manager has framed is moved through the toolkit, which knows the
// frame's rules.

#include <cstdint>

#include "platform/Image.h"
#include "platform/WinTypes.h"
#include "platform/X11Window.h"

namespace platform {

class Form;

// Shows rectangles of an image in an X window through a shared-memory image: one request
// per change, no toolkit painting, no wait for the server. The server reads the segment
// while it carries out the request, so the segment is written again only once the server is
// known to have done the last put: normally a later request with a reply (the next frame's
// capture) has told so already; otherwise the connection is synced first.
class SharedImagePresenter {
 public:
  SharedImagePresenter();
  ~SharedImagePresenter();
  SharedImagePresenter(const SharedImagePresenter&) = delete;
  SharedImagePresenter& operator=(const SharedImagePresenter&) = delete;

  // Shows the part r of img (image pixels, which are the window's pixels) in the window. False
  // when the window cannot be shown this way; it then stays so for this presenter.
  bool Present(x11::NativeWindow window, const Image& img, const RECT& r);
  // Frees the segment; the next Present makes a new one.
  void Release();

 private:
  struct Impl;
  Impl* impl_;
};

class DirectWindow {
 public:
  explicit DirectWindow(Form& form);
  ~DirectWindow();
  DirectWindow(const DirectWindow&) = delete;
  DirectWindow& operator=(const DirectWindow&) = delete;

  // Shows the part `part` (client pixels) of `picture`, which has the client area's size, in
  // the window now. False when the window is not on an X server that shares memory with us,
  // or not shown: the caller has the toolkit repaint that part.
  bool Present(const Image& picture, const RECT& part);
  // The window's outer rectangle on the screen from what the program knows already, without
  // asking the server: the frame's widths are those of the last MeasureFrame.
  RECT KnownWindowRect() const;
  // Measures the frame around the client area again; with a window manager's frame this asks
  // the server. Nothing to measure for a window without a frame.
  void MeasureFrame();
  // Moves the window's outer top-left corner to (left, top), the size kept. While moves follow
  // each other, the toolkit's own record of the position may lag behind; Settle brings it
  // up to date.
  void MoveTo(std::int32_t left, std::int32_t top);
  // Tells the toolkit where the moves left the window (one notice, no round trip); call it
  // when the window has come to rest.
  void Settle();
  // Frees the shared segment (the form's window goes away).
  void Release();

 private:
  bool Unframed();
  Form& form_;
  SharedImagePresenter presenter_;
  RECT frame_{};  // widths of the frame: left, top, right, bottom
};

}  // namespace platform
