#include "worksheet/frmResizer.h"

#include "core/modMain.h"

void frmResizer::Form_Load() {
  setTopmost(true);
  Move(100, 100, 600, 400);
  modMain::ResizerOldWndProc = SetWindowProc(&modMain::ResizerWindowProc);
}

void frmResizer::Form_Unload(std::int16_t& /*cancel*/) {
  SetWindowProc(modMain::ResizerOldWndProc);
  modMain::ResizerOldWndProc = nullptr;
}

void frmResizer::PositionWorksheet() {
  // The worksheet window lands with its own issue; until then there is nothing to place.
}
