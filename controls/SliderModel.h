#pragma once
// The horizontal slider without its window: its constituent labels, thumb, track and focus
// frame as a small windowless scene, its layout, value logic, keys, mouse and focus look.
// The windowed ctlSlider hands it its size, input and focus, and paints it into its image.
//
// Value is a Single between the whole numbers Min and Max; Step is the keyboard step and also
// sets how many decimals the caption shows. Change is raised for the user's actions only,
// never when the host assigns Value.

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/DeviceContext.h"
#include "platform/Event.h"
#include "platform/PropertyBag.h"
#include "platform/Windowless.h"

class SliderModel {
 public:
  SliderModel();
  SliderModel(const SliderModel&) = delete;
  SliderModel& operator=(const SliderModel&) = delete;

  std::int32_t Min() const { return min_; }
  void setMin(std::int32_t v);
  std::int32_t Max() const { return max_; }
  void setMax(std::int32_t v);
  float Value() const { return value_; }
  // Clamps, moves the thumb and renews the caption; raises no Change.
  void setValue(float v);
  float Step() const { return step_; }
  void setStep(float v) { step_ = v; }
  QString Caption() const { return caption_; }
  void setCaption(const QString& v);
  QString MinText() const { return lblMin_.Caption(); }
  void setMinText(const QString& v);
  QString MaxText() const { return lblMax_.Caption(); }
  void setMaxText(const QString& v);
  // The same tooltip on the control and every part of it.
  void SetTooltip(const QString& tipText);
  QString ToolTipText() const { return toolTip_; }

  void InitProperties();
  void ReadProperties(const platform::PropertyBag& bag);
  void WriteProperties(platform::PropertyBag& bag) const;

  // The control's inner size in pixels; lays the parts out again.
  void Resize(float scaleWidth, float scaleHeight);
  void KeyDown(std::int16_t keyCode, std::int16_t shift);
  void GotFocus();
  void LostFocus();
  // Mouse on the control's surface, in its pixels; the scene routes it to the thumb or track.
  void MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  void MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  void MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  // The whole control: background and parts.
  void Paint(platform::DeviceContext& dc);

  platform::Event<> Change;
  // A property's name after its value changed (the host's bag is then out of date).
  platform::Event<const QString&> PropertyChanged;
  // Raised when the look changed and the control should be painted again.
  platform::Event<> Invalidated;

  static constexpr std::uint32_t kBackColor = 0x606060;  // (96, 96, 96)

  const platform::Label& lblCaption() const { return lblCaption_; }
  const platform::Label& lblMin() const { return lblMin_; }
  const platform::Label& lblMax() const { return lblMax_; }
  const platform::ImageBox& imgSlide() const { return imgSlide_; }
  const platform::ImageBox& imgBack() const { return imgBack_; }
  const platform::Shape& shpLine() const { return shpLine_; }
  const platform::Shape& shpFocus() const { return shpFocus_; }

 private:
  // A picture that hands its mouse events to the slider.
  class Part : public platform::ImageBox {
   public:
    using Handler = std::function<void(int phase, std::int16_t, float)>;
    explicit Part(Handler h) : handler_(std::move(h)) {}
    void MouseDown(std::int16_t b, std::int16_t, float x, float) override { handler_(0, b, x); }
    void MouseMove(std::int16_t b, std::int16_t, float x, float) override { handler_(1, b, x); }
    void MouseUp(std::int16_t, std::int16_t, float, float) override {}

   protected:
    void Paint(platform::DeviceContext& dc) override;

   private:
    Handler handler_;
  };

  void Layout();
  void PositionThumb();
  void ShowCaption();
  void ValueFromThumb();
  void MoveThumbTo(float newLeft);
  void CheckValue();
  void AutoSize(platform::Label& label);
  void OnThumb(int phase, std::int16_t button, float x);
  void OnTrack(int phase, std::int16_t button, float x);

  std::int32_t min_ = 0;
  std::int32_t max_ = 100;
  float value_ = 20;
  float step_ = 1;
  QString caption_ = QStringLiteral("Caption");
  float grabOffset_ = 0;
  QString toolTip_;
  float scaleWidth_ = 0;
  float scaleHeight_ = 0;

  platform::WindowlessContainer scene_;
  platform::Shape shpFocus_;
  platform::Shape shpLine_;
  platform::Label lblCaption_;
  platform::Label lblMin_;
  platform::Label lblMax_;
  Part imgBack_;
  Part imgSlide_;
  platform::Event<>::Subscription sceneChanged_;
};
