#include "dialogs/frmLens.h"

#include "core/modMain.h"

void frmLens::Form_Load() {
  Move(200, 200, 240, 240);
  modMain::LensOldWndProc = SetWindowProc(&modMain::LensWindowProc);
}

void frmLens::Form_Unload(std::int16_t& /*cancel*/) {
  SetWindowProc(modMain::LensOldWndProc);
  modMain::LensOldWndProc = nullptr;
}
