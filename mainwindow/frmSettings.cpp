#include "mainwindow/frmSettings.h"

#include <array>
#include <memory>

#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "core/modMain.h"
#include "dialogs/frmLens.h"
#include "mainwindow/ToolbarLink.h"
#include "mainwindow/frmMenu.h"
#include "platform/Application.h"
#include "platform/Screen.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

namespace {

// The toolbar's commands and the context menus, joined to the windows while the main window
// is loaded. The toolbar's own buttons land with the main window's issue; until then the
// commands work on the states alone.
std::unique_ptr<ToolbarLink>& Toolbar() {
  static std::unique_ptr<ToolbarLink> link;
  return link;
}

// Layout of the window until its toolbar and panel list land: client width and the height
// of the toolbar that stays when the window is collapsed.
constexpr std::int32_t kClientWidth = 265;
constexpr std::int32_t kToolbarHeight = 96;
constexpr std::int32_t kEditHeight = 480;

// What the start-up module needs of the main window, one piece per caller there.
class Startup : public modMain::StartupServices {
 public:
  void ShowMainWindow() override { frmSettings::instance().Show(platform::vbModeless); }
};

class ModeCommands : public modMain::SettingsWindowServices {
 public:
  void SetMode(AppMode newMode, bool minimizeWindow) override {
    frmSettings::instance().SetMode(newMode, minimizeWindow);
  }
};

class Wheel : public modMain::WheelServices {
 public:
  void Scroll(bool down) override { frmSettings::instance().Scroll(down); }
};

// What the worksheet and its frame window ask of the main window. Help, the options dialog and
// the normal-window button land with the main window's own issue; until then they do nothing.
class WorksheetCalls : public MainWindowServices {
 public:
  void SetMode(AppMode newMode, bool minimizeWindow) override {
    frmSettings::instance().SetMode(newMode, minimizeWindow);
  }
  void ShowHelp() override {
    if (Toolbar()) Toolbar()->Commands().ShowHelp();
  }
  void ShowOptions(std::int32_t) override {}
  void setWorksheetMaxSized(bool) override {}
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
  void BringToTop() override { frmLens::instance().RaiseWithoutActivation(); }
  void Refresh() override {
    if (frmLens::loaded()) frmLens::instance().Refresh();
  }
  void SetRefPoint(std::int32_t x, std::int32_t y) override {
    frmLens& lens = frmLens::instance();
    lens.RefPointX = x;
    lens.RefPointY = y;
  }
};

// The transparency sliders' first values (25 % in Edit mode, 50 % in Template mode), until the
// main window's sliders land: opacity CLng((100 - value) * 255 / 100).
constexpr std::int32_t kEditOpacity = 191;
constexpr std::int32_t kTemplateOpacity = 128;

}  // namespace

void RegisterMainWindowServices() {
  static Startup startup;
  static ModeCommands modeCommands;
  static Wheel wheel;
  static WorksheetCalls worksheetCalls;
  static MagnifierCalls magnifierCalls;
  modMain::RegisterStartupServices(&startup);
  modMain::RegisterSettingsWindowServices(&modeCommands);
  modMain::RegisterWheelServices(&wheel);
  RegisterWorksheetNeighbours({&worksheetCalls, nullptr, &magnifierCalls});
}

void frmSettings::Form_Load() {
  // Until the settings file is read, the language is the one the user's locale proposes.
  MlStringModule::SetLanguage(MlStringModule::ProposedLanguage());
  setCaption(platform::Application::Title());
  setBackColor(0x606060);
  setTopmost(true);

  const platform::POINTAPI nc = NonClientSize();
  modMain::SettingsMinWidth = kClientWidth + nc.x;
  modMain::SettingsMinHeight = kToolbarHeight + nc.y;
  const platform::RECT work = platform::WorkArea();
  Move(work.Right - modMain::SettingsMinWidth - 80, work.Top + 40, modMain::SettingsMinWidth,
       kEditHeight + nc.y);

  modMain::SettingsOldWndProc = SetWindowProc(&modMain::SettingsWindowProc);
  auto& menu = GetSystemMenu();
  menu.Append(platform::MF_SEPARATOR, 0, QString());
  menu.Append(platform::MF_STRING, modMain::ModeCommand(AppMode::Edit),
              MlStringModule::MlString(156, "Edit"));
  menu.Append(platform::MF_STRING, modMain::ModeCommand(AppMode::Pause),
              MlStringModule::MlString(60, "Pause"));
  menu.Append(platform::MF_STRING, modMain::ModeCommand(AppMode::Template),
              MlStringModule::MlString(162, "Template"));
  modMain::MouseHookHandle = platform::SetWindowsHookEx(platform::WH_MOUSE, &modMain::MouseHookProc);

  // The frame window and the magnifier install their own window procedures when they load.
  frmResizer::instance().SetRuntimeTexts();
  frmLens::instance();
  frmWorksheet& worksheet = frmWorksheet::instance();
  worksheet.setClickAlpha(kEditOpacity);
  worksheet.setAlpha(kTemplateOpacity);
  MainWindowHooks hooks;
  hooks.mainWindow = this;
  hooks.mode = [this] { return Mode(); };
  hooks.setMode = [this](AppMode mode, bool minimize) { SetMode(mode, minimize); };
  Toolbar() = std::make_unique<ToolbarLink>(std::move(hooks), std::array<OrvaneButtonXP*, 5>{});
  Toolbar()->Register();
  SetMode(AppMode::Edit, false);
  Toolbar()->Commands().UpdateToggleStates();
  Toolbar()->Commands().StartButtonTimer();
}

void frmSettings::Form_Unload(std::int16_t& /*cancel*/) {
  SetWindowProc(modMain::SettingsOldWndProc);
  modMain::SettingsOldWndProc = nullptr;
  platform::UnhookWindowsHookEx(modMain::MouseHookHandle);
  modMain::MouseHookHandle = 0;
  Toolbar().reset();
  frmMenu::unload();
  frmLens::unload();
  frmResizer::unload();
}

void frmSettings::SetMode(AppMode newMode, bool minimizeWindow) {
  mode_ = newMode;
  // Each mode item is greyed while its mode is on.
  auto& menu = GetSystemMenu();
  for (const AppMode m : kAppModes) {
    menu.Enable(modMain::ModeCommand(m), m == newMode ? platform::MF_GRAYED : platform::MF_STRING);
  }
  // The worksheet and its frame window follow the mode.
  if (frmWorksheet::loaded()) {
    frmWorksheet& worksheet = frmWorksheet::instance();
    frmResizer& frame = frmResizer::instance();
    switch (newMode) {
      case AppMode::Edit:
        worksheet.setClickable(true);
        if (!worksheet.MaxSized()) frame.ShowWithoutActivation();
        worksheet.ShowWithoutActivation(&frame);
        break;
      case AppMode::Template:
        worksheet.setClickable(false);
        if (!modAPI::TemplateWithBorder) frame.Hide();
        break;
      case AppMode::Pause:
        worksheet.setClickable(false);
        worksheet.Hide();
        frame.Hide();
        break;
    }
  }
  if (minimizeWindow) setWindowState(platform::vbMinimized);
}

void frmSettings::Scroll(bool /*down*/) {
  // The panel list lands with its own issue; there is nothing to scroll yet.
}
