#pragma once
// The two contracts every tool on the worksheet (stencil and measurement tool) fulfils, so
// that the worksheet and the main window's panels treat them alike:
//   - ToolControl, the calls into a tool without knowing its kind;
//   - ToolEvents, the five events a tool raises to its host (the worksheet takes the mouse
//     events, the tool's panel the change, mouse-up and key events).
// All positions are worksheet pixels: a tool's own coordinates plus its scale origin. Each
// event adds the origin to the position the tool received, GlobalMouseMove subtracts it again.

#include <cstdint>

#include "platform/Event.h"

// Button: 1 left, 2 right, 4 middle. Shift: bit 1 Shift key, bit 2 Ctrl key, bit 4 Alt key.
// Source identifies the object in which a mouse movement happened (a tool, or the worksheet
// form over its background or outside it); it is only ever compared, never used.
using ToolEventSource = const void*;

class ToolControl {
 public:
  virtual ~ToolControl();

  // A mouse movement anywhere on or around the worksheet: the tool updates the hover feedback
  // of its grips. Raises no event.
  virtual void GlobalMouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y,
                               ToolEventSource Source) = 0;
  // Whether this is the selected tool. Setting a different value recolours the grips and
  // raises Change; setting the same value does nothing.
  virtual bool Selected() const = 0;
  virtual void setSelected(bool NewValue) = 0;
  // Whether the worksheet is in Edit mode: grips show only then. Raises Change every time it
  // is set, changed or not.
  virtual bool EditMode() const = 0;
  virtual void setEditMode(bool NewValue) = 0;
  // Clears the has-focus flag and recolours the grips, as when the keyboard focus leaves.
  virtual void LoseFocus() = 0;

 protected:
  ToolControl() = default;
  ToolControl(const ToolControl&) = default;
  ToolControl& operator=(const ToolControl&) = default;
};

// The events a tool raises, in their fixed order. A tool derives from this, so that its host
// subscribes with tool.Change.Subscribe(...). KeyDownFiltered passes the key by reference, as
// the tool's key handler received it.
struct ToolEvents {
  platform::Event<std::int16_t, std::int16_t, float, float, ToolEventSource> MouseMove;
  platform::Event<std::int16_t, std::int16_t, float, float> MouseDown;
  platform::Event<std::int16_t, std::int16_t, float, float> MouseUp;
  platform::Event<> Change;
  platform::Event<std::int16_t&, std::int16_t&> KeyDownFiltered;
};

// The object's ToolControl interface, or null when it does not implement one (timers, shapes,
// labels and the like are passed over silently).
template <typename Object>
ToolControl* AsToolControl(Object* object) {
  return dynamic_cast<ToolControl*>(object);
}

// Calls fn(ToolControl&) for every element of a control collection that implements the
// interface, in collection order; the others are skipped without a message.
template <typename Controls, typename Fn>
void ForEachToolControl(const Controls& controls, Fn&& fn) {
  for (const auto& control : controls) {
    if (ToolControl* tool = control ? AsToolControl(&*control) : nullptr) fn(*tool);
  }
}
