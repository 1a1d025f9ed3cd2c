#pragma once
// The toolbar commands and the context menus joined to the real windows: the worksheet, its
// frame window, the magnifier and the main window. The main window makes one ToolbarLink at
// start-up and registers it; the worksheet's context menu and the menu's items then reach the
// windows that own their functions.

#include <functional>
#include <memory>

#include "mainwindow/ToolbarCommands.h"
#include "mainwindow/frmMenu.h"

namespace platform {
class Form;
}

// What only the main window itself knows; the link asks it through these.
struct MainWindowHooks {
  platform::Form* mainWindow = nullptr;
  std::function<AppMode()> mode;
  std::function<void(AppMode, bool)> setMode;
  std::function<void(std::int32_t)> showOptionsDialog;     // the options dialog, on a tab
  std::function<void(std::int32_t)> addNewControl;         // the tool factory
  std::function<void(bool)> enlargeButtonUnderCursor;      // over the main window's buttons
};

class ToolbarLink {
 public:
  // The toggle buttons as ToolbarCommands takes them (null ones are passed over).
  ToolbarLink(MainWindowHooks hooks, std::array<OrvaneButtonXP*, 5> toggles);
  ~ToolbarLink();
  ToolbarLink(const ToolbarLink&) = delete;
  ToolbarLink& operator=(const ToolbarLink&) = delete;

  ToolbarCommands& Commands() { return commands_; }
  // The menu's calls, the worksheet's context menu and the magnifier's calls, registered for as long as the link
  // lives.
  void Register();

 private:
  class Host;
  class Menu;
  class Lens;
  std::unique_ptr<Host> host_;
  ToolbarCommands commands_;
  std::unique_ptr<Menu> menu_;
  std::unique_ptr<Lens> lens_;
  bool registered_ = false;
};
