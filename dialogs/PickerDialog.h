#pragma once
// The small dialogs that are nothing but one picker and OK (colour, line style): a framed
// square with the picker at its top and OK below it. The dialog hands back the picker's value
// only when the user accepts (OK, a double click in the picker, or Enter wherever the focus
// lies); Esc and the close box leave the caller's value alone. Shortly after it opens, the
// picker gets the keyboard.
//
// A dialog derives from platform::SingleForm<frmX, PickerDialog>, places its picker in
// LoadPicker and runs itself with RunModal.

#include <QString>
#include <cstdint>

#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "dialogs/DialogSupport.h"
#include "platform/Form.h"
#include "platform/KeyPreview.h"
#include "platform/UserControl.h"

class PickerDialog : public platform::Form {
 public:
  ~PickerDialog() override;

  static constexpr std::int32_t ClientSize = 162;

  // Caption and OK in the current language; a dialog adds its picker's texts.
  virtual void SetRuntimeTexts();

  // --- for tests: what the user does while the dialog is open ---
  void cmdOK_Click();
  // The dialog's key preview: Esc closes it, Enter accepts.
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift);
  void tmrFocus_Timer() { tmrFocus.Tick(); }
  bool Cancelled = true;

  OrvaneButtonXP cmdOK;
  ctlFrame FormFrame;
  FocusTimer tmrFocus;

 protected:
  // `caption` until the string table's row `captionText` gives one.
  PickerDialog(const QString& caption, std::int32_t captionText);

  void Form_Load() override;
  // Attaches the picker to `host` and places it inside the frame, above OK.
  virtual void LoadPicker(platform::ControlHost& host) = 0;
  virtual void FocusPicker() = 0;

  // Shows the loaded dialog modally (centred over `owner` when given) until the user closes
  // it; true when the user accepted.
  bool RunModal(platform::Form* owner);

 private:
  void HideDialog();
  std::int32_t captionText_;
  platform::FormControlHost host_{*this};
  platform::KeyPreview preview_{*this};
  platform::Event<std::int16_t&, std::int16_t>::Subscription keySub_;
  platform::Event<>::Subscription okSub_, langSub_;
};
