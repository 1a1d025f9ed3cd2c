#pragma once
// The colour dialog: a palette picker and OK. GetColor shows it modally with the caller's
// colour preselected and hands back the chosen colour only when the user accepts (OK, a double
// click on a cell, or Enter); Esc and closing the window leave the caller's colour alone.

#include <cstdint>

#include "dialogs/ColorPic.h"
#include "dialogs/PickerDialog.h"

class frmColor : public platform::SingleForm<frmColor, PickerDialog> {
 public:
  frmColor();
  ~frmColor() override;

  // Shows the dialog modally (centred over `owner` when given); `RefColor` receives the
  // chosen colour when the user accepts.
  void GetColor(std::int32_t& RefColor, platform::Form* owner = nullptr);

  void SetRuntimeTexts() override;

  // --- for tests: what the user does while the dialog is open ---
  void ColorPicker_DoubleClick() { cmdOK_Click(); }

  ColorPic ColorPicker;

 protected:
  void LoadPicker(platform::ControlHost& host) override;
  void FocusPicker() override { ColorPicker.SetFocus(); }

 private:
  platform::Event<>::Subscription dblSub_;
};
