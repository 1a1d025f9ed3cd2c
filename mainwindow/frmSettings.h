#pragma once
// The main window: it starts and ends the whole program and holds the mode.

#include <cstdint>

#include "platform/Form.h"

class frmSettings : public platform::SingleForm<frmSettings> {
 public:

  // 0 Edit, 1 Template, 2 Pause.
  void SetMode(std::int32_t newMode, bool minimizeWindow);
  std::int32_t Mode() const { return mode_; }
  // Scrolls the list of tool panels by one wheel step.
  void Scroll(bool down);

 protected:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;

 private:
  std::int32_t mode_ = 0;
};

// Registers the main window as the start-up module's neighbour.
void RegisterMainWindowServices();
