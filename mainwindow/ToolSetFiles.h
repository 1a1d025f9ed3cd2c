#pragma once
// The tool-set files: New, Load, Save and Save As of the main window, the question whether to
// save the changes, the label naming the current file, and the autosave at exit with its
// reload at the next start.
//
// A tool-set file is an INI file (modStorage::ToolsIni): section "General", then one section
// "Tool 1", "Tool 2", ... per panel of the list from top to bottom, each opening with "Type"
// (0 stencil, 1 measurement tool) followed by the keys the panel writes. The file state is the
// pair (NoToolsFileYet, ToolsIni's path): fresh after start-up (no question at closing),
// untitled after New (always asks), titled after a load or a save (asks unless the set equals
// its file).

#include <QString>
#include <cstdint>
#include <vector>

#include "mainwindow/MainWindowParts.h"
#include "mainwindow/ToolPanels.h"

// What the tool-set files need of the main window.
class ToolSetWindow {
 public:
  virtual ~ToolSetWindow() = default;
  virtual ToolPanels& Panels() = 0;
  // The height of the list's content, in the coordinates of the panels' tops.
  virtual std::int32_t ListContentHeight() const = 0;
  // A load or New removes and re-creates the tools: the list is hidden, ToolsReloading is
  // set and the notice shows until EndReload, which lays the list out and shows it again.
  virtual void BeginReload(const QString& notice) = 0;
  virtual void EndReload() = 0;
  virtual void Repaint() = 0;
  virtual bool NoToolsFileYet() const = 0;
  virtual void setNoToolsFileYet(bool value) = 0;
  // The path label: its width, the width of a text in its font, and what it shows.
  virtual std::int32_t PathLabelWidth() const = 0;
  virtual std::int32_t PathTextWidth(const QString& text) const = 0;
  virtual void ShowPath(const QString& caption, std::int32_t colour, const QString& tooltip) = 0;
};

// The order of the panels in the file: given the panels' tops in the window's control order,
// the indices of those that count, top first. A panel whose top lies within one pixel below
// the one taken before, or equals it, is passed over (the list never stacks them so), as is
// one above 0 or below `limit`.
std::vector<std::size_t> OrderByTop(const std::vector<std::int32_t>& tops, std::int32_t limit);

class ToolSetFiles : public ToolSetPart {
 public:
  explicit ToolSetFiles(ToolSetWindow& window) : window_(window) {}

  struct OrderedPanel {
    SettingControl* panel;
    ToolKind kind;
  };
  // The panels that are not hidden, top first; a panel's position from 1 is its section's
  // number.
  std::vector<OrderedPanel> GetOrderedPanels() const;

  // ToolSetPart
  bool LoadToolsFile() override;
  bool SaveToolsFile() override;
  bool AskSaveChanges() override;
  void UpdateFilePathLabel() override;
  bool LoadAutosaveFile(const QString& path) override;
  void SaveAutosaveFile(const QString& path) override;

  // Asks for a file and saves there; false when cancelled or failed, and the set keeps the
  // file it had then.
  bool SaveToolsFileAs();
  // True when the current set equals its file.
  bool ToolsFileUnchanged();

  void cmdNew_Click();
  void cmdLoad_Click();
  void cmdSave_Click();
  void cmdSaveAs_Click();

  // Where an unreadable autosave file was put aside at start-up; "" when none was.
  const QString& KeptAsideAutosave() const { return keptAside_; }

 private:
  enum class LoadResult {
    NotRead,  // the file could not be read: the tools are as they were
    Loaded,
    LoadedWithErrors,  // reported; the tools were loaded as far as they could be read
  };
  // showPath: the label names the file as soon as it could be read, while its tools load.
  LoadResult LoadTools(bool showPath);
  void KeepAutosaveAside(const QString& path);

  ToolSetWindow& window_;
  // The last load left out tool sections (the tool limit): the set is not its file, though
  // every panel matches its section.
  bool loadLeftOutTools_ = false;
  // The unreadable autosave file could not be put aside: exit must not write over it.
  bool keepAutosave_ = false;
  QString keptAside_;
};
