#pragma once
// The main window: it starts and ends the whole program and holds the mode.

#include <cstdint>

#include "core/AppMode.h"
#include "platform/Form.h"

class frmSettings : public platform::SingleForm<frmSettings> {
 public:

  void SetMode(AppMode newMode, bool minimizeWindow);
  AppMode Mode() const { return mode_; }
  // Scrolls the list of tool panels by one wheel step.
  void Scroll(bool down);

 protected:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;

 private:
  AppMode mode_ = AppMode::Edit;
};

// Registers the main window's services with the start-up module (modMain), one per caller.
void RegisterMainWindowServices();
