#pragma once
// The gradient panel: a windowed control that paints GradShapeModel's gradient over its whole
// surface and passes its mouse events on to its host.

#include "controls/GradShapeModel.h"
#include "platform/UserControl.h"

class GradShape : public platform::UserControl {
 public:
  GradShape();

  platform::PictureRef MouseIconPicture() const { return MouseIcon(); }
  void setMouseIcon(platform::PictureRef icon);
  void setMousePointer(std::int16_t pointer);
  void Refresh();
  // The persistent image.
  const platform::Image& Image() const { return Surface(); }

  std::int32_t ColorBottomRight() const { return model_.ColorBottomRight; }
  void setColorBottomRight(std::int32_t c);
  std::int32_t ColorTopLeft() const { return model_.ColorTopLeft; }
  void setColorTopLeft(std::int32_t c);
  std::int32_t Orientation() const { return model_.Orientation; }
  void setOrientation(std::int32_t v);
  std::int32_t Reduce() const { return model_.Reduce; }
  void setReduce(std::int32_t v);

  platform::Event<> DblClick;
  platform::Event<> Click;
  platform::Event<std::int16_t, std::int16_t, float, float> MouseDown;
  platform::Event<std::int16_t, std::int16_t, float, float> MouseMove;
  platform::Event<std::int16_t, std::int16_t, float, float> MouseUp;

 protected:
  void UserControl_Resize() override { Refresh(); }
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertyBag& bag) override;
  void UserControl_WriteProperties(platform::PropertyBag& bag) override;
  void UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_DblClick() override { DblClick.Raise(); }

 private:
  GradShapeModel model_;
  bool pressedInside_ = false;
};
