#include "platform/Timer.h"

#include <QTimer>

namespace platform {

struct Timer::Impl {
  QTimer timer;
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {
  impl_->timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, [this] { Tick.Raise(); });
}

Timer::Timer(std::int32_t intervalMs, bool enabled) : Timer() {
  interval_ = intervalMs;
  enabled_ = enabled;
  Apply();
}

Timer::~Timer() = default;

void Timer::setInterval(std::int32_t ms) {
  interval_ = ms < 0 ? 0 : ms;
  Apply();
}

void Timer::setEnabled(bool on) {
  enabled_ = on;
  Apply();
}

void Timer::Apply() {
  // The count restarts whenever Interval or Enabled is assigned: switching a timer off and on
  // again puts its next tick a whole interval away (the deferred refreshes rely on it).
  impl_->timer.stop();
  if (enabled_ && interval_ > 0) impl_->timer.start(interval_);
}

void TimerBinding::Bind(Timer& clock) {
  if (clock_ == &clock && subscription_.Active()) return;
  clock_ = &clock;
  subscription_ = clock.Tick.Subscribe([this] { onTick_(); });
}

void TimerBinding::Release() {
  subscription_.Reset();
  clock_ = nullptr;
}

}  // namespace platform
