#include "mainwindow/WorksheetTools.h"

#include "worksheet/frmWorksheet.h"

platform::WindowlessControl* WorksheetTools::AddNewControl(ToolKind kind) {
  return frmWorksheet::instance().AddNewControl(static_cast<std::int32_t>(kind));
}

void WorksheetTools::RemoveControl(platform::WindowlessControl* tool) {
  frmWorksheet::instance().RemoveControl(tool);
}

void WorksheetTools::SelectControl(const platform::WindowlessControl* tool) {
  frmWorksheet::instance().SelectControl(tool);
}

platform::WindowlessControl* WorksheetTools::GetFirstControl(ToolKind kind) {
  return frmWorksheet::instance().GetFirstControl(static_cast<std::int32_t>(kind));
}

double WorksheetTools::ScaleWidth() const { return frmWorksheet::instance().ScaleWidth(); }

double WorksheetTools::ScaleHeight() const { return frmWorksheet::instance().ScaleHeight(); }
