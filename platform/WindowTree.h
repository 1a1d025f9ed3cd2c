#pragma once
// For platform code only: the top-level windows of the whole desktop under a screen point, as
// the X server stacks them, and how the window under a point is chosen among them. Tests
// replace the stack with one of their own to check the choice.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Input.h"
#include "platform/WinTypes.h"

class QWidget;

namespace platform {

class Form;

struct StackedWindow {
  std::uint64_t xid = 0;      // the program's own window inside any window-manager frame
  RECT bounds{0, 0, 0, 0};    // on the screen, frame included
  bool takesInput = true;     // false when its input shape leaves the point out (or is empty)
  QWidget* ours = nullptr;    // our top-level widget, when the window is one of ours
};

// The viewable top-level windows whose bounds hold the point, topmost first.
std::vector<StackedWindow> StackAt(POINTAPI point);

// The window under a point in the given stack: the first that takes input there; inside one
// of ours, the innermost visible and enabled registered control, else the form (or the
// top-level widget when it is no form). `formOut` receives our form, if the answer lies in one.
WindowHandle ChooseWindowAt(const std::vector<StackedWindow>& stack, POINTAPI point,
                            Form** formOut = nullptr);

// Our window that X knows by this id, or null.
QWidget* OurTopLevel(std::uint64_t xid);

// For tests: a stack of their own (an empty function gives the desktop's back).
void SetWindowStackOverride(std::function<std::vector<StackedWindow>(POINTAPI)> stack);

}  // namespace platform
