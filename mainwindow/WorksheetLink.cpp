#include "mainwindow/WorksheetLink.h"

#include "core/INIFile.h"
#include "core/modAPI_state.h"
#include "dialogs/frmLens.h"
#include "mainwindow/frmSettings.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

namespace {

constexpr std::uint8_t kFrameAlpha = 230;

// The frame window as a colour-keyed ring: its inside is keyed out.
void MakeFrameKeyed(frmResizer& frame) {
  frame.setExStyle(0);
  frame.setExStyle(platform::WS_EX_LAYERED);
  frame.SetLayeredAttributes(frame.BackColor(), kFrameAlpha, platform::LWA_COLORKEY);
}

// What the worksheet and its frame window ask of the main window.
class WorksheetCalls : public MainWindowServices {
 public:
  void SetMode(AppMode newMode, bool minimizeWindow) override {
    frmSettings::instance().SetMode(newMode, minimizeWindow);
  }
  void ShowHelp() override { frmSettings::instance().ShowHelp(); }
  void ShowOptions(std::int32_t preSelect) override {
    frmSettings::instance().ShowOptions(preSelect);
  }
  void setWorksheetMaxSized(bool maxSized) override {
    if (frmSettings::loaded()) frmSettings::instance().setWorksheetMaxSized(maxSized);
  }
  bool MainWindowShown() const override {
    return frmSettings::loaded() && frmSettings::instance().Visible() &&
           frmSettings::instance().WindowState() != platform::vbMinimized;
  }
  platform::RECT MainWindowRect() const override {
    return frmSettings::loaded() ? frmSettings::instance().WindowRect() : platform::RECT{};
  }
  void BringMainWindowForward() override {
    if (!frmSettings::loaded()) return;
    frmSettings::instance().setTopmost(true);
    frmSettings::instance().Show();
  }
};

// The magnifier, as the worksheet and its frame window use it.
class MagnifierCalls : public MagnifierServices {
 public:
  bool Visible() const override { return frmLens::loaded() && frmLens::instance().Visible(); }
  bool Sticked() const override { return frmLens::loaded() && frmLens::instance().Sticked(); }
  void Update() override {
    if (frmLens::loaded()) frmLens::instance().Update();
  }
  void BringToTop() override {
    if (frmLens::loaded()) frmLens::instance().RaiseWithoutActivation();
  }
  void Refresh() override {
    if (frmLens::loaded()) frmLens::instance().Refresh();
  }
  void SetRefPoint(std::int32_t x, std::int32_t y) override {
    if (!frmLens::loaded()) return;
    frmLens& lens = frmLens::instance();
    lens.RefPointX = x;
    lens.RefPointY = y;
  }
};

}  // namespace

void RegisterWorksheetLink() {
  static WorksheetCalls worksheet;
  static MagnifierCalls magnifier;
  // The magnifier's own calls back (help, options, mode, its submenu) come with the
  // toolbar's link, which owns the menus they reach.
  RegisterWorksheetNeighbours({&worksheet, nullptr, &magnifier});
}

bool WorksheetIsMaxSized() { return frmWorksheet::instance().MaxSized(); }

void WorksheetSetBackColor(std::uint32_t colour) { frmWorksheet::instance().setBackColor(colour); }

void ApplyWorksheetMode(const ModeView& view) {
  frmWorksheet& worksheet = frmWorksheet::instance();
  frmResizer& frame = frmResizer::instance();
  worksheet.setClickable(view.clickable);
  if (!view.worksheetShown) {
    worksheet.Hide();
    frame.Hide();
    return;
  }
  if (!worksheet.Visible()) worksheet.ShowWithoutActivation(&frame);
  if (worksheet.MaxSized()) {
    frame.Hide();
    if (view.clickable) {
      // A one-pixel nudge lays the tools out on the worksheet again.
      worksheet.Move(worksheet.Left(), worksheet.Top(), worksheet.Width() - 1, worksheet.Height());
      worksheet.Move(worksheet.Left(), worksheet.Top(), worksheet.Width() + 1, worksheet.Height());
    }
    return;
  }
  if (!view.frameShown) {
    frame.Hide();
    return;
  }
  MakeFrameKeyed(frame);
  frame.ShowWithoutActivation();
  if (view.clickable) {
    // The frame places the worksheet on it again.
    frame.Move(frame.Left(), frame.Top(), frame.Width() + 1, frame.Height());
    frame.PositionWorksheet();
    frame.Move(frame.Left(), frame.Top(), frame.Width() - 1, frame.Height());
  }
}

void WorksheetSetClickAlpha(std::int32_t alpha) { frmWorksheet::instance().setClickAlpha(alpha); }
void WorksheetSetAlpha(std::int32_t alpha) { frmWorksheet::instance().setAlpha(alpha); }

void FrameShowNormal() {
  frmResizer& frame = frmResizer::instance();
  MakeFrameKeyed(frame);
  frame.ShowNormal();
}

void LensSetMode(AppMode mode) { frmLens::instance().SetMode(ToNumber(mode)); }

void WorksheetSetRuntimeTexts() { frmResizer::instance().SetRuntimeTexts(); }

void CollectWorksheetOptions(SettingsOptions& o) {
  if (!frmWorksheet::loaded()) return;
  const frmWorksheet& worksheet = frmWorksheet::instance();
  o.CrossHairEnabled = worksheet.CrossHairEnabled();
  o.GridEnabled = worksheet.GridEnabled();
  o.GridStyle = worksheet.GridStyle();
  o.GridLineWidth = worksheet.GridLineWidth();
  o.GridColor = static_cast<std::int32_t>(worksheet.GridColor());
  o.GridSizeX = modAPI::GridSizeX;
  o.GridSizeY = modAPI::GridSizeY;
  o.GridOffsetX = modAPI::GridOffsetX;
  o.GridOffsetY = modAPI::GridOffsetY;
}

void WriteLensOptions(INIFile& ini) {
  if (frmLens::loaded()) frmLens::instance().WriteSettings(ini);
}

void UnloadWorksheetForms() {
  frmResizer::unload();
  frmWorksheet::unload();
}
