#pragma once
// The tool factory's worksheet in the running program: frmWorksheet and its tool arrays.

#include "mainwindow/ToolPanels.h"

class WorksheetTools : public ToolWorksheet {
 public:
  platform::WindowlessControl* AddNewControl(ToolKind kind) override;
  void RemoveControl(platform::WindowlessControl* tool) override;
  void SelectControl(const platform::WindowlessControl* tool) override;
  platform::WindowlessControl* GetFirstControl(ToolKind kind) override;
  double ScaleWidth() const override;
  double ScaleHeight() const override;
};
