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

// Without a window there is no list: the design-time tools keep what they were created with
// and there is nothing to scroll. The main window replaces this by its panel list.
class StandInPanels : public PanelListPart {
 public:
  void BindDesignTimePanels() override {}
  void HoldDesignTimePaints(bool) override {}
  void ShowDesignTimeTools() override {
    frmWorksheet& worksheet = frmWorksheet::instance();
    for (const std::int32_t kind : {kMeasureTool, kStencilTool}) {
      if (auto* tool = worksheet.GetFirstControl(kind)) tool->setVisible(true);
    }
  }
  void FitFormToPanels(bool, bool) override {}
  void Scroll(bool) override {}
};

// Without a main window there is no set: nothing is loaded, and the autosave file holds only
// its "General" section, so that it exists after every exit.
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
  // No tool-set file can be started, loaded or saved, so there is nothing to ask.
  bool AskSaveChanges() override { return true; }
  void UpdateFilePathLabel() override {}
  bool LoadAutosaveFile(const QString&) override { return false; }
  void SaveAutosaveFile(const QString& path) override {
    modStorage::ToolsIni.setPath(path);
    SaveToolsFile();
  }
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
