#include "mainwindow/ToolbarCommands.h"

#include "controls/OrvaneButtonXP.h"
#include "core/MlStringModule.h"
#include "core/modAPI_colors.h"
#include "core/modAPI_state.h"
#include "mainwindow/HelpPage.h"
#include "mainwindow/frmMenu.h"
#include "platform/Clipboard.h"
#include "platform/Image.h"
#include "platform/LeavingWindows.h"
#include "platform/MsgBox.h"
#include "platform/ScreenCapture.h"

namespace {
enum Toggle : std::size_t { kGrid, kLens, kCircleCompass, kReferenceLines, kCrossHair };
constexpr std::int32_t kTextFailedToLoad = 241;
constexpr std::int32_t kTextNoOpener = 460;
constexpr std::int32_t kTextNoBrowser = 461;

// The help page could not be shown for want of a program: say which, and where the page lies,
// so that the user can open it by hand.
void TellHelpNotShown(std::int32_t textId, const QString& english) {
  platform::MsgBox(MlStringModule::MlString(textId, english) + u'\n' + HelpPage::InstalledPath(),
                   platform::vbOKOnly | platform::vbExclamation);
}

void TellNoBrowser() {
  TellHelpNotShown(kTextNoBrowser,
                   QStringLiteral("The help page cannot be shown: no web browser was found to open "
                                  "it. The page is:"));
}
}  // namespace

ToolbarCommands::ToolbarCommands(ToolbarHost& host, std::array<OrvaneButtonXP*, 5> toggles)
    : host_(host), toggles_(toggles) {
  const std::array<void (ToolbarCommands::*)(), 5> handlers{
      &ToolbarCommands::chkGrid_Click, &ToolbarCommands::chkLens_Click,
      &ToolbarCommands::chkCircleCompass_Click, &ToolbarCommands::chkReferenceLines_Click,
      &ToolbarCommands::chkCrossHair_Click};
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    if (toggles_[i] == nullptr) continue;
    const auto handler = handlers[i];
    subscriptions_.push_back(toggles_[i]->Click.Subscribe([this, handler] { (this->*handler)(); }));
  }
  subscriptions_.push_back(tmrButtonBig_.Tick.Subscribe([this] { tmrButtonBig_Timer(); }));
}

void ToolbarCommands::SetGrid(bool visible) {
  host_.setGridEnabled(visible);
  UpdateToggleStates();
  host_.RefreshGrid();
}

void ToolbarCommands::SetLens(bool visible) {
  const bool shown = host_.LensVisible();
  if (shown && !visible) {
    host_.HideLens();
  } else if (!shown && visible) {
    host_.ShowLens();
  }
  UpdateToggleStates();
}

void ToolbarCommands::SetCircleCompass(bool enabled) {
  modAPI::CircleCompass = enabled;
  UpdateToggleStates();
}

void ToolbarCommands::SetReferenceLines(bool enabled) {
  modAPI::ShowReferenceLines = enabled;
  UpdateToggleStates();
}

void ToolbarCommands::SetCrossHair(bool visible) {
  host_.setCrossHairEnabled(visible);
  UpdateToggleStates();
}

void ToolbarCommands::chkCircleCompass_Click() { SetCircleCompass(!modAPI::CircleCompass); }

void ToolbarCommands::chkReferenceLines_Click() { SetReferenceLines(!modAPI::ShowReferenceLines); }

void ToolbarCommands::UpdateToggleStates() {
  frmMenu& menu = frmMenu::instance();
  const std::array<bool, 5> states{host_.GridEnabled(), host_.LensVisible(), modAPI::CircleCompass,
                                   modAPI::ShowReferenceLines, host_.CrossHairEnabled()};
  const std::array<MenuItem*, 5> items{&menu.mnuGridVisible, &menu.mnuLensVisible,
                                       &menu.mnuCircleCompassEnabled,
                                       &menu.mnuReferenceLinesEnabled, &menu.mnuCrossHairVisible};
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (OrvaneButtonXP* button = toggles_[i]) {
      button->setBackColor(states[i] ? kToggleOnColor : kToggleOffColor);
      button->setValue(states[i]);
    }
    items[i]->Checked = states[i];
  }
}

bool ToolbarCommands::LensToggleOn() const { return ToggleShowsOn(kLens); }

bool ToolbarCommands::ToggleShowsOn(std::size_t index) const {
  if (const OrvaneButtonXP* button = toggles_[index]) return button->Value();
  return index == kLens ? host_.LensVisible() : host_.CrossHairEnabled();
}

void ToolbarCommands::ShowHelp() {
  // A missing page or a missing program is no reason to stay: the worksheet steps aside so
  // that the page, once it shows, can be read.
  const platform::OpenOutcome outcome = HelpPage::Open(TellNoBrowser);
  host_.SetMode(AppMode::Pause, false);
  if (outcome == platform::OpenOutcome::Refused) {
    const QString failed =
        MlStringModule::MlString(kTextFailedToLoad, QStringLiteral("Failed to load file '"));
    platform::MsgBox(failed + HelpPage::InstalledPath() + QStringLiteral("'."),
                     platform::vbOKOnly | platform::vbCritical);
  } else if (outcome == platform::OpenOutcome::NoOpener) {
    TellHelpNotShown(kTextNoOpener,
                     QStringLiteral("The help page cannot be shown: no program for opening "
                                    "documents was found (xdg-open, from the package xdg-utils). "
                                    "The page is:"));
  }
}

void ToolbarCommands::ShowOptions(std::int32_t preSelect) { host_.ShowOptionsDialog(preSelect); }

void ToolbarCommands::colorWorksheet_RGBChanged(std::uint32_t colour) {
  if (host_.Mode() != AppMode::Edit) return;
  host_.setWorksheetBackColor(colour);
  host_.RefreshWorksheet();
}

void ToolbarCommands::cmdScreenshot_Click() {
  // The main window steps past the right edge of the whole desktop, the magnifier and the
  // cross-hair leave the screen, and the screen is given time to show what lies below: the
  // window manager and the compositor take them away only some time after the asking.
  const bool mainNormal = host_.MainWindowNormal();
  const bool lensOn = ToggleShowsOn(kLens);
  const bool crossHairOn = ToggleShowsOn(kCrossHair);
  std::vector<const platform::Form*> leaving;
  if (mainNormal) leaving.push_back(host_.MainWindowForm());
  if (lensOn) leaving.push_back(host_.LensForm());
  if (crossHairOn) {
    for (const platform::Form* line : host_.CrossHairForms()) leaving.push_back(line);
  }
  platform::LeavingWindows gone(host_.WorksheetRect(), leaving);

  std::int32_t mainLeft = 0;
  if (mainNormal) {
    mainLeft = host_.MainWindowLeft();
    modAPI::InitVirtualScreen();
    host_.setMainWindowLeft(modAPI::VirtualScreenRight);
  }
  if (lensOn) host_.HideLens();
  if (crossHairOn) host_.setCrossHairEnabled(false);
  gone.WaitUntilGone(kLeaveScreenMs);

  const platform::RECT rc = host_.WorksheetRect();
  platform::Image shot;
  platform::ScreenCapture capture;
  // Nothing read means no picture: the clipboard keeps what it held rather than a blank one.
  if (capture.Capture(rc.Left, rc.Top, rc.Right - rc.Left, rc.Bottom - rc.Top, shot, 0)) {
    platform::SetClipboardImage(shot);
  }

  if (mainNormal) host_.setMainWindowLeft(mainLeft);
  if (lensOn) host_.ShowLens();
  if (crossHairOn) host_.setCrossHairEnabled(true);
}
