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

  // A shared clock that nobody holds has nothing to do: with this set, the timer ticks only
  // while enabled and some TimerBinding holds it.
  void setRunsWhileHeld(bool on);
  bool Running() const;
  // Leaves out the next `ticks` ticks of a running timer, whose handler knows it has nothing
  // to do in them: the program is not woken for them. The period stays: the tick after them
  // comes (ticks + 1) intervals from now.
  void SkipTicks(std::int32_t ticks);
  // Milliseconds to the next tick of a running timer (-1 when it is not running).
  std::int32_t NextTickInMs() const;

  Event<> Tick;

 private:
  friend class TimerBinding;
  void Apply();
  void HoldersChanged(int delta);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::int32_t interval_ = 0;
  bool enabled_ = true;
  bool runsWhileHeld_ = false;
  int holders_ = 0;
};

// A holder's reference to a shared, free-running clock (a timer with no handler of its own).
// While bound, every tick of the clock runs the holder's handler once; binding again to the
// same clock changes nothing, binding to another moves the reference.
class TimerBinding {
 public:
  explicit TimerBinding(std::function<void()> onTick) : onTick_(std::move(onTick)) {}

  ~TimerBinding() { Release(); }
  TimerBinding(const TimerBinding&) = delete;
  TimerBinding& operator=(const TimerBinding&) = delete;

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
