#include "dialogs/PickerDialog.h"

#include "platform/Dialog.h"

namespace {
constexpr std::int32_t kTextOK = 210;
}  // namespace

PickerDialog::PickerDialog(const QString& caption, std::int32_t captionText)
    : tmrFocus(*this, [this] { FocusPicker(); }), captionText_(captionText) {
  setShowInTaskbar(false);
  setCaption(caption);
  keySub_ = preview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  okSub_ = cmdOK.Click.Subscribe([this] { cmdOK_Click(); });
}

PickerDialog::~PickerDialog() = default;

void PickerDialog::Form_Load() {
  DialogLook::SetUpDialogForm(*this, FormFrame, ClientSize, ClientSize);
  LoadPicker(host_);
  DialogLook::SetUpPushButton(cmdOK, host_, QStringLiteral("OK"), 36, 112);
  SetRuntimeTexts();
  langSub_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { SetRuntimeTexts(); });
  setTopmost(true);
}

void PickerDialog::SetRuntimeTexts() {
  DialogLook::ApplyText(captionText_, [this](const QString& t) { setCaption(t); });
  DialogLook::ApplyText(kTextOK, [this](const QString& t) { cmdOK.setCaption(t); });
}

bool PickerDialog::RunModal(platform::Form* owner) {
  Cancelled = true;
  tmrFocus.Start();
  platform::ShowModalDialog(*this, owner, [this] { FocusPicker(); });
  tmrFocus.Stop();
  return !Cancelled;
}

void PickerDialog::HideDialog() {
  tmrFocus.Stop();
  Hide();
}

void PickerDialog::cmdOK_Click() {
  Cancelled = false;
  HideDialog();
}

void PickerDialog::Form_KeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  // The picker's own Enter accepts too.
  DialogLook::HandleEscapeAndEnter(keyCode, [this] { HideDialog(); }, [this] { cmdOK_Click(); });
}
