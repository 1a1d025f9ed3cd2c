#pragma once
// Timers of the forms runtime. A timer raises Tick every Interval milliseconds while it is
// enabled and its interval is not 0. Tests call Fire() to drive ticks by hand.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Event.h"

namespace platform {

class Timer {
 public:
  Timer();
  explicit Timer(std::int32_t intervalMs, bool enabled = true);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::int32_t Interval() const { return interval_; }
  void setInterval(std::int32_t ms);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);

  void Fire() { Tick.Raise(); }

  Event<> Tick;

 private:
  void Apply();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::int32_t interval_ = 0;
  bool enabled_ = true;
};

// A holder's reference to a shared, free-running clock (a timer with no handler of its own).
// While bound, every tick of the clock runs the holder's handler once; binding again to the
// same clock changes nothing, binding to another moves the reference.
class TimerBinding {
 public:
  explicit TimerBinding(std::function<void()> onTick) : onTick_(std::move(onTick)) {}

  void Bind(Timer& clock);
  void Release();
  bool IsBound() const { return clock_ != nullptr && subscription_.Active(); }
  const Timer* BoundTo() const { return IsBound() ? clock_ : nullptr; }

 private:
  std::function<void()> onTick_;
  Timer* clock_ = nullptr;
  Event<>::Subscription subscription_;
};

}  // namespace platform
