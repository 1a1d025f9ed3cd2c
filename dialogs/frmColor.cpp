#include "dialogs/frmColor.h"

namespace {
constexpr std::int32_t kTextCaption = 42;   // "Select Color"
constexpr std::int32_t kTextPickerTip = 6;  // "Select color"
}  // namespace

frmColor::frmColor() : SingleForm(QStringLiteral("Select Color"), kTextCaption) {
  dblSub_ = ColorPicker.DoubleClick.Subscribe([this] { ColorPicker_DoubleClick(); });
}

frmColor::~frmColor() = default;

void frmColor::LoadPicker(platform::ControlHost& host) {
  ColorPicker.AttachTo(host);
  ColorPicker.setToolTipText(QStringLiteral("Select color"));
  ColorPicker.Move(8, 8, 0, 0);
  ColorPicker.setPictureIndex(1);
  ColorPicker.setSizeFactorX(16);
  ColorPicker.setSizeFactorY(18);
  ColorPicker.setRGBColor(0);
}

void frmColor::SetRuntimeTexts() {
  PickerDialog::SetRuntimeTexts();
  DialogLook::ApplyText(kTextPickerTip,
                        [this](const QString& t) { ColorPicker.setToolTipText(t); });
}

void frmColor::GetColor(std::int32_t& RefColor, platform::Form* owner) {
  Load();
  ColorPicker.SetTooltip(ColorPicker.ToolTipText());
  ColorPicker.setRGBColor(RefColor);
  if (RunModal(owner)) RefColor = ColorPicker.RGBColor();
}
