#include "mainwindow/WorksheetLink.h"

#include "dialogs/frmLens.h"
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

}  // namespace

void RegisterWorksheetLink() {}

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

void LensSetMode(AppMode /*mode*/) { frmLens::instance(); }

void WorksheetSetRuntimeTexts() { frmResizer::instance(); }

void CollectWorksheetOptions(SettingsOptions& /*options*/) {}

void UnloadWorksheetForms() { frmResizer::unload(); }
