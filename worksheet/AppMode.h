#pragma once
// The program's three modes. Only the main window's SetMode switches the mode; the worksheet
// and the frame window ask for a switch through MainWindowServices.

#include <cstdint>

enum class AppMode : std::int32_t {
  Edit = 0,      // the worksheet takes the mouse and its tools can be changed
  Template = 1,  // the worksheet lets every click through to the windows below
  Pause = 2,     // the worksheet is hidden
};
