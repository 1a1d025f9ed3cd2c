#pragma once
// What a tool asks of the worksheet that hosts it when it receives the keyboard focus. The
// worksheet implements it and hands it to each tool it loads; tests use a recording fake.

namespace platform {
class Form;
}
class ToolControl;

class WorksheetToolHost {
 public:
  virtual ~WorksheetToolHost();

  // The worksheet's own window, compared with the remembered foreground window: a tool that
  // gets the focus while the worksheet was already in front selects itself.
  virtual const platform::Form* WorksheetWindow() const = 0;
  // The window in front now; null when it is none of the program's.
  virtual platform::Form* ForegroundWindow() const = 0;
  // Gives the keyboard focus to the selected tool.
  virtual void SetFocusToSelectedControl() = 0;
  // Every tool except `keeper` loses its focus look.
  virtual void RemoveFocusFromOtherControls(ToolControl& keeper) = 0;

 protected:
  WorksheetToolHost() = default;
  WorksheetToolHost(const WorksheetToolHost&) = default;
  WorksheetToolHost& operator=(const WorksheetToolHost&) = default;
};
