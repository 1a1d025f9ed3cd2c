#include "mainwindow/PanelServices.h"

namespace {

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

void RegisterPanelServices(PanelServices* services) { registered = services; }

PanelServices& GetPanelServices() {
  static NoServices none;
  return registered ? *registered : none;
}
