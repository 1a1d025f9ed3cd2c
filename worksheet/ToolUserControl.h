#pragma once
// The windowless user control every worksheet tool is built on. A tool also raises events
// called MouseDown, MouseMove and MouseUp (ToolEvents), the names of the scene's mouse calls;
// this base takes the scene's calls and hands them to the UserControl_ handlers, so a tool
// overrides those and its events keep their names. The keyboard and focus handlers are
// called by the worksheet, which holds the focus among its tools.

#include <cstdint>

#include "platform/Windowless.h"

class ToolUserControl : public platform::WindowlessUserControl {
 public:
  // Tool pixels; the button that changed (press, release) or the buttons held (move).
  virtual void UserControl_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;
  virtual void UserControl_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;
  virtual void UserControl_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y) = 0;

  // Key codes are virtual-key codes; Shift has bit 1 Shift, bit 2 Ctrl, bit 4 Alt.
  virtual void UserControl_KeyDown(std::int16_t& /*KeyCode*/, std::int16_t& /*Shift*/) {}
  virtual void UserControl_GotFocus() {}
  virtual void UserControl_LostFocus() {}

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
