#pragma once
// The worksheet's frame window: the sizable window around a non-maximised worksheet.

#include <cstdint>

#include "platform/Form.h"

class frmResizer : public platform::SingleForm<frmResizer> {
 public:
  static constexpr std::int32_t MinWidth = 200;
  static constexpr std::int32_t MinHeight = 124;

  // The frame window's procedure, installed while it is loaded: it keeps the worksheet on the
  // client area, placing it before the window's own move handling and after its resize, and
  // keeps the window at least MinWidth x MinHeight.
  static platform::LRESULT WindowProc(platform::Form* window, std::uint32_t message,
                                      platform::WPARAM wParam, platform::LPARAM lParam);
  // The procedure WindowProc replaced.
  platform::WindowProc OldWndProc() const { return oldWndProc_; }

  // Places the worksheet on the frame window's client area (virtual so that a test can watch
  // when the window procedure asks for it).
  virtual void PositionWorksheet();

 protected:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;

 private:
  platform::WindowProc oldWndProc_ = nullptr;
};
