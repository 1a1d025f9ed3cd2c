#include "mainwindow/MainWindowParts.h"

#include "core/INIFile.h"
#include "core/modAPI_state.h"
#include "core/modStorage.h"
#include "core/SettingsOptions.h"
#include "core/modAPI_colors.h"
#include "core/modMain_cascade.h"
#include "dialogs/frmLens.h"
#include "mainwindow/frmSettings.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmWorksheet.h"

namespace {

// Until the panels land: the design-time tools get what their panels would give them
// (colours, line style, defaults, default size and place), and there is no list to scroll.
class StandInPanels : public PanelListPart {
 public:
  void BindDesignTimePanels() override {
    frmWorksheet& worksheet = frmWorksheet::instance();
    if (auto* stencil = dynamic_cast<ctlRatioGrid*>(worksheet.GetFirstControl(kStencilTool))) {
      stencil->setColor(static_cast<std::uint32_t>(modAPI::NextToolColor(kStencilTool, false)));
      stencil->SetDefaultProperties();
      stencil->CenterToScreen(false, 0, false, true);
      stencil->setLineWidth(2);
    }
    if (auto* measure = dynamic_cast<ctlMeasure*>(worksheet.GetFirstControl(kMeasureTool))) {
      const frmSettings& main = frmSettings::instance();
      measure->setColorA(modAPI::NextToolColor(kMeasureTool, false));
      measure->setColorB(modAPI::NextToolColor(kMeasureTool, false));
      measure->setNumber(1);
      measure->setLineWidth(2);
      measure->SetDefaultProperties();
      measure->setAngleMode(main.DefaultAngleMode);
      measure->LengthMode = main.DefaultLengthMode;
      measure->LengthFactor = main.DefaultLengthFactor;
      measure->LengthUnit = main.DefaultLengthUnit;
      measure->CenterToScreen(
          false,
          modMain::NextCascadeOffset(worksheet.ScaleWidth(), worksheet.ScaleHeight()), true);
    }
  }
  void ShowDesignTimeTools() override {
    frmWorksheet& worksheet = frmWorksheet::instance();
    for (const std::int32_t kind : {kMeasureTool, kStencilTool}) {
      if (auto* tool = worksheet.GetFirstControl(kind)) tool->setVisible(true);
    }
  }
  void FitFormToPanels(bool, bool) override {}
  void Scroll(bool) override {}
};

// Until the tool-set files land: nothing is loaded, and the autosave file holds only its
// "General" section, so that it exists after every exit.
class StandInToolSets : public ToolSetPart {
 public:
  bool LoadToolsFile() override { return false; }
  bool SaveToolsFile() override {
    INIFile& ini = modStorage::ToolsIni;
    {
      INIFile::Batch batch(ini);
      WriteGeneralSection(ini);
    }
    return !ini.ShowLastError();
  }
  // No tool-set file can be started, loaded or saved yet, so there is nothing to ask.
  bool AskSaveChanges() override { return true; }
  void UpdateFilePathLabel() override {}
};

class StandInToolbar : public ToolbarPart {
 public:
  void SetCircleCompass(bool on) override { modAPI::CircleCompass = on; }
  void SetLens(bool on) override {
    lensOn_ = on;
    if (on) {
      frmLens::instance().Show(platform::vbModeless, &frmWorksheet::instance());
    } else if (frmLens::loaded()) {
      frmLens::instance().Hide();
    }
  }
  bool LensToggleOn() const override { return lensOn_; }
  void UpdateToggleStates() override {}
  void ShowHelp() override {}
  void ShowOptions(std::int32_t) override {}
  void StartButtonTimer() override {}

 private:
  bool lensOn_ = false;
};

class StandInDialogTexts : public DialogTextsPart {
 public:
  void AboutSetRuntimeTexts() override {}
  void OptionsSetRuntimeTexts() override {}
};

// Until the picker lands: the colour is kept as it is given.
class StandInWorksheetColor : public WorksheetColorPart {
 public:
  std::uint32_t RGBColor() const override { return colour_; }
  void SetRGBColorToNearestCell(std::uint32_t colour) override { colour_ = colour; }
  void SetTooltip(const QString&) override {}

 private:
  std::uint32_t colour_ = 0x4F4F4F;
};

}  // namespace

MainWindowParts StandInParts() {
  static StandInPanels panels;
  static StandInToolSets toolSets;
  static StandInToolbar toolbar;
  static StandInDialogTexts dialogTexts;
  static StandInWorksheetColor worksheetColor;
  return {&panels, &toolSets, &toolbar, &dialogTexts, &worksheetColor};
}
