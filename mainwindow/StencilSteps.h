#pragma once
// The step buttons of the stencil panel as plain functions of the stencil's rectangle and
// angle, and the auto-repeat of a held step button on the main window's shared fast clock.

#include <cstdint>
#include <functional>

#include "core/modAPI_geometry.h"
#include "platform/Timer.h"

namespace StencilSteps {

// The step buttons' indices: move, edges, width and height about the centre, size keeping
// the ratio.
enum class Step : std::int32_t {
  MoveLeft = 0, MoveRight, MoveUp, MoveDown,
  LeftEdgeLeft, LeftEdgeRight, RightEdgeLeft, RightEdgeRight,
  TopEdgeUp, TopEdgeDown, BottomEdgeUp, BottomEdgeDown,
  Narrower, Wider, Lower, Taller,
  Smaller, Larger,
};
inline constexpr std::int32_t StepCount = 18;
// A step never makes a span (Right - Left or Bottom - Top) smaller than this.
inline constexpr double MinSpan = 22;

// The rectangle after one step. Shift is the modifier bit set (1 Shift, 2 Ctrl, 4 Alt): any
// modifier steps by the background grid and snaps to it. Edge steps keep the opposite edge
// in place on the screen for a stencil turned by `angle`. A step that would go below the
// minimum span leaves the rectangle as it is.
modAPI::DoubleRect MoveStep(const modAPI::DoubleRect& rect, double angle, std::int32_t index,
                            std::int16_t shift);

// The turning step of a rotate button for the modifiers held: 2 with Ctrl, else 3 with Shift,
// else 1 with Alt, else 0 (the tool's AngleStep codes).
std::int32_t RotateMode(std::int16_t shift);

// The angle the set-angle button gives for the modifiers held: Ctrl a quarter turn, else
// Shift three quarters, else Alt a half turn, else 0.
double ZeroAngleFor(std::int16_t shift);

}  // namespace StencilSteps

// A held step button: the press steps once at once, the first repeat comes on the 11th tick of
// the fast clock, later ones every tick or, with the modifiers that slow it, every few ticks.
class StepRepeat {
 public:
  // `step` performs one step; `pause` gives the ticks to skip between repeats for the present
  // modifiers.
  StepRepeat(std::function<void()> step, std::function<std::int32_t()> pause);
  void setClock(platform::Timer* clock) { clock_ = clock; }
  // One step at once, then repeats while the clock ticks.
  void Press();
  void Release() { binding_.Release(); }
  bool Held() const { return binding_.IsBound(); }

  static constexpr std::int32_t FirstDelay = 10;

 private:
  void Tick();
  std::function<void()> step_;
  std::function<std::int32_t()> pause_;
  platform::Timer* clock_ = nullptr;
  std::int32_t delay_ = 0;
  platform::TimerBinding binding_;
};
