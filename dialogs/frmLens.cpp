#include "dialogs/frmLens.h"

#include <memory>

#include "core/modMain.h"

namespace {
std::unique_ptr<frmLens>& Instance() {
  static std::unique_ptr<frmLens> form;
  return form;
}
}  // namespace

frmLens& frmLens::instance() {
  auto& form = Instance();
  if (!form) form = std::make_unique<frmLens>();
  form->Load();
  return *form;
}

bool frmLens::loaded() { return Instance() && Instance()->IsLoaded(); }

void frmLens::unload() {
  if (loaded()) Instance()->Unload();
}

void frmLens::Form_Load() {
  Move(200, 200, 240, 240);
  modMain::LensOldWndProc = SetWindowProc(&modMain::LensWindowProc);
}

void frmLens::Form_Unload(std::int16_t& /*cancel*/) {
  SetWindowProc(modMain::LensOldWndProc);
  modMain::LensOldWndProc = nullptr;
}
