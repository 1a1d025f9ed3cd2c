#pragma once
// The vertical scroll bar as a windowed control: three buttons (the arrows cmdTL and cmdBR and
// the thumb cmdMove) over a filled track, placed and driven by ScrollModel. Held presses
// repeat on the host's repeat clock, which the host hands over with setRepeatClock.

#include "controls/OrvaneButtonXP.h"
#include "controls/ScrollModel.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"

class Scroll : public platform::UserControl {
 public:
  Scroll();

  void setRepeatClock(platform::Timer* clock) { model_.setClock(clock); }

  bool Enabled() const { return model_.Enabled(); }
  void setEnabled(bool on) { model_.setEnabled(on); }
  std::int32_t Value() const { return model_.Value(); }
  void setValue(std::int32_t v) { model_.setValue(v); }
  std::int32_t SmallChange() const { return model_.SmallChange(); }
  void setSmallChange(std::int32_t v) { model_.setSmallChange(v); }
  std::int32_t LargeChange() const { return model_.LargeChange(); }
  void setLargeChange(std::int32_t v) { model_.setLargeChange(v); }
  std::int32_t Max() const { return model_.Max(); }
  void setMax(std::int32_t v) { model_.setMax(v); }
  std::int32_t Min() const { return model_.Min(); }
  void setMin(std::int32_t v) { model_.setMin(v); }

  const ScrollModel& Model() const { return model_; }
  platform::Event<> Change;

  // Holds the bar's layout for a scope: a burst of changes (size, range, page and value, as
  // fitting the list to its panels makes) places and draws the buttons once, when the
  // outermost hold ends, instead of once for each change. Holds nest.
  class [[nodiscard]] LayoutHold {
   public:
    explicit LayoutHold(Scroll& bar) : bar_(bar) { ++bar_.layoutHolds_; }
    ~LayoutHold() {
      if (--bar_.layoutHolds_ == 0 && bar_.layoutPending_) bar_.ApplyLayout();
    }
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

   private:
    Scroll& bar_;
  };

  OrvaneButtonXP cmdTL;
  OrvaneButtonXP cmdBR;
  OrvaneButtonXP cmdMove;

  static constexpr std::uint32_t kBackColor = 0x606060;     // (96, 96, 96)
  static constexpr std::uint32_t kTrackFill = 0x808080;     // (128, 128, 128)
  static constexpr std::uint32_t kTrackBorder = 0x303030;   // (48, 48, 48)
  // The back colour of a disabled arrow: its face (24 lighter) is the system scheme's
  // scroll-bar colour (200, 200, 200).
  static constexpr std::uint32_t kDisabledArrowBack = 0xB0B0B0;

 protected:
  void UserControl_Resize() override;
  void UserControl_InitProperties() override { model_.InitProperties(); }
  void UserControl_ReadProperties(const platform::PropertyBag& bag) override { model_.ReadProperties(bag); }
  void UserControl_WriteProperties(platform::PropertyBag& bag) override { model_.WriteProperties(bag); }
  void UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;

 private:
  void SetRuntimeTexts();
  void SetTooltips();
  void ApplyLayout();
  void ApplyArrowLook(bool enabled);
  void DesignButton(OrvaneButtonXP& b, const QString& caption, bool arrow);

  ScrollModel model_;
  std::int32_t layoutHolds_ = 0;
  bool layoutPending_ = false;
  platform::Event<>::Subscription change_, layout_, language_;
  platform::Event<const QString&>::Subscription propertyChanged_;
  std::vector<platform::Event<std::int16_t&, std::int16_t&, float&, float&>::Subscription> mouse_;
  std::vector<platform::Event<std::int16_t&, std::int16_t&>::Subscription> keys_;
};
