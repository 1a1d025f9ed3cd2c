#include "mainwindow/WorksheetLink.h"

#include "core/modStorage.h"
#include "dialogs/LensServices.h"
#include "dialogs/frmLens.h"
#include "mainwindow/frmSettings.h"
#include "worksheet/frmResizer.h"

namespace {

constexpr std::uint8_t kFrameAlpha = 230;

// The frame window as a colour-keyed ring: its inside is keyed out.
void ShowFrameKeyed() {
  frmResizer& frame = frmResizer::instance();
  frame.setExStyle(0);
  frame.setExStyle(platform::WS_EX_LAYERED);
  frame.SetLayeredAttributes(frame.BackColor(), kFrameAlpha, platform::LWA_COLORKEY);
  frame.setVisible(true);
}

// The main window as the magnifier calls it. The magnifier's submenu lives on the menu form,
// which comes with the context menus; until then its check marks have nowhere to go.
class LensCalls : public LensServices {
 public:
  void ShowHelp() override { frmSettings::instance().ShowHelp(); }
  void ShowOptions(std::int32_t preSelect) override {
    frmSettings::instance().ShowOptions(preSelect);
  }
  void SetMode(std::int32_t newMode, bool minimizeWindow) override {
    if (const auto mode = AppModeFromNumber(newMode)) {
      frmSettings::instance().SetMode(*mode, minimizeWindow);
    }
  }
  void PopupLensMenu(platform::POINTAPI) override {}
  void SetLensMenuFactor(std::int16_t) override {}
  void SetLensMenuGridEnabled(bool) override {}
  void SetLensMenuStick(bool) override {}
  void SetLensMenuChecks(bool, bool, bool, bool, bool) override {}
};

}  // namespace

void RegisterWorksheetLink() {
  static LensCalls lens;
  RegisterLensServices(&lens);
}

bool WorksheetIsMaxSized() { return false; }

void WorksheetSetBackColor(std::uint32_t /*colour*/) {}

void ApplyWorksheetMode(const ModeView& view) {
  if (view.frameShown) {
    ShowFrameKeyed();
    frmResizer& frame = frmResizer::instance();
    // A one-pixel nudge makes the frame place the worksheet on it again.
    frame.Move(frame.Left(), frame.Top(), frame.Width() + 1, frame.Height());
    frame.PositionWorksheet();
    frame.Move(frame.Left(), frame.Top(), frame.Width() - 1, frame.Height());
  } else if (frmResizer::loaded()) {
    frmResizer::instance().setVisible(false);
  }
}

void WorksheetSetClickAlpha(std::int32_t /*alpha*/) {}
void WorksheetSetAlpha(std::int32_t /*alpha*/) {}

void FrameShowNormal() {
  ShowFrameKeyed();
  frmResizer::instance().setWindowState(platform::vbNormal);
}

void LensSetMode(AppMode mode) { frmLens::instance().SetMode(ToNumber(mode)); }

void WorksheetSetRuntimeTexts() { frmResizer::instance(); }

void CollectWorksheetOptions(SettingsOptions& /*options*/) {}

void WriteLensOptions(INIFile& ini) {
  if (frmLens::loaded()) frmLens::instance().WriteSettings(ini);
}

void UnloadWorksheetForms() { frmResizer::unload(); }
