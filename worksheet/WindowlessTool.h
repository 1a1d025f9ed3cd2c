#pragma once
// The windowless user control under a worksheet tool. The container delivers the mouse
// through WindowlessControl's MouseDown, MouseMove and MouseUp; a tool also raises events of
// those names (ToolEvents), so the deliveries arrive here under the user control's own
// handler names and the tool's MouseDown, MouseMove and MouseUp stay its events.

#include <cstdint>

#include "platform/Windowless.h"

class WindowlessTool : public platform::WindowlessUserControl {
 public:
  // Tool pixels; the button that changed (press, release) or the buttons held (move).
  virtual void UserControl_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;
  virtual void UserControl_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;
  virtual void UserControl_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;

  void MouseDown(std::int16_t button, std::int16_t shift, float x, float y) final {
    UserControl_MouseDown(button, shift, x, y);
  }
  void MouseMove(std::int16_t button, std::int16_t shift, float x, float y) final {
    UserControl_MouseMove(button, shift, x, y);
  }
  void MouseUp(std::int16_t button, std::int16_t shift, float x, float y) final {
    UserControl_MouseUp(button, shift, x, y);
  }
};
