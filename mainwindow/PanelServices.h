#pragma once
// What the tool panels need of the windows around them: the modal dialogs through which they
// edit a tool's colour, line style and units, and the worksheet's and main window's selection
// and focus. The main window registers the real ones; until then, and in tests, a dialog is
// taken as cancelled and the rest does nothing.

#include <cstdint>

#include "platform/Picture.h"
#include "platform/WinTypes.h"
#include "worksheet/PatternSetting.h"

class ctlMeasure;
class SyntheticDragWindows;
namespace platform {
class WindowlessControl;
}

class PanelServices {
 public:
  virtual ~PanelServices() = default;
  // Each dialog changes the value only when the user accepts; returns whether they did.
  virtual bool GetColor(std::int32_t& colour) = 0;
  virtual bool GetLineStyle(std::int32_t& lineStyle) = 0;
  virtual bool SelectUnits(ctlMeasure& tool) = 0;
  // The special-ratio dialog, opened on the stencil's present width-to-height ratio.
  virtual bool EditRatio(double currentRatio, double& newRatio) = 0;
  // The pattern dialog on a copy of a stencil's patterns, opened on slot `selectedSlot`; on
  // acceptance it writes back the patterns and the slot it ended on. False when cancelled.
  virtual bool SelectPattern(PatternSlots& patterns, std::int32_t& selectedSlot) = 0;
  // The picture of a stencil's patterns, of the given size.
  virtual platform::PictureRef GetPatternPicture(const PatternSlots& patterns, std::int32_t width,
                                                 std::int32_t height) = 0;
  // The small sample of a line style shown on the panels' line-style buttons.
  virtual platform::PictureRef GetLinePicture(std::int32_t lineStyle) = 0;

  // Whether the main window is the window that was active before the focus moved: a focus
  // change inside it selects the panel's tool.
  virtual bool MainWindowWasForeground() = 0;
  // Remembers the window active now as the last foreground window.
  virtual void RememberForegroundWindow() = 0;
  virtual void SelectTool(const platform::WindowlessControl* tool) = 0;
  // The panel of the selected tool takes the keyboard focus.
  virtual void SetFocusToSelectedControl() = 0;
  // Whether the panels' window is disabled (a modal dialog is open): the hover effect of the
  // panels' buttons is reset then.
  virtual bool MainWindowDisabled() = 0;

  // For a stencil's automatic mouse action: where a tool's control lies on the worksheet, and
  // the windows around the drag. Without a main window the control lies at the worksheet's
  // origin, the worksheet at the screen's, and every window reads as hidden.
  virtual platform::POINTAPI ControlPosition(const platform::WindowlessControl* tool);
  virtual SyntheticDragWindows& DragWindows();
};

// Null restores the do-nothing services.
void RegisterPanelServices(PanelServices* services);
PanelServices& GetPanelServices();
