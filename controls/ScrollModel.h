#pragma once
// The vertical scroll bar without its windows: the layout of its two arrows, thumb and track,
// the value logic, the steps of arrow presses, track presses, keys and thumb drags, and the
// auto-repeat on a shared repeat clock. The windowed Scroll moves its three buttons where
// this says and hands it their input.
//
// The larger end of the range is at the top: with the host's Min 0 and a negative Max, Value
// runs from 0 (thumb at the top) down to Max (thumb at the bottom), the top arrow raises Value.

#include <QString>
#include <cstdint>

#include "platform/Event.h"
#include "platform/PropertyBag.h"
#include "platform/Timer.h"

class ScrollModel {
 public:
  struct Box {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Box&, const Box&) = default;
  };
  enum class Part { TopArrow, BottomArrow, Thumb };

  ScrollModel();
  ScrollModel(const ScrollModel&) = delete;
  ScrollModel& operator=(const ScrollModel&) = delete;

  // The host's free-running repeat clock; held presses repeat on its ticks.
  void setClock(platform::Timer* clock) { clock_ = clock; }

  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  std::int32_t Value() const { return value_; }
  // Clamps to the range (Min and Max in either order), lays out, and raises Change when the
  // stored value differs from the one before.
  void setValue(std::int32_t v);
  std::int32_t SmallChange() const { return smallChange_; }
  void setSmallChange(std::int32_t v);
  std::int32_t LargeChange() const { return largeChange_; }
  void setLargeChange(std::int32_t v);
  std::int32_t Max() const { return max_; }
  void setMax(std::int32_t v);
  std::int32_t Min() const { return min_; }
  void setMin(std::int32_t v);

  void InitProperties();
  void ReadProperties(const platform::PropertyBag& bag);
  void WriteProperties(platform::PropertyBag& bag) const;

  // The control's inner size in pixels.
  void Resize(std::int32_t scaleWidth, std::int32_t scaleHeight);

  // --- input ---
  void ArrowMouseDown(Part arrow);
  void ArrowMouseUp() { tmrMove_.Release(); }
  void SurfaceMouseDown(float y);
  void SurfaceMouseMove(float y) { pointerY_ = y; }
  void SurfaceMouseUp() { tmrMove_.Release(); }
  void ThumbMouseDown(float y) { grabY_ = y; }
  void ThumbMouseMove(std::int16_t button, float y);
  void KeyDown(Part part, std::int16_t keyCode);
  // One tick of the repeat clock.
  void Tick();
  bool Repeating() const { return tmrMove_.IsBound(); }

  // --- layout, as the last Resize or change left it ---
  const Box& cmdTL() const { return cmdTL_; }
  const Box& cmdBR() const { return cmdBR_; }
  const Box& cmdMove() const { return cmdMove_; }
  const Box& shapeMiddle() const { return shapeMiddle_; }
  bool ArrowsEnabled() const { return enabled_; }
  bool ThumbVisible() const { return thumbVisible_; }
  bool ThumbFits() const { return thumbFits_; }

  platform::Event<> Change;
  platform::Event<const QString&> PropertyChanged;
  // The boxes or the thumb's visibility may have changed.
  platform::Event<> LayoutChanged;

 private:
  void Layout();
  void ApplyEnabled();
  void DoStep();
  void StartRepeat(bool pageMode, std::int32_t stepSize);
  std::int32_t High() const { return min_ > max_ ? min_ : max_; }
  std::int32_t Low() const { return min_ > max_ ? max_ : min_; }

  bool enabled_ = true;
  std::int32_t value_ = 0;
  std::int32_t smallChange_ = 1;
  std::int32_t largeChange_ = 1;
  std::int32_t max_ = 100;
  std::int32_t min_ = 0;

  bool thumbFits_ = true;
  bool thumbVisible_ = true;
  std::int32_t repeatDelay_ = 0;
  std::int32_t stepSize_ = 0;
  double grabY_ = 0;
  double pointerY_ = 0;
  bool pageMode_ = false;
  platform::Timer* clock_ = nullptr;
  platform::TimerBinding tmrMove_;

  std::int32_t scaleWidth_ = 0, scaleHeight_ = 0;
  Box cmdTL_, cmdBR_, cmdMove_;
  Box shapeMiddle_{0, 4, 21, 0};
};
