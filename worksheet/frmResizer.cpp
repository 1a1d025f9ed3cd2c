#include "worksheet/frmResizer.h"

#include <memory>

#include "core/modMain.h"

namespace {
std::unique_ptr<frmResizer>& Instance() {
  static std::unique_ptr<frmResizer> form;
  return form;
}
}  // namespace

frmResizer& frmResizer::instance() {
  auto& form = Instance();
  if (!form) form = std::make_unique<frmResizer>();
  form->Load();
  return *form;
}

bool frmResizer::loaded() { return Instance() && Instance()->IsLoaded(); }

void frmResizer::unload() {
  if (loaded()) Instance()->Unload();
}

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
