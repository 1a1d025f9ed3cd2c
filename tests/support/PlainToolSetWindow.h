#pragma once
// A tool-set window with nothing on screen: its panels, their content height as last
// arranged, and a path label 300 pixels wide whose text measures six pixels a character.
// For the probes and benchmarks that save and load whole tool sets.

#include <QString>
#include <cstdint>

#include "mainwindow/ToolSetFiles.h"

class PlainToolSetWindow : public ToolSetWindow {
 public:
  explicit PlainToolSetWindow(ToolPanels& panels) : panels_(panels) {
    panels_.Arranged = [this](std::int32_t h) { height_ = h; };
  }
  ToolPanels& Panels() override { return panels_; }
  std::int32_t ListContentHeight() const override { return height_; }
  void BeginReload(const QString&) override {}
  void EndReload() override {}
  void Repaint() override {}
  bool NoToolsFileYet() const override { return false; }
  void setNoToolsFileYet(bool) override {}
  std::int32_t PathLabelWidth() const override { return 300; }
  std::int32_t PathTextWidth(const QString& text) const override {
    return static_cast<std::int32_t>(text.size()) * 6;
  }
  void ShowPath(const QString&, std::int32_t, const QString&) override {}

 private:
  ToolPanels& panels_;
  std::int32_t height_ = 0;
};
