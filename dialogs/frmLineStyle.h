#pragma once
// The line-style dialog: a line-style picker and OK. GetLineStyle hands back the chosen line
// style index only when the user accepts (OK, a double click on a row, or Enter); Esc and
// closing the window leave the caller's index alone. GetLinePicture draws the small sample of
// any line style index that the panels show on their line-style buttons.

#include <cstdint>

#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/ctlLineSelect.h"
#include "platform/Dialog.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Picture.h"

class frmLineStyle : public platform::SingleForm<frmLineStyle> {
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

  void SetRuntimeTexts();
  static constexpr std::int32_t ClientSize = 162;

  // --- for tests: what the user does while the dialog is open ---
  void cmdOK_Click();
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);
  void tmrFocus_Timer() { tmrFocus.Tick(); }
  bool Cancelled = true;

  ctlLineSelect LineSelect;
  OrvaneButtonXP cmdOK;
  ctlFrame FormFrame;
  FocusTimer tmrFocus;

 protected:
  void Form_Load() override;

 private:
  void HideDialog();
  platform::FormControlHost host_{*this};
  platform::KeyPreview preview_{*this};
  platform::Event<std::int16_t&, std::int16_t>::Subscription keySub_;
  platform::Event<>::Subscription okSub_, dblSub_, langSub_;
};
