#pragma once
// The line-style dialog: a line-style picker and OK. GetLineStyle hands back the chosen line
// style index only when the user accepts (OK, a double click on a row, or Enter); Esc and
// closing the window leave the caller's index alone. GetLinePicture draws the small sample of
// any line style index that the panels show on their line-style buttons.

#include <cstdint>

#include "dialogs/PickerDialog.h"
#include "dialogs/ctlLineSelect.h"
#include "platform/Image.h"
#include "platform/Picture.h"

class frmLineStyle : public platform::SingleForm<frmLineStyle, PickerDialog> {
 public:
  frmLineStyle();
  ~frmLineStyle() override;

  void GetLineStyle(std::int32_t& RefLineIndex, platform::Form* owner = nullptr);

  // The sample of a line style, 19 x 20 pixels, black on white: 0 dotted, 1 dashed, n solid
  // and n - 1 pixels wide. A negative index (only an edited file can hold one) draws no line,
  // and a width beyond the picture's height is drawn as high as the picture.
  static constexpr std::int32_t PictureWidth = 19;
  static constexpr std::int32_t PictureHeight = 20;
  static platform::Image LinePicture(std::int32_t LineIndex);
  static platform::PictureRef GetLinePicture(std::int32_t LineIndex);

  ctlLineSelect LineSelect;

 protected:
  void LoadPicker(platform::ControlHost& host) override;
  void FocusPicker() override { LineSelect.SetFocus(); }

 private:
  platform::Event<>::Subscription dblSub_;
};
