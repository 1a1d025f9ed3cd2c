#pragma once
// The parts of the main window that its start-up and shutdown call at fixed points but that
// live in units of their own: the tool panels and the tool factory, the tool-set files, the
// toolbar toggles with help and options, the dialogs' captions and the worksheet colour
// picker. Each part is a small interface; the main window registers its implementations with
// frmSettings::SetParts when it is created (the toolbar and the picker from the start), before
// it loads.

#include <QString>
#include <cstdint>

// The panel list and the tool factory.
class PanelListPart {
 public:
  virtual ~PanelListPart() = default;
  // Binds panel 0 of each kind to the worksheet's design-time tool of that kind and gives
  // both tools their defaults (stencil first, then measurement tool).
  virtual void BindDesignTimePanels() = 0;
  // Start-up changes the two design-time panels many times over (their tools, numbers and
  // colours, the read-outs, the language): while held, neither paints; each paints once when
  // the hold is released.
  virtual void HoldDesignTimePaints(bool on) = 0;
  // Shows the two design-time tools: the measurement tool, then the stencil.
  virtual void ShowDesignTimeTools() = 0;
  virtual void FitFormToPanels(bool adjustHeight, bool force) = 0;
  // One wheel step of the list.
  virtual void Scroll(bool down) = 0;
};

// The tool-set files.
class ToolSetPart {
 public:
  virtual ~ToolSetPart() = default;
  // Reads the tool set from modStorage::ToolsIni's path; false on failure (reported).
  virtual bool LoadToolsFile() = 0;
  // Writes the tool set to modStorage::ToolsIni's path; false on failure (reported).
  virtual bool SaveToolsFile() = 0;
  // The save question at closing; false keeps the program running.
  virtual bool AskSaveChanges() = 0;
  virtual void UpdateFilePathLabel() = 0;
  // Start-up: the set of the last run from the autosave file, which leaves the set untitled.
  // False when no set was read (no file, or one that could not be read): the caller shows the
  // design-time tools then.
  virtual bool LoadAutosaveFile(const QString& path) = 0;
  // Exit: the current set to the autosave file, whatever file the user worked with.
  virtual void SaveAutosaveFile(const QString& path) = 0;
};

// The toolbar's toggles and commands that start-up and the modes reach.
class ToolbarPart {
 public:
  virtual ~ToolbarPart() = default;
  virtual void SetCircleCompass(bool on) = 0;
  // Shows or hides the magnifier (owned by the worksheet) and sets the toggle.
  virtual void SetLens(bool on) = 0;
  // The state of the magnifier toggle, as stored at exit.
  virtual bool LensToggleOn() const = 0;
  virtual void UpdateToggleStates() = 0;
  virtual void ShowHelp() = 0;
  virtual void ShowOptions(std::int32_t preSelect) = 0;
  // Starts the timer that enlarges the toolbar button under the pointer.
  virtual void StartButtonTimer() = 0;
};

// Captions that the main window's text pass sets on forms of the dialogs' layer, on those of
// them that are loaded.
class DialogTextsPart {
 public:
  virtual ~DialogTextsPart() = default;
  virtual void AboutSetRuntimeTexts() = 0;
  virtual void OptionsSetRuntimeTexts() = 0;
};

// The worksheet colour picker on the toolbar.
class WorksheetColorPart {
 public:
  virtual ~WorksheetColorPart() = default;
  virtual std::uint32_t RGBColor() const = 0;
  // Moves the marker to the nearest palette cell and makes that cell's colour the picked one.
  virtual void SetRGBColorToNearestCell(std::uint32_t colour) = 0;
  virtual void SetTooltip(const QString& text) = 0;
};

struct MainWindowParts {
  PanelListPart* panels = nullptr;
  ToolSetPart* toolSets = nullptr;
  ToolbarPart* toolbar = nullptr;
  DialogTextsPart* dialogTexts = nullptr;
  WorksheetColorPart* worksheetColor = nullptr;
};
