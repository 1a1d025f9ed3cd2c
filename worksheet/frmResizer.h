#pragma once
// The worksheet's frame window: the sizable window around a non-maximised worksheet.

#include "platform/Form.h"

class frmResizer : public platform::SingleForm<frmResizer> {
 public:

  // Places the worksheet on the frame window's client area.
  void PositionWorksheet();

 protected:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;
};
