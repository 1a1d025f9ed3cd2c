#pragma once
// The horizontal slider as a windowed control: SliderModel does the work, this class gives it
// a window, its input and focus, and paints it into the persistent image.

#include "controls/SliderModel.h"
#include "platform/UserControl.h"

class ctlSlider : public platform::UserControl {
 public:
  ctlSlider();

  std::int32_t Min() const { return model_.Min(); }
  void setMin(std::int32_t v) { Held([&] { model_.setMin(v); }); }
  std::int32_t Max() const { return model_.Max(); }
  void setMax(std::int32_t v) { Held([&] { model_.setMax(v); }); }
  float Value() const { return model_.Value(); }
  void setValue(float v) { Held([&] { model_.setValue(v); }); }
  float Step() const { return model_.Step(); }
  void setStep(float v) { Held([&] { model_.setStep(v); }); }
  QString Caption() const { return model_.Caption(); }
  void setCaption(const QString& v) { Held([&] { model_.setCaption(v); }); }
  QString MinText() const { return model_.MinText(); }
  void setMinText(const QString& v) { Held([&] { model_.setMinText(v); }); }
  QString MaxText() const { return model_.MaxText(); }
  void setMaxText(const QString& v) { Held([&] { model_.setMaxText(v); }); }
  void SetTooltip(const QString& tipText);

  const SliderModel& Model() const { return model_; }
  // Raised for the user's changes of Value only.
  platform::Event<> Change;

 protected:
  void UserControl_Resize() override;
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertyBag& bag) override;
  void UserControl_WriteProperties(platform::PropertyBag& bag) override;
  void UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_KeyDown(std::int16_t keyCode, std::int16_t shift) override;
  void UserControl_EnterFocus() override;
  void UserControl_ExitFocus() override;

 private:
  // A change moves several of the slider's parts, each asking for a redraw: the slider is
  // drawn once, when the change is done.
  template <typename F>
  void Held(F&& change) {
    ++redrawHolds_;
    change();
    if (--redrawHolds_ == 0 && redrawPending_) Redraw();
  }
  void Redraw();
  std::int32_t redrawHolds_ = 0;
  bool redrawPending_ = false;
  SliderModel model_;
  platform::Event<>::Subscription changed_;
  platform::Event<const QString&>::Subscription propertyChanged_;
  platform::Event<>::Subscription invalidated_;
};
