#pragma once
// The hover effect of small buttons: the one under the pointer grows by 4 pixels on every
// side, the others shrink back; and the font-size change of all controls of a window.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Input.h"
#include "platform/WinTypes.h"

namespace platform {
class Label;
}

namespace modAPI {

// What the hover effect uses of a button; the program's owner-drawn button implements it.
class HoverButton {
 public:
  virtual ~HoverButton() = default;
  virtual bool Visible() const = 0;
  virtual bool Enabled() const = 0;
  virtual platform::WindowHandle hWnd() const = 0;
  // The button's window on the screen (right and bottom exclusive).
  virtual platform::RECT ScreenRect() const = 0;
  virtual float Left() const = 0;
  virtual float Top() const = 0;
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual void Move(float left, float top, float width, float height) = 0;
  virtual void ZOrder(std::int32_t position) = 0;
  virtual void setUseCornerStyle(bool on) = 0;
};

// A control whose font size can be set: its FontSize property and its font object's Size,
// each answering False when the control does not have it.
class FontSizable {
 public:
  virtual ~FontSizable() = default;
  virtual bool SetFontSizeProperty(std::int32_t size) = 0;
  virtual bool SetFontObjectSize(std::int32_t size) = 0;
};

// Buttons narrower than this (screen pixels) take part; up to the normal width they are at
// rest, above it they are enlarged.
inline constexpr std::int32_t HoverSmallButtonLimit = 30;
inline constexpr std::int32_t HoverNormalWidth = 21;
inline constexpr double HoverReach = 25.0;
inline constexpr std::int32_t HoverGrowth = 4;

// The buttons of a window in collection order.
void EnlargeButtons(std::span<HoverButton* const> buttons, bool reset);

// Whether a pointer at `p` can make a button inside `area` (screen pixels) grow: it lies
// within reach of the area, growth included. Farther off a hover pass has nothing to do.
bool PointerInReach(const platform::RECT& area, platform::POINTAPI p);

// The fastest a hand moves the pointer, in pixels per millisecond (a flick across a wide
// screen in a third of a second).
inline constexpr double PointerFastest = 6.0;
// How many more ticks of `tickMs` a pointer at `p` can be left unasked before it might be
// within reach of `area` (0 when it is, or may be by the next tick); at most 3, so that the
// pointer is asked at least every fourth tick.
std::int32_t TicksBeforeReach(const platform::RECT& area, platform::POINTAPI p, std::int32_t tickMs);

// Any collection of control pointers: those that are buttons take part, in collection order.
template <typename Range>
void EnlargeButtonUnderCursor(const Range& controls, bool reset) {
  std::vector<HoverButton*> buttons;
  for (auto* control : controls)
    if (auto* b = dynamic_cast<HoverButton*>(control)) buttons.push_back(b);
  EnlargeButtons(buttons, reset);
}

void SetFontSize(FontSizable& control, std::int32_t size);
void SetFontSize(platform::Label& label, std::int32_t size);

// Every control that has a font gets the size; the others are passed over silently.
template <typename Range>
void SetControlsFontSize(const Range& controls, std::int32_t size) {
  for (auto* control : controls) {
    if (auto* c = dynamic_cast<FontSizable*>(control)) SetFontSize(*c, size);
    else if (auto* l = dynamic_cast<platform::Label*>(control)) SetFontSize(*l, size);
  }
}

}  // namespace modAPI
