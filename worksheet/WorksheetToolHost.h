#pragma once
// What a tool asks of the worksheet that hosts it: the worksheet's own event source (hover
// over the background counts like hover over the tool itself), its window and the window in
// front (a tool that gets the focus while the worksheet was already in front selects itself),
// and the two focus calls. The worksheet implements it and hands itself to each tool it
// loads; tests use a recording fake. MeasureHost adds what only the measurement tool asks.

#include "worksheet/ToolControl.h"

namespace platform {
class Form;
}

class WorksheetToolHost {
 public:
  virtual ~WorksheetToolHost();

  // The Source the worksheet passes with movements over its background or outside it.
  virtual ToolEventSource WorksheetSource() const = 0;
  // The worksheet's own window, compared with the remembered foreground window.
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
