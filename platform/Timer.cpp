#include "platform/Timer.h"

#include <QTimer>

namespace platform {

struct Timer::Impl {
  QTimer timer;
  bool skipping = false;  // the running interval is a skip's; the tick restores the period
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {
  impl_->timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, [this] {
    if (impl_->skipping) {
      impl_->skipping = false;
      impl_->timer.start(interval_);
    }
    Tick.Raise();
  });
}

void Timer::SkipTicks(std::int32_t ticks) {
  if (ticks <= 0 || !impl_->timer.isActive()) return;
  impl_->timer.start(interval_ * (ticks + 1));
  impl_->skipping = true;
}

std::int32_t Timer::NextTickInMs() const { return impl_->timer.remainingTime(); }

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

void Timer::setRunsWhileHeld(bool on) {
  runsWhileHeld_ = on;
  Apply();
}

bool Timer::Running() const { return impl_->timer.isActive(); }

void Timer::Apply() {
  // The runtime restarts the count whenever Interval or Enabled is assigned.
  impl_->timer.stop();
  impl_->skipping = false;
  if (enabled_ && interval_ > 0 && (!runsWhileHeld_ || holders_ > 0)) impl_->timer.start(interval_);
}

void Timer::HoldersChanged(int delta) {
  holders_ += delta;
  // The first holder starts the clock and the last one stops it; holders in between keep
  // the running count.
  if (runsWhileHeld_ && (holders_ == 0 || (delta > 0 && holders_ == 1))) Apply();
}

void TimerBinding::Bind(Timer& clock) {
  if (clock_ == &clock && subscription_.Active()) return;
  Release();
  clock_ = &clock;
  subscription_ = clock.Tick.Subscribe([this] { onTick_(); });
  clock.HoldersChanged(+1);
}

void TimerBinding::Release() {
  // A clock already destroyed has taken its subscriptions with it and is not told.
  const bool held = subscription_.Active();
  subscription_.Reset();
  if (held && clock_) clock_->HoldersChanged(-1);
  clock_ = nullptr;
}

}  // namespace platform
