#include "mainwindow/PanelDialogs.h"

#include "core/modAPI_state.h"
#include "dialogs/frmColor.h"
#include "dialogs/frmLineStyle.h"
#include "dialogs/frmPatternSelect.h"
#include "dialogs/frmRatio.h"
#include "dialogs/frmLens.h"
#include "dialogs/frmUnit.h"
#include "mainwindow/SyntheticDrag.h"
#include "mainwindow/frmSettings.h"
#include "platform/Dialog.h"
#include "platform/Input.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

namespace {

// The pattern picture's colours on the stencil panel.
constexpr std::uint32_t kPatternBack = 0x686868;
constexpr std::uint32_t kPatternFore = 0;

// The real windows around a stencil's automatic mouse action. Windows not loaded read as
// hidden and are not loaded for it.
class MainWindowDragWindows : public SyntheticDragWindows {
 public:
  explicit MainWindowDragWindows(platform::Form& mainWindow) : mainWindow_(mainWindow) {}

  platform::POINTAPI WorksheetToScreen(platform::POINTAPI client) const override {
    return frmWorksheet::loaded() ? frmWorksheet::instance().ClientToScreen(client) : client;
  }
  void SetTemplateMode() override { frmSettings::instance().SetMode(AppMode::Template, false); }
  bool LensVisible() const override { return frmLens::loaded() && frmLens::instance().Visible(); }
  void setLensVisible(bool visible) override {
    if (!frmLens::loaded()) return;
    if (visible) {
      frmLens::instance().Show(platform::vbModeless, &frmWorksheet::instance());
    } else {
      frmLens::instance().Hide();
    }
  }
  bool FrameVisible() const override {
    return frmResizer::loaded() && frmResizer::instance().Visible();
  }
  void setFrameVisible(bool visible) override {
    if (!frmResizer::loaded()) return;
    if (visible) {
      frmResizer::instance().ShowWithoutActivation();
    } else {
      frmResizer::instance().Hide();
    }
  }
  bool MainWindowNormal() const override { return mainWindow_.WindowState() == platform::vbNormal; }
  std::int32_t MainWindowLeft() const override { return mainWindow_.Left(); }
  void setMainWindowLeft(std::int32_t left) override { mainWindow_.Move(left, mainWindow_.Top()); }

 private:
  platform::Form& mainWindow_;
};

}  // namespace

DialogPanelServices::DialogPanelServices(platform::Form& mainWindow,
                                         std::function<void()> focusSelectedPanel)
    : mainWindow_(mainWindow),
      focusSelectedPanel_(std::move(focusSelectedPanel)),
      dragWindows_(std::make_unique<MainWindowDragWindows>(mainWindow)) {}

DialogPanelServices::~DialogPanelServices() = default;

bool DialogPanelServices::GetColor(std::int32_t& colour) {
  const std::int32_t before = colour;
  frmColor::instance().GetColor(colour);
  return colour != before;
}

bool DialogPanelServices::GetLineStyle(std::int32_t& lineStyle) {
  const std::int32_t before = lineStyle;
  frmLineStyle::instance().GetLineStyle(lineStyle);
  return lineStyle != before;
}

bool DialogPanelServices::SelectUnits(ctlMeasure& tool) {
  return frmUnit::instance().SelectUnits(tool) == platform::DialogResult::Accepted;
}

bool DialogPanelServices::EditRatio(double currentRatio, double& newRatio) {
  return frmRatio::instance().EditRatio(currentRatio, newRatio) == platform::DialogResult::Accepted;
}

bool DialogPanelServices::SelectPattern(PatternSlots& patterns, std::int32_t& selectedSlot) {
  return frmPatternSelect::instance().SelectPattern(patterns, selectedSlot) ==
         platform::DialogResult::Accepted;
}

platform::PictureRef DialogPanelServices::GetPatternPicture(const PatternSlots& patterns,
                                                            std::int32_t width, std::int32_t height) {
  return frmPatternSelect::GetPatternPicture(&patterns[0], &patterns[1], &patterns[2], &patterns[3],
                                             &patterns[4], width, height, kPatternBack, kPatternFore);
}

platform::PictureRef DialogPanelServices::GetLinePicture(std::int32_t lineStyle) {
  return frmLineStyle::GetLinePicture(lineStyle);
}

bool DialogPanelServices::MainWindowWasForeground() {
  return modAPI::LastForegroundWindow == &mainWindow_;
}

void DialogPanelServices::RememberForegroundWindow() {
  modAPI::LastForegroundWindow = platform::ForegroundForm();
}

void DialogPanelServices::SelectTool(const platform::WindowlessControl* tool) {
  if (frmWorksheet::loaded()) frmWorksheet::instance().SelectControl(tool);
}

void DialogPanelServices::SetFocusToSelectedControl() {
  if (focusSelectedPanel_) focusSelectedPanel_();
}

bool DialogPanelServices::MainWindowDisabled() { return !mainWindow_.Enabled(); }

platform::POINTAPI DialogPanelServices::ControlPosition(const platform::WindowlessControl* tool) {
  platform::POINTAPI pos{0, 0};
  if (frmWorksheet::loaded()) frmWorksheet::instance().GetControlPosition(tool, pos);
  return pos;
}

SyntheticDragWindows& DialogPanelServices::DragWindows() { return *dragWindows_; }
