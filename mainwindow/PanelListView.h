#pragma once
// The main window's panel list as controls: the viewport `picOuter` under the toolbar, the
// content `picInner` inside it holding every panel, and the scroll bar `scrInner` at the
// viewport's right edge, whose value is always the content's top. It owns the tool factory
// and keeps the window's height fitted to the panels.

#include <cstdint>

#include "controls/Scroll.h"
#include "mainwindow/PanelList.h"
#include "mainwindow/ToolPanels.h"
#include "platform/Event.h"
#include "platform/UserControl.h"

// What the list needs of the main window, in pixels.
class PanelListWindow {
 public:
  virtual ~PanelListWindow() = default;
  virtual std::int32_t ScaleWidth() const = 0;
  virtual std::int32_t ScaleHeight() const = 0;
  // The whole window's height and top, and the height its frame adds to the client area.
  virtual std::int32_t WindowHeight() const = 0;
  virtual std::int32_t WindowTop() const = 0;
  virtual std::int32_t FrameHeight() const = 0;
  virtual void setWindowHeight(std::int32_t height) = 0;
  // The bottom of the work area of the window's monitor, and the window's smallest height.
  virtual std::int32_t ScreenBottom() const = 0;
  virtual std::int32_t MinHeight() const = 0;
  // Collapsed to its toolbar in Template mode: the window's height is left alone then.
  virtual bool CollapsedInTemplateMode() const = 0;
  // A tool-set load or New is removing and re-creating the tools: the list stays hidden.
  virtual bool ToolsReloading() const = 0;
};

class PanelListView {
 public:
  PanelListView(platform::ControlHost& form, PanelListWindow& window, ToolWorksheet& worksheet,
                std::int32_t listTop, std::int32_t margin);

  ToolPanels& Panels() { return panels_; }
  // The main window's free-running clock, on which the panels' step buttons and the scroll
  // bar's held presses repeat.
  void setRepeatClock(platform::Timer* clock);
  // The window was resized: the viewport follows, then the scroll bar.
  void Form_Resize();
  void picOuter_Resize();
  // Restacks and recomputes the content height; the window's height follows when it fitted
  // its content before (or always with `force`).
  void FitFormToPanels(bool adjustHeight, bool force);
  // One wheel notch: up to eight steps, each shown.
  void Scroll(bool down);
  void ScrollPanelIntoView(const platform::UserControl& panel);

  const platform::UserControl& picOuter() const { return picOuter_; }
  // A tool-set load or New hides the list while it works; picOuter_Resize shows it again.
  void HideList() { picOuter_.setVisible(false); }
  const platform::UserControl& picInner() const { return picInner_; }
  ::Scroll& scrInner() { return scrInner_; }
  PanelList::ScrollState State() const;

 private:
  void ApplyTop(std::int32_t top);

  PanelListWindow& window_;
  std::int32_t listTop_;
  std::int32_t margin_;
  platform::UserControl picOuter_;
  platform::UserControl picInner_;
  ::Scroll scrInner_;
  ToolPanels panels_;
  std::int32_t contentHeight_ = 0;
  platform::Event<>::Subscription scrollChange_;
};
