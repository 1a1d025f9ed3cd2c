#include "dialogs/frmColor.h"

namespace {
constexpr std::int32_t kTextCaption = 42;  // "Select Color"
constexpr std::int32_t kTextOK = 210;
constexpr std::int32_t kTextPickerTip = 6;  // "Select color"
}  // namespace

frmColor::frmColor() : tmrFocus(*this, [this] { ColorPicker.SetFocus(); }) {
  setShowInTaskbar(false);
  setCaption(QStringLiteral("Select Color"));
  keySub_ = preview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  okSub_ = cmdOK.Click.Subscribe([this] { cmdOK_Click(); });
  dblSub_ = ColorPicker.DoubleClick.Subscribe([this] { ColorPicker_DoubleClick(); });
}

frmColor::~frmColor() = default;

void frmColor::Form_Load() {
  platform::SetFixedClientSize(*this, ClientSize, ClientSize);
  setBackColor(DialogLook::Background);
  FormFrame.setFrameStyle(3);
  FormFrame.Move(0, 0, ClientSize, ClientSize);
  Scene().Add(FormFrame);
  ColorPicker.AttachTo(host_);
  ColorPicker.setToolTipText(QStringLiteral("Select color"));
  ColorPicker.Move(8, 8, 0, 0);
  ColorPicker.setPictureIndex(1);
  ColorPicker.setSizeFactorX(16);
  ColorPicker.setSizeFactorY(18);
  ColorPicker.setRGBColor(0);
  DialogLook::SetUpPushButton(cmdOK, host_, QStringLiteral("OK"), 36, 112);
  SetRuntimeTexts();
  langSub_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { SetRuntimeTexts(); });
  setTopmost(true);
}

void frmColor::SetRuntimeTexts() {
  DialogLook::ApplyText(kTextCaption, [this](const QString& t) { setCaption(t); });
  DialogLook::ApplyText(kTextOK, [this](const QString& t) { cmdOK.setCaption(t); });
  DialogLook::ApplyText(kTextPickerTip,
                        [this](const QString& t) { ColorPicker.setToolTipText(t); });
}

void frmColor::GetColor(std::int32_t& RefColor, platform::Form* owner) {
  Load();
  ColorPicker.SetTooltip(ColorPicker.ToolTipText());
  ColorPicker.setRGBColor(RefColor);
  Cancelled = true;
  tmrFocus.Start();
  platform::ShowModalDialog(*this, owner, [this] { ColorPicker.SetFocus(); });
  tmrFocus.Stop();
  if (!Cancelled) RefColor = ColorPicker.RGBColor();
}

void frmColor::HideDialog() {
  tmrFocus.Stop();
  Hide();
}

void frmColor::cmdOK_Click() {
  Cancelled = false;
  HideDialog();
}

void frmColor::Form_KeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  // Esc cancels and Enter accepts wherever the focus lies (the picker's own Enter accepts too).
  if (keyCode == platform::vbKeyEscape) {
    keyCode = 0;
    HideDialog();
  } else if (keyCode == platform::vbKeyReturn) {
    keyCode = 0;
    cmdOK_Click();
  }
}
