#pragma once
// What the magnifier calls in the windows above it: the main window's help, options and
// mode switch, and the Magnifier submenu of the context menus (its check marks and the
// pop-up). The main-window layer implements it and registers it at start-up; tests register
// a recording fake. Without a registration every call does nothing.

#include <cstdint>

#include "platform/WinTypes.h"

class LensServices {
 public:
  virtual ~LensServices() = default;
  virtual void ShowHelp() = 0;
  // The options dialog with the given tab chosen (2: the magnifier's).
  virtual void ShowOptions(std::int32_t preSelect) = 0;
  // 0 Edit, 1 Template, 2 Pause.
  virtual void SetMode(std::int32_t newMode, bool minimizeWindow) = 0;
  // Pops the Magnifier submenu up alone at a screen point; returns after the chosen item's
  // handler has run. The submenu stays part of the worksheet's context menu.
  virtual void PopupLensMenu(platform::POINTAPI screen) = 0;
  // Check marks and state of the submenu's items.
  virtual void SetLensMenuFactor(std::int16_t factor) = 0;  // only that item checked
  virtual void SetLensMenuGridEnabled(bool enabled) = 0;
  virtual void SetLensMenuStick(bool checked) = 0;
  virtual void SetLensMenuChecks(bool grid, bool cursor, bool hotSpot, bool topLeftScales,
                                 bool bottomRightScales) = 0;
};

void RegisterLensServices(LensServices* services);
LensServices* GetLensServices();
