#pragma once
// The main window's toolbar commands: the five toggles (background grid, magnifier, circle
// compass, reference lines, cross-hair), help, options, the screenshot of the worksheet's
// screen area to the clipboard, the worksheet colour and the timer that enlarges the small
// button under the pointer.
//
// The toggles keep no state of their own: each state lives where it acts (the worksheet, the
// magnifier, two module flags), every change goes through one of the Set... procedures, and
// each of those ends by showing the state on the toggle button and on the context menu's
// check mark, so the two never disagree whatever path the change took.
//
// What the commands need of the worksheet, the magnifier and the main window itself is the
// small interface ToolbarHost, which the main window implements.

#include <array>
#include <cstdint>
#include <vector>

#include "core/AppMode.h"
#include "platform/Event.h"
#include "platform/Timer.h"
#include "platform/WinTypes.h"

class OrvaneButtonXP;
namespace platform {
class Form;
}

class ToolbarHost {
 public:
  virtual ~ToolbarHost() = default;
  // The worksheet.
  virtual bool GridEnabled() const = 0;
  virtual void setGridEnabled(bool on) = 0;
  virtual void RefreshGrid() = 0;
  virtual bool CrossHairEnabled() const = 0;
  virtual void setCrossHairEnabled(bool on) = 0;
  // The worksheet's window on the screen (right and bottom exclusive).
  virtual platform::RECT WorksheetRect() const = 0;
  virtual void setWorksheetBackColor(std::uint32_t colour) = 0;
  virtual void RefreshWorksheet() = 0;
  // The magnifier; showing it loads it and gives it the worksheet as its owner.
  virtual bool LensVisible() const = 0;
  virtual void ShowLens() = 0;
  virtual void HideLens() = 0;
  // The main window.
  virtual AppMode Mode() const = 0;
  virtual void SetMode(AppMode newMode, bool minimizeWindow) = 0;
  virtual void ShowOptionsDialog(std::int32_t preSelect) = 0;
  virtual bool MainWindowNormal() const = 0;
  virtual bool MainWindowEnabled() const = 0;
  virtual std::int32_t MainWindowLeft() const = 0;
  virtual void setMainWindowLeft(std::int32_t left) = 0;
  // The windows a screenshot waits for to leave the screen (null or empty while not loaded).
  virtual const platform::Form* MainWindowForm() const = 0;
  virtual const platform::Form* LensForm() const = 0;
  virtual std::vector<const platform::Form*> CrossHairForms() const = 0;
  // The small-button hover effect over the main window's controls.
  virtual void EnlargeButtonUnderCursor(bool reset) = 0;
};

class ToolbarCommands {
 public:
  // The toggle colours, also those of the mode buttons.
  static constexpr std::int32_t kToggleOnColor = 0x00A8BB;
  static constexpr std::int32_t kToggleOffColor = 0x707070;
  static constexpr std::int32_t kButtonTimerMs = 44;
  // How long a screenshot waits at most for the window manager and the compositor to take
  // the program's own windows off the screen.
  static constexpr std::int32_t kLeaveScreenMs = 1000;

  // The toggle buttons in the order chkGrid, chkLens, chkCircleCompass, chkReferenceLines,
  // chkCrossHair; a null one is passed over. Their clicks are subscribed here.
  ToolbarCommands(ToolbarHost& host, std::array<OrvaneButtonXP*, 5> toggles);

  // --- the five toggles ---
  void SetGrid(bool visible);
  void SetLens(bool visible);
  void SetCircleCompass(bool enabled);
  void SetReferenceLines(bool enabled);
  void SetCrossHair(bool visible);
  // Shows every state on its button and check mark; the first run loads the menu form.
  void UpdateToggleStates();
  // What the magnifier toggle shows (the settings file stores it).
  bool LensToggleOn() const;

  // --- commands ---
  // Opens the help page and pauses, even when the page could not be opened.
  void ShowHelp();
  void ShowOptions(std::int32_t preSelect);
  void cmdScreenshot_Click();
  // The user picked a worksheet colour: applied at once in Edit mode only, otherwise at the
  // next switch to Edit mode.
  void colorWorksheet_RGBChanged(std::uint32_t colour);

  // --- the handlers of the toggle buttons ---
  void chkGrid_Click() { SetGrid(!host_.GridEnabled()); }
  void chkLens_Click() { SetLens(!host_.LensVisible()); }
  void chkCircleCompass_Click();
  void chkReferenceLines_Click();
  void chkCrossHair_Click() { SetCrossHair(!host_.CrossHairEnabled()); }

  // --- the button-enlarging timer, off until start-up ends ---
  void StartButtonTimer() { tmrButtonBig_.setEnabled(true); }
  platform::Timer& tmrButtonBig() { return tmrButtonBig_; }
  void tmrButtonBig_Timer() { host_.EnlargeButtonUnderCursor(!host_.MainWindowEnabled()); }

 private:
  bool ToggleShowsOn(std::size_t index) const;

  ToolbarHost& host_;
  std::array<OrvaneButtonXP*, 5> toggles_;
  platform::Timer tmrButtonBig_{kButtonTimerMs, false};
  std::vector<platform::Event<>::Subscription> subscriptions_;
};
