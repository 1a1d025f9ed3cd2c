#pragma once
// The magnifier window.

#include "platform/Form.h"

class frmLens : public platform::Form {
 public:
  static frmLens& instance();
  static bool loaded();
  static void unload();

 protected:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;
};
