#pragma once
// The main window: it starts and ends the whole program, holds the mode, and steers the
// worksheet from its toolbar. Its load handler builds the running system in one fixed
// order; closing it writes the autosave and the settings file and unloads every other form.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "controls/GradShape.h"
#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "controls/ctlLabel.h"
#include "controls/ctlSlider.h"
#include "dialogs/ColorPic.h"
#include "core/AppMode.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/ModeRules.h"
#include "core/SettingsOptions.h"
#include "platform/Event.h"
#include "platform/Form.h"
#include "platform/KeyPreview.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"

class PanelListView;
class ToolPanels;
class ToolSetFiles;

class frmSettings : public platform::SingleForm<frmSettings> {
  // Declared first: the controls detach from it when they are destroyed.
  std::unique_ptr<platform::FormControlHost> host_;

 public:
  frmSettings();
  ~frmSettings() override;

  // The parts in units of their own (panels, tool-set files, toolbar toggles, dialog captions,
  // colour picker); the window registers them when it is created, before it loads, and takes
  // its panels and files back when it goes.
  static void SetParts(const MainWindowParts& parts);
  static const MainWindowParts& Parts();

  // --- modes ---
  // The only place that switches the mode; applying the current mode again re-applies all.
  void SetMode(AppMode newMode, bool minimizeWindow);
  AppMode GetMode() const { return mode_; }
  AppMode Mode() const { return mode_; }
  bool WorksheetMaxSized() const { return cmdWorksheetWindowNormal.Enabled(); }
  void setWorksheetMaxSized(bool newValue) { cmdWorksheetWindowNormal.setEnabled(newValue); }
  // Keys the main window sees before its controls do: F1, F2, F3, F4, F12.
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t& shift);
  // Delivers a key as the window does: returns the key code afterwards.
  std::int16_t DispatchKeyDown(std::int16_t keyCode, std::int16_t shift) {
    return keyPreview_.DispatchKeyDown(keyCode, shift);
  }

  // Scrolls the list of tool panels by one wheel step.
  void Scroll(bool down);
  void ShowHelp();
  void ShowOptions(std::int32_t preSelect);

  // --- texts ---
  // The language-refresh pass: pattern catalogue, runtime texts, button texts, runtime texts.
  void RefreshRuntimeStrings();

  // --- state the other parts read and write ---
  std::int32_t DefaultAngleMode = 0;
  std::int32_t DefaultLengthMode = 0;
  double DefaultLengthFactor = 1;
  QString DefaultLengthUnit = QStringLiteral("m");
  bool NoToolsFileYet() const { return noToolsFileYet_; }
  void setNoToolsFileYet(bool v) { noToolsFileYet_ = v; }
  // True while a tool-set load or New removes and re-creates the tools: the panel list then
  // stays hidden whatever its size.
  bool ToolsReloading() const { return toolsReloading_; }
  void setToolsReloading(bool v) { toolsReloading_ = v; }
  const QString& SettingsFilePath() const { return settingsFilePath_; }
  const QString& AutosaveFilePath() const { return autosaveFilePath_; }
  std::int32_t EditModeFormHeight() const { return height_.editModeFormHeight; }
  // The panel list's top: where the toolbar ends.
  static constexpr std::int32_t kPanelListTop = 164;
  static constexpr std::int32_t kPanelListMargin = 4;
  platform::Timer& tmrFast() { return tmrFast_; }
  platform::Timer& tmrButtonBig() { return tmrButtonBig_; }
  // The small button under the pointer grows, the others shrink back (all, with reset).
  void EnlargeButtonUnderCursor(bool reset);

  // The values of section "Options" as the program holds them now (what exit writes).
  SettingsOptions CollectOptions() const;

  // --- controls ---
  std::array<OrvaneButtonXP, 3> btnMode;
  OrvaneButtonXP cmdTemplateMin, cmdPauseMin, cmdWorksheetWindowNormal;
  OrvaneButtonXP cmdAddGrid, cmdAddMeasure, cmdNew, cmdLoad, cmdSave, cmdSaveAs, cmdScreenshot,
      cmdHelp, cmdOptions;
  OrvaneButtonXP chkGrid, chkLens, chkCircleCompass, chkReferenceLines, chkCrossHair;
  ctlSlider sldTransEditMode, sldTransTemplateMode;
  ColorPic colorWorksheet;
  GradShape gradToolbar;
  ctlFrame FormFrame;
  ctlLabel lblPath, lblInfo;

  // The handlers of the controls, public so that tests can drive them.
  void btnMode_Click(std::int32_t index) { SetMode(static_cast<AppMode>(index), false); }
  void cmdTemplateMin_Click() { SetMode(AppMode::Template, true); }
  void cmdPauseMin_Click() { SetMode(AppMode::Pause, true); }
  void cmdWorksheetWindowNormal_Click();
  void sldTransEditMode_Change();
  void sldTransTemplateMode_Change();
  void cmdAddGrid_Click();
  void cmdAddMeasure_Click();
  // The tool-set file commands (frmSettings_files.cpp).
  void cmdNew_Click();
  void cmdLoad_Click();
  void cmdSave_Click();
  void cmdSaveAs_Click();

  // The tool factory with the panel list.
  ToolPanels& Panels();
  PanelListView& ListView();
  // The tool-set files of this window.
  ToolSetFiles& ToolSets();
  // The files of the program's end, once per run: the autosave file, then the settings file,
  // both from the state the program holds. Needs no display.
  void WriteExitFiles();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) override;
  void Form_Unload(std::int16_t& cancel) override;
  void Form_Resize() override;

 private:
  void PlaceControls();
  void AppendSystemMenuItems();
  void UpdateSizeLimits(platform::POINTAPI nc);
  void SetButtonTexts();
  void SetRuntimeTexts();
  void UpdateModeButtons(AppMode mode);
  void UpdateModeCaption();
  void UpdateSystemMenu(AppMode mode);
  void ApplyFormHeightForMode(std::int32_t mode);
  void SaveSettings();
  void UnloadOtherForms();
  void LangSup_LanguageChange() {}
  void GlobEv_ChangeFontSize(std::int32_t newSize);
  std::vector<platform::UserControl*> AllControls();
  // The panel list (frmSettings_panels.cpp).
  void CreatePanelList();
  void ResizePanelList();
  void ReleaseHeldSteps();
  // The tool-set files (frmSettings_files.cpp).
  void CreateToolSetFiles();
  std::array<OrvaneButtonXP*, 11> ToolbarButtons();

  AppMode mode_ = AppMode::Edit;
  FormHeightState height_;
  std::int32_t lastWindowState_ = platform::vbNormal;
  bool noToolsFileYet_ = true;
  bool toolsReloading_ = false;
  bool exitFilesWritten_ = false;
  QString settingsFilePath_;
  QString autosaveFilePath_;
  // What start-up read; exit writes it back with the live values over it, so keys that no
  // live value replaces keep what the file held.
  SettingsOptions read_;
  platform::POINTAPI nc_{0, 0};
  // The right edge of the window as placed at start, before the window manager framed it:
  // the window keeps it when it first learns the frame's width.
  std::optional<std::int32_t> placedRight_;

  platform::Timer tmrFast_{40, true};  // ticks only while a held button is bound to it
  platform::Timer tmrButtonBig_{44, false};
  // The last hover tick found the pointer within reach of the window; the first tick makes a
  // pass in any case, which brings the buttons to their size at rest.
  bool hoverNear_ = true;
  // The hover tick has made its pass under the worksheet's capture.
  bool passedUnderSheet_ = false;
  std::vector<platform::Event<>::Subscription> clicks_;
  platform::KeyPreview keyPreview_{*this};
  platform::Event<std::int16_t&, std::int16_t>::Subscription keys_;
  platform::Event<>::Subscription langSup_;
  platform::Event<std::int32_t>::Subscription globEv_;
  // Last, so that the panels go before the controls and the clock they use.
  class PanelListParts;
  struct PanelListDelete {
    void operator()(PanelListParts* p) const;
  };
  std::unique_ptr<PanelListParts, PanelListDelete> panelList_;
  // After the panel list: the file commands go first, with their subscriptions to the buttons.
  class ToolSetParts;
  struct ToolSetDelete {
    void operator()(ToolSetParts* p) const;
  };
  std::unique_ptr<ToolSetParts, ToolSetDelete> toolSets_;
};

// Registers the main window's services with the modules below it, one per caller.
void RegisterMainWindowServices();
// The options dialog's services and the dialogs' captions (frmSettings_dialogs.cpp).
void RegisterMainWindowDialogs();
