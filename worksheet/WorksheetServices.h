#pragma once
// What the worksheet, its frame window and its cross-hair call in the windows above them (the
// main window, its menu form and the magnifier). Those layers implement the interfaces and
// register them at start-up; tests register recording fakes. With nothing registered every
// call does nothing and every question answers "no".

#include <cstdint>

#include "platform/WinTypes.h"
#include "core/AppMode.h"

// The main window, as the worksheet and the frame window use it.
class MainWindowServices {
 public:
  virtual ~MainWindowServices();
  // The only way to switch the mode; minimizeWindow also minimises the main window.
  virtual void SetMode(AppMode newMode, bool minimizeWindow) = 0;
  // Opens the help page and switches to Pause.
  virtual void ShowHelp() = 0;
  // The options dialog, modal, opened on a tab (1: background grid).
  virtual void ShowOptions(std::int32_t preSelect) = 0;
  // Enables the main window's normal-window button exactly while the worksheet is maximised.
  virtual void setWorksheetMaxSized(bool maxSized) = 0;
  // Whether the main window is visible and not minimised, and its outer frame on the screen.
  virtual bool MainWindowShown() const = 0;
  virtual platform::RECT MainWindowRect() const = 0;
  // Makes the main window topmost and gives it the focus; a refused focus does no harm.
  virtual void BringMainWindowForward() = 0;

 protected:
  MainWindowServices() = default;
  MainWindowServices(const MainWindowServices&) = default;
  MainWindowServices& operator=(const MainWindowServices&) = default;
};

// The worksheet's context menu, which lives on the main window's menu form.
class WorksheetMenuServices {
 public:
  virtual ~WorksheetMenuServices();
  // Pops the menu up at a screen point with the two placement items checked as given; the
  // menu carries out the chosen item itself.
  virtual void ShowWorksheetMenu(bool normalWindowChecked, bool maximizedChecked,
                                 platform::POINTAPI screenPoint) = 0;

 protected:
  WorksheetMenuServices() = default;
  WorksheetMenuServices(const WorksheetMenuServices&) = default;
  WorksheetMenuServices& operator=(const WorksheetMenuServices&) = default;
};

// The magnifier.
class MagnifierServices {
 public:
  virtual ~MagnifierServices();
  virtual bool Visible() const = 0;
  // Attached to the pointer and following it.
  virtual bool Sticked() const = 0;
  // One capture tick at once when visible, so that it shows what the worksheet just drew.
  virtual void Update() = 0;
  // To the top of the window order, without activating it.
  virtual void BringToTop() = 0;
  virtual void Refresh() = 0;
  // The worksheet's top-left corner in screen pixels, where the rulers may count from.
  virtual void SetRefPoint(std::int32_t x, std::int32_t y) = 0;

 protected:
  MagnifierServices() = default;
  MagnifierServices(const MagnifierServices&) = default;
  MagnifierServices& operator=(const MagnifierServices&) = default;
};

struct WorksheetNeighbours {
  MainWindowServices* mainWindow = nullptr;
  WorksheetMenuServices* menu = nullptr;
  MagnifierServices* lens = nullptr;
};

// Replaces the registered neighbours (pointers not owned; null members are allowed).
void RegisterWorksheetNeighbours(const WorksheetNeighbours& neighbours);
const WorksheetNeighbours& RegisteredWorksheetNeighbours();
