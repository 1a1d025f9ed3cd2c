#pragma once
// The colour dialog: a palette picker and OK. GetColor shows it modally with the caller's
// colour preselected and hands back the chosen colour only when the user accepts (OK, a double
// click on a cell, or Enter); Esc and closing the window leave the caller's colour alone.

#include <cstdint>

#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "core/LanguageSupport.h"
#include "dialogs/ColorPic.h"
#include "dialogs/DialogSupport.h"
#include "platform/Dialog.h"
#include "platform/Form.h"
#include "platform/UserControl.h"

class frmColor : public platform::SingleForm<frmColor> {
 public:
  frmColor();
  ~frmColor() override;

  // Shows the dialog modally (centred over `owner` when given); `RefColor` receives the
  // chosen colour when the user accepts.
  void GetColor(std::int32_t& RefColor, platform::Form* owner = nullptr);

  void SetRuntimeTexts();

  static constexpr std::int32_t ClientSize = 162;

  // --- for tests: what the user does while the dialog is open ---
  void cmdOK_Click();
  void ColorPicker_DoubleClick() { cmdOK_Click(); }
  // The dialog's key preview; Esc closes it.
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);
  void tmrFocus_Timer() { tmrFocus.Tick(); }
  bool Cancelled = true;

  ColorPic ColorPicker;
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
