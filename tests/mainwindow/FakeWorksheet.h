#pragma once
// A worksheet for the tool factory's tests: the tools live in plain lists, with no window.

#include <memory>
#include <vector>

#include "mainwindow/ToolPanels.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"

// A worksheet of 800 x 600 pixels that keeps its tools in plain lists, element 0 of each kind
// from the start.
class FakeWorksheet : public ToolWorksheet {
 public:
  FakeWorksheet() {
    Add(ToolKind::Stencil);
    Add(ToolKind::Measure);
  }
  platform::WindowlessControl* AddNewControl(ToolKind kind) override {
    ++added;
    return Add(kind);
  }
  void RemoveControl(platform::WindowlessControl* tool) override {
    removed.push_back(tool);
    if (tool) tool->setVisible(false);
  }
  void SelectControl(const platform::WindowlessControl* tool) override { selected = tool; }
  platform::WindowlessControl* GetFirstControl(ToolKind kind) override {
    return kind == ToolKind::Stencil ? static_cast<platform::WindowlessControl*>(grids[0].get())
                                     : measures[0].get();
  }
  double ScaleWidth() const override { return 800; }
  double ScaleHeight() const override { return 600; }

  platform::WindowlessControl* Add(ToolKind kind) {
    platform::WindowlessControl* tool = nullptr;
    if (kind == ToolKind::Stencil) {
      grids.push_back(std::make_unique<ctlRatioGrid>());
      tool = grids.back().get();
    } else {
      measures.push_back(std::make_unique<ctlMeasure>());
      tool = measures.back().get();
    }
    tool->Move(0, 0, 800, 600);
    return tool;
  }

  std::vector<std::unique_ptr<ctlRatioGrid>> grids;
  std::vector<std::unique_ptr<ctlMeasure>> measures;
  std::vector<platform::WindowlessControl*> removed;
  const platform::WindowlessControl* selected = nullptr;
  int added = 0;
};
