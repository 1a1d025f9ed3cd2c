#pragma once
// The magnifier window.

#include "platform/Form.h"

class frmLens : public platform::SingleForm<frmLens> {
 public:

 protected:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;
};
