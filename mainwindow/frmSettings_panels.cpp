// The main window's panel list: the list view over the window, the tool factory's worksheet,
// the panels' services and the two add buttons.

#include <memory>
#include <optional>

#include "core/modAPI_colors.h"
#include "core/modMain.h"
#include "core/modMain_cascade.h"
#include "mainwindow/PanelDialogs.h"
#include "mainwindow/PanelListView.h"
#include "mainwindow/WorksheetTools.h"
#include "mainwindow/frmSettings.h"
#include "platform/Monitors.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmWorksheet.h"

namespace {

// What the list reads and sets of the main window.
class ListWindow : public PanelListWindow {
 public:
  explicit ListWindow(frmSettings& form) : form_(form) {}
  std::int32_t ScaleWidth() const override { return form_.ScaleWidth(); }
  std::int32_t ScaleHeight() const override { return form_.ScaleHeight(); }
  std::int32_t WindowHeight() const override { return form_.Height(); }
  std::int32_t WindowTop() const override { return form_.Top(); }
  std::int32_t FrameHeight() const override { return form_.Height() - form_.ScaleHeight(); }
  void setWindowHeight(std::int32_t height) override {
    form_.Move(form_.Left(), form_.Top(), form_.Width(), height);
  }
  std::int32_t ScreenBottom() const override {
    return platform::MonitorOfForm(form_).workArea.Bottom;
  }
  std::int32_t MinHeight() const override { return modMain::SettingsMinHeight; }
  bool CollapsedInTemplateMode() const override {
    return form_.Mode() == AppMode::Template &&
           form_.ScaleHeight() <= frmSettings::kPanelListTop - frmSettings::kPanelListMargin;
  }
  bool ToolsReloading() const override { return form_.ToolsReloading(); }

 private:
  frmSettings& form_;
};

}  // namespace

// The panel list with everything it is built over, as one part of the main window.
class frmSettings::PanelListParts : public PanelListPart {
 public:
  PanelListParts(frmSettings& form, platform::ControlHost& host)
      : form_(form),
        window_(form),
        view_(host, window_, worksheet_, frmSettings::kPanelListTop, frmSettings::kPanelListMargin),
        services_(form, [this] { view_.Panels().SetFocusToSelectedControl(); }) {
    ToolPanels& panels = view_.Panels();
    panels.Caption = [this] { return form_.Caption(); };
    view_.setRepeatClock(&form_.tmrFast());
    panels.MeasureDefaults = [this] { return MeasureDefaults(); };
    RegisterPanelServices(&services_);
  }
  ~PanelListParts() override { RegisterPanelServices(nullptr); }

  PanelListView& View() { return view_; }

  // The main window's defaults for new measurement tools, as they are now.
  MeasureUnitDefaults MeasureDefaults() const {
    MeasureUnitDefaults d;
    d.angleMode = form_.DefaultAngleMode;
    d.lengthMode = form_.DefaultLengthMode;
    d.lengthFactor = form_.DefaultLengthFactor;
    d.lengthUnit = form_.DefaultLengthUnit;
    return d;
  }

  // The design-time tools get their starting values first (stencil, then measurement tool);
  // binding their panels then shows those values.
  void BindDesignTimePanels() override {
    frmWorksheet& worksheet = frmWorksheet::instance();
    std::int32_t stencilColour = -1;
    if (auto* stencil = dynamic_cast<ctlRatioGrid*>(worksheet.GetFirstControl(kStencilTool))) {
      stencilColour = modAPI::NextToolColor(kStencilTool, false);
      stencil->setColor(static_cast<std::uint32_t>(stencilColour));
      stencil->SetDefaultProperties();
      stencil->CenterToScreen(false, 0, false, true);
      stencil->setLineWidth(ToolPanels::NewToolLineStyle);
    }
    if (auto* measure = dynamic_cast<ctlMeasure*>(worksheet.GetFirstControl(kMeasureTool))) {
      const MeasureUnitDefaults d = MeasureDefaults();
      measure->setColorA(modAPI::NextToolColor(kMeasureTool, false));
      measure->setColorB(modAPI::NextToolColor(kMeasureTool, false));
      measure->setNumber(1);
      measure->setLineWidth(ToolPanels::NewToolLineStyle);
      measure->SetDefaultProperties();
      measure->setAngleMode(d.angleMode);
      measure->LengthMode = d.lengthMode;
      measure->LengthFactor = d.lengthFactor;
      measure->LengthUnit = d.lengthUnit;
      measure->CenterToScreen(
          false,
          modMain::NextCascadeOffset(worksheet.ScaleWidth(), worksheet.ScaleHeight()), true);
    }
    ToolPanels& panels = view_.Panels();
    panels.BindDesignTimePanels();
    // The panels' colour buttons, line-style buttons and pattern picture show what the tools
    // were given, and each tool's starting state becomes its first undo step (which also
    // starts the panel's button-enlarging timer). The design-time measurement tool is number 1; its panel carries the number
    // and shows it.
    if (ctlSetMeasure* measure = panels.SetMeasure()[0]) {
      measure->setNumber(1);
      measure->setLineWidth(measure->LineWidth());
      if (const ctlMeasure* tool = measure->RefControl()) {
        measure->setColorA(tool->ColorA());
        measure->setColorB(tool->ColorB());
      }
      measure->InitializeFinished();
    }
    if (ctlSetRatioGrid* grid = panels.SetRatioGrid()[0]; grid && stencilColour >= 0) {
      grid->setColor(stencilColour);
      grid->ShowPattern();
      grid->setLineWidth(grid->LineWidth());
      grid->InitializeFinished();
    }
  }
  void HoldDesignTimePaints(bool on) override {
    measureHold_.reset();
    gridHold_.reset();
    if (!on) return;
    ToolPanels& panels = view_.Panels();
    if (ctlSetMeasure* measure = panels.SetMeasure()[0]) measureHold_.emplace(measure->Painting());
    if (ctlSetRatioGrid* grid = panels.SetRatioGrid()[0]) gridHold_.emplace(grid->Painting());
  }
  void ShowDesignTimeTools() override {
    frmWorksheet& worksheet = frmWorksheet::instance();
    for (const std::int32_t kind : {kMeasureTool, kStencilTool}) {
      if (auto* tool = worksheet.GetFirstControl(kind)) tool->setVisible(true);
    }
  }
  void FitFormToPanels(bool adjustHeight, bool force) override {
    view_.FitFormToPanels(adjustHeight, force);
  }
  void Scroll(bool down) override { view_.Scroll(down); }

 private:
  frmSettings& form_;
  ListWindow window_;
  WorksheetTools worksheet_;
  PanelListView view_;
  DialogPanelServices services_;
  // Panel 0 of each kind lives as long as the list.
  std::optional<PanelPaint::Hold> measureHold_, gridHold_;
};

void frmSettings::CreatePanelList() {
  panelList_.reset(new PanelListParts(*this, *host_));
  // A part registered before (a test's) is kept; otherwise the real list serves.
  if (Parts().panels == StandInParts().panels) {
    MainWindowParts parts = Parts();
    parts.panels = panelList_.get();
    SetParts(parts);
  }
  clicks_.push_back(cmdAddGrid.Click.Subscribe([this] { cmdAddGrid_Click(); }));
  clicks_.push_back(cmdAddMeasure.Click.Subscribe([this] { cmdAddMeasure_Click(); }));
}

frmSettings::~frmSettings() {
  if (Parts().panels == panelList_.get()) {
    MainWindowParts parts = Parts();
    parts.panels = nullptr;
    SetParts(parts);
  }
}

void frmSettings::PanelListDelete::operator()(PanelListParts* p) const { delete p; }

ToolPanels& frmSettings::Panels() { return panelList_->View().Panels(); }
PanelListView& frmSettings::ListView() { return panelList_->View(); }

void frmSettings::cmdAddGrid_Click() {
  Panels().AddNewControl(static_cast<std::int32_t>(ToolKind::Stencil));
}

void frmSettings::cmdAddMeasure_Click() {
  Panels().AddNewControl(static_cast<std::int32_t>(ToolKind::Measure));
}

void frmSettings::ResizePanelList() { panelList_->View().Form_Resize(); }
void frmSettings::ReleaseHeldSteps() { Panels().ReleaseHeldSteps(); }
