#pragma once
// Waiting, bounded in time, until windows of the program that were hidden or moved away have
// really left a rectangle of the screen. A window manager carries out a hide or a move only
// when it gets to it (it owns the frame around the window), and a compositor shows the result
// only with its next frame: a capture taken just after asking would still hold the windows.

#include <cstdint>
#include <vector>

#include "platform/Image.h"
#include "platform/WinTypes.h"

namespace platform {

class Form;

class LeavingWindows {
 public:
  // Notes, before the forms are hidden or moved, where each one's window (frame included)
  // covers `area` on the screen and what the screen shows there now. Forms that are not on
  // the screen, or lie outside the area, are passed over.
  LeavingWindows(const RECT& area, const std::vector<const Form*>& forms);
  ~LeavingWindows();
  LeavingWindows(const LeavingWindows&) = delete;
  LeavingWindows& operator=(const LeavingWindows&) = delete;

  // After hiding or moving the forms: lets pending messages run, user input excepted (the
  // program's own windows below repaint), until every frame has left the area and the screen
  // no longer shows there what it showed before, the same on two looks a compositor frame
  // apart. Returns false when `limitMs` ran out first; the windows may then still show.
  bool WaitUntilGone(std::int32_t limitMs);

 private:
  struct Part {
    std::uintptr_t window = 0;  // the form's own X window
    RECT covered{};             // the part of the area it covered, screen pixels
    Image before;               // the screen there, with the window on it
    Image last;                 // the latest look after the window left
    std::int64_t lastSinceMs = 0;
    bool frameGone = false;
    bool gone = false;
  };
  std::vector<Part> parts_;
};

}  // namespace platform
