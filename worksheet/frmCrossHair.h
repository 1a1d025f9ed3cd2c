#pragma once
// One line of the cross-hair: a borderless, one-pixel, black window, topmost, at 84/255
// opacity and transparent to the mouse. The worksheet creates two of them (horizontal and
// vertical) and moves them to the pointer.

#include "platform/Form.h"
#include "worksheet/CrossHairTiming.h"

class frmCrossHair : public platform::Form {
 public:
  frmCrossHair();

  static constexpr std::uint8_t kAlpha = 84;

  // Moves the line and shows or hides it, never activating it or changing its z-order.
  void Place(const CrossHairLine& line);

 protected:
  void Form_Load() override;
};
