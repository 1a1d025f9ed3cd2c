#include "controls/ctlSlider.h"

ctlSlider::ctlSlider()
    : changed_(model_.Change.Subscribe([this] { Change.Raise(); })),
      propertyChanged_(model_.PropertyChanged.Subscribe(
          [this](const QString& name) { PropertyChangedNotify(name); })),
      invalidated_(model_.Invalidated.Subscribe([this] { Redraw(); })) {
  setSurfaceBackColor(SliderModel::kBackColor);
  Redraw();
}

void ctlSlider::SetTooltip(const QString& tipText) {
  setToolTipText(tipText);
  Held([&] { model_.SetTooltip(tipText); });
}

void ctlSlider::Redraw() {
  if (redrawHolds_ > 0) {
    redrawPending_ = true;
    return;
  }
  redrawPending_ = false;
  model_.Paint(Dc());
  ShowSurface();
}

void ctlSlider::UserControl_Resize() {
  Held([&] {
    model_.Resize(static_cast<float>(ScaleWidth()), static_cast<float>(ScaleHeight()));
    Redraw();
  });
}

void ctlSlider::UserControl_InitProperties() {
  Held([&] { model_.InitProperties(); });
}

void ctlSlider::UserControl_ReadProperties(const platform::PropertyBag& bag) {
  Held([&] { model_.ReadProperties(bag); });
}

void ctlSlider::UserControl_WriteProperties(platform::PropertyBag& bag) {
  model_.WriteProperties(bag);
}

void ctlSlider::UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  Held([&] { model_.MouseDown(button, shift, x, y); });
}

void ctlSlider::UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
  Held([&] { model_.MouseMove(button, shift, x, y); });
}

void ctlSlider::UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
  Held([&] { model_.MouseUp(button, shift, x, y); });
}

void ctlSlider::UserControl_KeyDown(std::int16_t keyCode, std::int16_t shift) {
  Held([&] { model_.KeyDown(keyCode, shift); });
}

void ctlSlider::UserControl_EnterFocus() {
  Held([&] { model_.GotFocus(); });
}

void ctlSlider::UserControl_ExitFocus() {
  Held([&] { model_.LostFocus(); });
}
