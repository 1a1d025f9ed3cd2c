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

#include <cstddef>
#include <cstdint>

#include "platform/Image.h"
#include "platform/WinTypes.h"
#include "platform/X11Window.h"

namespace platform {

class Form;

// One picture placed in a window's picture: `image` with its top-left pixel at (at.Left,
// at.Top), as much of it as `at` holds.
struct PicturePiece {
  const Image* image = nullptr;
  RECT at{};
};

// Shows rectangles of an image in an X window through a shared-memory image: one request
// per change, no toolkit painting, no wait for the server. The server reads the segment
// while it carries out the request, so the segment is written again only once the server is
// known to have done the last put: normally a later request with a reply (the next frame's
// capture) has told so already; otherwise the connection is synced first. The requests go
// out with the next flush of the connection (X11OwnDisplay), or with a later request that
// waits for an answer.
class SharedImagePresenter {
 public:
  SharedImagePresenter();
  ~SharedImagePresenter();
  SharedImagePresenter(const SharedImagePresenter&) = delete;
  SharedImagePresenter& operator=(const SharedImagePresenter&) = delete;

  // Shows the part r of img (image pixels, which are the window's pixels) in the window. False
  // when the window cannot be shown this way; it then stays so for this presenter.
  bool Present(x11::NativeWindow window, const Image& img, const RECT& r);
  // Shows pieces of the window's picture without a picture of the whole: each goes straight
  // into the segment, which holds the rest as the last whole Present of a width x height
  // picture to this window left it, and one request shows them. False when there was no
  // such Present since the segment was made (or the window cannot be shown this way): the
  // caller presents the whole picture.
  bool PresentPieces(x11::NativeWindow window, std::int32_t width, std::int32_t height,
                     const PicturePiece* pieces, std::size_t count);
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
  // Shows pieces of the picture (see SharedImagePresenter::PresentPieces); false when the
  // whole picture has to be presented first.
  bool PresentPieces(const PicturePiece* pieces, std::size_t count);
  // Sends the pictures and moves to the server.
  void Flush();
  // The window's outer rectangle on the screen from what the program knows already, without
  // asking the server: the frame's widths are those of the last MeasureFrame.
  RECT KnownWindowRect() const;
  // Measures the frame around the client area again; with a window manager's frame this asks
  // the server. Nothing to measure for a window without a frame.
  void MeasureFrame();
  // Moves the window's outer top-left corner to (left, top), the size kept; an unframed
  // window's move is sent with the next Flush (or toolkit request). While moves follow
  // each other, the toolkit is not told of them and its record of the position lags
  // behind; Settle brings it up to date.
  void MoveTo(std::int32_t left, std::int32_t top);
  // Hands the window back to the toolkit: it is told of the window's structure again and
  // where the moves left the window (one notice, no round trip). Call it when the window
  // has come to rest; the form calls it before the toolkit changes the window.
  void Settle();
  // Frees the shared segment (the form's window goes away).
  void Release();

 private:
  bool Unframed();
  Form& form_;
  SharedImagePresenter presenter_;
  RECT frame_{};  // widths of the frame: left, top, right, bottom
  bool unsent_ = false;  // pictures wait for Flush
  bool moved_ = false;   // moves wait for Flush
};

}  // namespace platform
