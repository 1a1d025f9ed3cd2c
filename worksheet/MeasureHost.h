#pragma once
// What a measurement tool asks of the worksheet that hosts it. The worksheet implements it and
// hands itself to each tool it loads; tests hand a fake.

#include <vector>

#include "worksheet/ToolControl.h"

class ctlMeasure;

namespace platform {
class Form;
}

class MeasureHost {
 public:
  virtual ~MeasureHost() = default;

  // Every measurement tool on the worksheet in its control order, the asking tool included,
  // hidden ones too (the tool decides which of them count).
  virtual std::vector<const ctlMeasure*> MeasureTools() const = 0;

  // The Source the worksheet passes with movements over its background or outside it.
  virtual ToolEventSource WorksheetSource() const = 0;

  // Gives the keyboard focus to the selected tool.
  virtual void SetFocusToSelectedControl() = 0;
  // Every tool but `keeper` loses its has-focus look.
  virtual void RemoveFocusFromOtherControls(ToolControl& keeper) = 0;
  // The worksheet's window, and the window that is in the foreground now (null when it is
  // none of the program's).
  virtual const platform::Form* WorksheetForm() const = 0;
  virtual platform::Form* ForegroundForm() const = 0;
};
