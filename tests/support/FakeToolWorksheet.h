#pragma once
// A worksheet for the tool factory without a window: it keeps its tools in plain lists, with
// element 0 of each kind there from the start (the design-time tools), each tool covering the
// whole sheet. It counts what the factory asks of it. The unit tests, the probes and the
// benchmarks share it.

#include <memory>
#include <vector>

#include "mainwindow/ToolPanels.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"

class FakeToolWorksheet : public ToolWorksheet {
 public:
  // 800 x 600 pixels unless told otherwise.
  FakeToolWorksheet() : FakeToolWorksheet(800, 600) {}
  FakeToolWorksheet(double width, double height) : width_(width), height_(height) {
    Add(ToolKind::Stencil);
    Add(ToolKind::Measure);
  }
  platform::WindowlessControl* AddNewControl(ToolKind kind) override {
    ++added;
    return Add(kind);
  }
  // Element 0 is only hidden, as on the real worksheet; so is every other here.
  void RemoveControl(platform::WindowlessControl* tool) override {
    removed.push_back(tool);
    if (tool) tool->setVisible(false);
  }
  void SelectControl(const platform::WindowlessControl* tool) override { selected = tool; }
  platform::WindowlessControl* GetFirstControl(ToolKind kind) override {
    return kind == ToolKind::Stencil ? static_cast<platform::WindowlessControl*>(grids[0].get())
                                     : measures[0].get();
  }
  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }

  std::vector<std::unique_ptr<ctlRatioGrid>> grids;
  std::vector<std::unique_ptr<ctlMeasure>> measures;
  std::vector<platform::WindowlessControl*> removed;
  const platform::WindowlessControl* selected = nullptr;
  int added = 0;

 private:
  platform::WindowlessControl* Add(ToolKind kind) {
    platform::WindowlessControl* tool = nullptr;
    if (kind == ToolKind::Stencil) {
      grids.push_back(std::make_unique<ctlRatioGrid>());
      tool = grids.back().get();
    } else {
      measures.push_back(std::make_unique<ctlMeasure>());
      tool = measures.back().get();
    }
    tool->Move(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    return tool;
  }

  double width_;
  double height_;
};
