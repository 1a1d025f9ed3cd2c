#pragma once
// The panels' services in the running program: the modal dialogs, the worksheet's selection
// and the main window's focus.

#include <functional>
#include <memory>

#include "mainwindow/PanelServices.h"

namespace platform {
class Form;
}

class DialogPanelServices : public PanelServices {
 public:
  // `mainWindow` owns the dialogs and is the window whose activation the panels compare;
  // `focusSelectedPanel` gives the focus to the selected tool's panel.
  DialogPanelServices(platform::Form& mainWindow, std::function<void()> focusSelectedPanel);
  ~DialogPanelServices() override;

  bool GetColor(std::int32_t& colour) override;
  bool GetLineStyle(std::int32_t& lineStyle) override;
  bool SelectUnits(ctlMeasure& tool) override;
  bool EditRatio(double currentRatio, double& newRatio) override;
  bool SelectPattern(PatternSlots& patterns, std::int32_t& selectedSlot) override;
  platform::PictureRef GetPatternPicture(const PatternSlots& patterns, std::int32_t width,
                                         std::int32_t height) override;
  platform::PictureRef GetLinePicture(std::int32_t lineStyle) override;
  bool MainWindowWasForeground() override;
  void RememberForegroundWindow() override;
  void SelectTool(const platform::WindowlessControl* tool) override;
  void SetFocusToSelectedControl() override;
  bool MainWindowDisabled() override;
  platform::POINTAPI ControlPosition(const platform::WindowlessControl* tool) override;
  SyntheticDragWindows& DragWindows() override;

 private:
  platform::Form& mainWindow_;
  std::function<void()> focusSelectedPanel_;
  std::unique_ptr<SyntheticDragWindows> dragWindows_;
};
