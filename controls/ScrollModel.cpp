#include "controls/ScrollModel.h"

#include <algorithm>
#include <cmath>

#include "core/Rounding.h"

namespace {

constexpr std::int32_t kMinThumb = 12;
constexpr std::int32_t kFirstRepeatDelay = 10;  // ticks: the first repeat comes on the 11th
constexpr std::int32_t kPageRepeatDelay = 3;    // page steps repeat on every fourth tick
constexpr std::int16_t kSpace = 32, kPageUp = 33, kPageDown = 34, kUp = 38, kDown = 40;

std::int32_t Magnitude(std::int32_t v) {
  // The absolute value of the most negative Long does not exist; it saturates.
  return v == INT32_MIN ? INT32_MAX : (v < 0 ? -v : v);
}

std::int32_t ClampToLong(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

const QString kEnabled = QStringLiteral("Enabled");
const QString kValue = QStringLiteral("Value");
const QString kSmallChange = QStringLiteral("SmallChange");
const QString kLargeChange = QStringLiteral("LargeChange");
const QString kMax = QStringLiteral("Max");
const QString kMin = QStringLiteral("Min");

}  // namespace

ScrollModel::ScrollModel() : tmrMove_([this] { Tick(); }) {}

void ScrollModel::setEnabled(bool on) {
  enabled_ = on;
  PropertyChanged.Raise(kEnabled);
  ApplyEnabled();
}

void ScrollModel::ApplyEnabled() {
  // Until the next layout, which hides a thumb that does not fit again.
  thumbVisible_ = enabled_;
  LayoutChanged.Raise();
}

void ScrollModel::setValue(std::int32_t v) {
  const std::int32_t old = value_;
  if (min_ < max_)
    v = std::clamp(v, min_, max_);
  else
    v = std::clamp(v, max_, min_);
  value_ = v;
  PropertyChanged.Raise(kValue);
  Layout();
  if (value_ != old) Change.Raise();
}

void ScrollModel::setSmallChange(std::int32_t v) {
  smallChange_ = Magnitude(v);
  PropertyChanged.Raise(kSmallChange);
}

void ScrollModel::setLargeChange(std::int32_t v) {
  largeChange_ = Magnitude(v);
  PropertyChanged.Raise(kLargeChange);
  setValue(value_);
}

void ScrollModel::setMax(std::int32_t v) {
  max_ = v;
  PropertyChanged.Raise(kMax);
  Layout();
}

void ScrollModel::setMin(std::int32_t v) {
  min_ = v;
  PropertyChanged.Raise(kMin);
  Layout();
}

void ScrollModel::Resize(std::int32_t scaleWidth, std::int32_t scaleHeight) {
  scaleWidth_ = scaleWidth;
  scaleHeight_ = scaleHeight;
  Layout();
}

void ScrollModel::Layout() {
  const double w = scaleWidth_, h = scaleHeight_;
  const double b = std::min(w, h / 2);
  cmdTL_ = Box{0, 0, scaleWidth_, vb::CLng(b)};
  cmdBR_ = Box{0, vb::CLng(h - b), scaleWidth_, vb::CLng(b)};
  // The track includes the last row of the top arrow and the first row of the bottom one.
  const double track = (cmdBR_.Top + 1.0) - (cmdTL_.Height - 1.0);
  const double range = std::fabs(static_cast<double>(max_) - min_);
  // The thumb's share of the track is a page against the range; with no range and no page
  // (a list that fits) the thumb fills the track.
  const double denominator = range + largeChange_;
  const double share = denominator > 0 ? 1 - range / denominator : 1;
  std::int32_t thumb = vb::CLng(vb::Int(track * share));
  if (thumb < kMinThumb) thumb = kMinThumb;
  // Position: 0 with the value at the top end of the range, 1 at the bottom end; 0 when the
  // range is empty.
  const double high = High(), low = Low();
  const double f = high > low ? std::clamp((high - value_) / (high - low), 0.0, 1.0) : 0.0;
  const double top = (cmdTL_.Height - 1.0) + (track - thumb) * f;
  thumbFits_ = thumb <= track;
  thumbVisible_ = thumbFits_ && enabled_;
  cmdMove_ = Box{0, vb::CLng(top), scaleWidth_, thumb};
  shapeMiddle_.Height = std::max(scaleHeight_ - 2 * shapeMiddle_.Top, 0);
  LayoutChanged.Raise();
}

void ScrollModel::DoStep() {
  if (!enabled_) return;
  if (pageMode_) {
    // Page steps stop once the thumb has reached the pointer.
    if (stepSize_ > 0 && !(pointerY_ > cmdMove_.Top + cmdMove_.Height)) return;
    if (stepSize_ <= 0 && !(pointerY_ < cmdMove_.Top)) return;
  }
  // A positive step moves the thumb down, towards the lower end of the range.
  setValue(ClampToLong(static_cast<std::int64_t>(value_) - stepSize_));
}

void ScrollModel::StartRepeat(bool pageMode, std::int32_t stepSize) {
  pageMode_ = pageMode;
  stepSize_ = stepSize;
  repeatDelay_ = kFirstRepeatDelay;
  DoStep();
  if (clock_) tmrMove_.Bind(*clock_);
}

void ScrollModel::Tick() {
  if (repeatDelay_ != 0) {
    --repeatDelay_;
    return;
  }
  if (pageMode_) repeatDelay_ = kPageRepeatDelay;
  DoStep();
}

void ScrollModel::ArrowMouseDown(Part arrow) {
  StartRepeat(false, arrow == Part::TopArrow ? -smallChange_ : smallChange_);
}

void ScrollModel::SurfaceMouseDown(float y) {
  pointerY_ = y;
  if (cmdTL_.Height < y && y < cmdMove_.Top) {
    StartRepeat(true, -largeChange_);
  } else if (cmdMove_.Top + cmdMove_.Height < y && y < cmdBR_.Top) {
    StartRepeat(true, largeChange_);
  } else {
    pageMode_ = false;
    tmrMove_.Release();
  }
}

void ScrollModel::ThumbMouseMove(std::int16_t button, float y) {
  if (button != 1) return;  // exactly the left button
  const double newTop = cmdMove_.Top + y - grabY_;
  const double travel = ((cmdBR_.Top + 1.0) - (cmdTL_.Height - 1.0)) - cmdMove_.Height;
  if (travel <= 0) return;  // the thumb fills the track: nothing to drag
  const double f = (newTop - cmdTL_.Height + 1) / travel;
  const double high = High(), low = Low();
  setValue(vb::CLng(high - f * (high - low)));
}

void ScrollModel::KeyDown(Part part, std::int16_t keyCode) {
  std::int32_t step = 0;
  switch (keyCode) {
    case kSpace:
      if (part == Part::Thumb) return;
      step = part == Part::TopArrow ? -smallChange_ : smallChange_;
      break;
    case kUp: step = -smallChange_; break;
    case kDown: step = smallChange_; break;
    case kPageUp: step = -largeChange_; break;
    case kPageDown: step = largeChange_; break;
    default: return;
  }
  pageMode_ = false;
  stepSize_ = step;
  repeatDelay_ = kFirstRepeatDelay;
  DoStep();
}

void ScrollModel::InitProperties() {
  value_ = 0;
  smallChange_ = 1;
  largeChange_ = 1;
  max_ = 100;
  min_ = 0;
  ApplyEnabled();
  Layout();
}

void ScrollModel::ReadProperties(const platform::PropertyBag& bag) {
  // Taken as stored: no clamping, no absolute value.
  enabled_ = bag.ReadBool(kEnabled, true);
  value_ = bag.ReadLong(kValue, 0);
  smallChange_ = bag.ReadLong(kSmallChange, 1);
  largeChange_ = bag.ReadLong(kLargeChange, 1);
  max_ = bag.ReadLong(kMax, 100);
  min_ = bag.ReadLong(kMin, 0);
  ApplyEnabled();
  Layout();
}

void ScrollModel::WriteProperties(platform::PropertyBag& bag) const {
  bag.WriteBool(kEnabled, enabled_, true);
  bag.WriteLong(kValue, value_, 0);
  bag.WriteLong(kSmallChange, smallChange_, 1);
  bag.WriteLong(kLargeChange, largeChange_, 1);
  bag.WriteLong(kMax, max_, 100);
  bag.WriteLong(kMin, min_, 0);
}
