#include "mainwindow/PanelServices.h"

#include "mainwindow/SyntheticDrag.h"

namespace {

class NoDragWindows : public SyntheticDragWindows {
 public:
  platform::POINTAPI WorksheetToScreen(platform::POINTAPI client) const override { return client; }
  void SetTemplateMode() override {}
  bool LensVisible() const override { return false; }
  void setLensVisible(bool) override {}
  bool FrameVisible() const override { return false; }
  void setFrameVisible(bool) override {}
  bool MainWindowNormal() const override { return false; }
  std::int32_t MainWindowLeft() const override { return 0; }
  void setMainWindowLeft(std::int32_t) override {}
};

class NoServices : public PanelServices {
 public:
  bool GetColor(std::int32_t&) override { return false; }
  bool GetLineStyle(std::int32_t&) override { return false; }
  bool SelectUnits(ctlMeasure&) override { return false; }
  bool EditRatio(double, double&) override { return false; }
  bool SelectPattern(PatternSlots&, std::int32_t&) override { return false; }
  platform::PictureRef GetPatternPicture(const PatternSlots&, std::int32_t, std::int32_t) override {
    return {};
  }
  platform::PictureRef GetLinePicture(std::int32_t) override { return {}; }
  bool MainWindowWasForeground() override { return false; }
  void RememberForegroundWindow() override {}
  void SelectTool(const platform::WindowlessControl*) override {}
  void SetFocusToSelectedControl() override {}
  bool MainWindowDisabled() override { return false; }
};

PanelServices* registered = nullptr;

}  // namespace

platform::POINTAPI PanelServices::ControlPosition(const platform::WindowlessControl*) {
  return {0, 0};
}

SyntheticDragWindows& PanelServices::DragWindows() {
  static NoDragWindows none;
  return none;
}

void RegisterPanelServices(PanelServices* services) { registered = services; }

PanelServices& GetPanelServices() {
  static NoServices none;
  return registered ? *registered : none;
}
