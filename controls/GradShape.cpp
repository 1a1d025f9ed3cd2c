#include "controls/GradShape.h"

#include "platform/Windowless.h"

namespace {
const QString kMouseIcon = QStringLiteral("MouseIcon");
const QString kMousePointer = QStringLiteral("MousePointer");
}  // namespace

GradShape::GradShape() { Refresh(); }

void GradShape::Refresh() {
  model_.DrawGradient(Dc(), static_cast<float>(ScaleWidth()), static_cast<float>(ScaleHeight()));
  ShowSurface();
}

void GradShape::setMouseIcon(platform::PictureRef icon) {
  setMouseIconState(std::move(icon));
  PropertyChangedNotify(kMouseIcon);
}

void GradShape::setMousePointer(std::int16_t pointer) {
  setMousePointerState(pointer);
  PropertyChangedNotify(kMousePointer);
}

void GradShape::setColorBottomRight(std::int32_t c) {
  model_.ColorBottomRight = c;
  PropertyChangedNotify(QStringLiteral("ColorBottomRight"));
  Refresh();
}

void GradShape::setColorTopLeft(std::int32_t c) {
  model_.ColorTopLeft = c;
  PropertyChangedNotify(QStringLiteral("ColorTopLeft"));
  Refresh();
}

void GradShape::setOrientation(std::int32_t v) {
  model_.Orientation = v;
  PropertyChangedNotify(QStringLiteral("Orientation"));
  Refresh();
}

void GradShape::setReduce(std::int32_t v) {
  model_.Reduce = v;
  PropertyChangedNotify(QStringLiteral("Reduce"));
  Refresh();
}

void GradShape::UserControl_InitProperties() {
  model_ = GradShapeModel{};
  Refresh();
}

void GradShape::UserControl_ReadProperties(const platform::PropertyBag& bag) {
  model_.ReadProperties(bag);
  setMouseIconState(bag.ReadPicture(kMouseIcon, nullptr));
  setMousePointerState(static_cast<std::int16_t>(bag.ReadLong(kMousePointer, 0)));
  Refresh();
}

void GradShape::UserControl_WriteProperties(platform::PropertyBag& bag) {
  model_.WriteProperties(bag);
  bag.WritePicture(kMouseIcon, MouseIcon(), nullptr);
  bag.WriteLong(kMousePointer, MousePointer(), 0);
}

void GradShape::UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  if (button == platform::vbLeftButton) pressedInside_ = true;
  MouseDown.Raise(button, shift, x, y);
}

void GradShape::UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
  MouseMove.Raise(button, shift, x, y);
}

void GradShape::UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
  MouseUp.Raise(button, shift, x, y);
  // A click is a left press released over the control.
  if (button == platform::vbLeftButton && pressedInside_) {
    pressedInside_ = false;
    if (x >= 0 && y >= 0 && x < ScaleWidth() && y < ScaleHeight()) Click.Raise();
  }
}
