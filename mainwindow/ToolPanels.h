#pragma once
// The tool factory of the main window: it creates every tool together with its panel, gives
// both their starting values, removes them again and keeps the panels stacked in the list.
//
// Element 0 of each panel array is bound at start-up to the worksheet's element 0 of the same
// kind and is only ever hidden; further elements are loaded one above the upper bound and
// unloaded when deleted, so the arrays may have holes. The panels' order in the list is the
// order in which they were created.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mainwindow/PanelList.h"
#include "mainwindow/PanelPaint.h"
#include "mainwindow/SettingControl.h"
#include "mainwindow/ctlSetMeasure.h"
#include "mainwindow/ctlSetRatioGrid.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"
#include "worksheet/ToolArray.h"

namespace platform {
class WindowlessControl;
}

enum class ToolKind : std::int32_t { Stencil = 0, Measure = 1 };

// What the factory asks of the worksheet (frmWorksheet in the program, a fake in tests).
class ToolWorksheet {
 public:
  virtual ~ToolWorksheet() = default;
  virtual platform::WindowlessControl* AddNewControl(ToolKind kind) = 0;
  virtual void RemoveControl(platform::WindowlessControl* tool) = 0;
  virtual void SelectControl(const platform::WindowlessControl* tool) = 0;
  virtual platform::WindowlessControl* GetFirstControl(ToolKind kind) = 0;
  // The worksheet's inner size, for the cascade of new tools.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
};

// The units a new measurement tool starts with (the main window's defaults).
struct MeasureUnitDefaults {
  std::int32_t angleMode = 0;
  std::int32_t lengthMode = 0;
  double lengthFactor = 1;
  QString lengthUnit = QStringLiteral("m");
};

class ToolPanels {
 public:
  // The two arrays together never hold more loaded panels than this, hidden panels 0 included.
  static constexpr std::int32_t MaxLoadedPanels = 34;
  static constexpr std::int32_t MaxMeasureNumber = 1111;
  static constexpr std::int32_t NewToolLineStyle = 2;

  // `list` hosts the panels (the list's content area).
  ToolPanels(ToolWorksheet& worksheet, platform::ControlHost& list);
  ~ToolPanels();

  // Start-up: panels 0 bound to the worksheet's design-time tools.
  void BindDesignTimePanels();

  // A new tool and its panel, or null when the limit is reached (after saying so) or the kind
  // is unknown.
  SettingControl* AddNewControl(std::int32_t ControlType);
  // No further tool can be added: AddNewControl would refuse with the limit message.
  bool AtToolLimit() const { return LoadedPanelCount() >= MaxLoadedPanels; }
  void ShowToolLimitMessage() const;
  // Puts the panel last in the list, below every other one (a tool set keeps its file's order
  // also where a reused panel 0 stood higher).
  void MoveToEnd(const SettingControl& panel);
  // Removes one panel and its tool at once.
  void DeleteTool(SettingControl& panel);
  // Every tool that is not hidden.
  void RemoveAllTools();
  // A panel's own request: carried out once the handler that asked has returned.
  void RequestDelete(SettingControl& panel);
  // Carries out pending delete requests now (the deferral's tick).
  void DeletePending();

  SettingControl* FindVisiblePanel(ToolKind kind) const;
  std::int32_t NextFreeMeasureNumber() const;
  bool MeasureNumberInUse(std::int32_t n) const;
  std::int32_t LoadedPanelCount() const;
  void SetFocusToSelectedControl();
  // Ends every held step button: for a mode change and the loss of the activation.
  void ReleaseHeldSteps();

  // The pointer of the main window's hover tick (screen pixels): the hover timer of each
  // panel runs while the pointer is within reach of its buttons. While `captured` (some window
  // holds the mouse) only the panel whose button holds it runs: that button stays enlarged and
  // every other button of every panel is at rest, which the last pass of a timer turned off
  // leaves them in. Without `nearList` the pointer is far from the whole list and no panel is
  // looked at.
  void FollowPointer(platform::POINTAPI pointer, bool captured, bool nearList);

  // The panels that are not hidden, in list order, and their stacking.
  std::vector<platform::UserControl*> StackedPanels() const;
  void ArrangePanels();

  const ToolArray<ctlSetRatioGrid>& SetRatioGrid() const { return ratioGrids_; }
  const ToolArray<ctlSetMeasure>& SetMeasure() const { return measures_; }

  // Settings the owner keeps.
  // The units a new measurement tool starts with, asked at every add, so that whichever
  // command adds the tool it gets the owner's present defaults (none: the built-in ones).
  std::function<MeasureUnitDefaults()> MeasureDefaults;
  std::function<QString()> Caption;  // the main window's caption, for the limit message
  // Called after the panels were restacked with the new content height.
  std::function<void(std::int32_t contentHeight)> Arranged;
  // Called when a panel turned active: the owner scrolls it into view.
  std::function<void(platform::UserControl& panel)> ShowPanel;
  void setRepeatClock(platform::Timer* clock);
  platform::Timer& tmrDeferredDelete() { return tmrDeferredDelete_; }

 private:
  struct Entry {
    ToolKind kind;
    platform::UserControl* control;
    SettingControl* panel;
    platform::Event<>::Subscription showMe, deleteMe;
  };
  template <typename Panel>
  Panel* LoadPanel(ToolArray<Panel>& array, ToolKind kind, std::int16_t index);
  // The panel for a new tool of its kind and the tool it steers, its paint held in `hold`;
  // nullptr when no tool or panel can be had.
  template <typename Panel>
  Panel* TakePanel(ToolArray<Panel>& array, ToolKind kind, std::optional<PanelPaint::Hold>& hold,
                   platform::WindowlessControl*& tool);
  void AddEntry(ToolKind kind, platform::UserControl& control, SettingControl& panel);
  const Entry* Find(const SettingControl* panel) const;
  platform::WindowlessControl* ToolOf(const Entry& e) const;
  std::int32_t IndexOf(const Entry& e) const;

  ToolWorksheet& worksheet_;
  platform::ControlHost& list_;
  platform::Timer* repeatClock_ = nullptr;
  ToolArray<ctlSetRatioGrid> ratioGrids_;
  ToolArray<ctlSetMeasure> measures_;
  std::vector<std::unique_ptr<Entry>> order_;  // creation order
  std::vector<const SettingControl*> pendingDeletes_;
  platform::Timer tmrDeferredDelete_{1, false};
  platform::Event<>::Subscription deferredTick_;
};
