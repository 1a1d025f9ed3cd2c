#pragma once
// Key-down events of a form's window before any of its child windows sees them.

#include <cstdint>
#include <memory>

#include "platform/Event.h"

namespace platform {

class Form;

// Key-down events of a form's window before any of its child windows sees them (the form's
// key preview): virtual-key codes, shift bits 1 Shift, 2 Ctrl, 4 Alt. A handler
// that sets the key code to 0 keeps the key from everything else. Every key pressed in the
// window is seen once, whichever of its controls has the focus: the dialogs take Esc and
// Enter this way wherever the focus lies.
class KeyPreview {
 public:
  explicit KeyPreview(Form& form);
  ~KeyPreview();
  KeyPreview(const KeyPreview&) = delete;
  KeyPreview& operator=(const KeyPreview&) = delete;

  Event<std::int16_t&, std::int16_t> KeyDown;
  // What the window delivers, and what tests deliver; returns the key code afterwards.
  std::int16_t DispatchKeyDown(std::int16_t keyCode, std::int16_t shift);

  // Whether a preview watches the form's keys: its window then leaves a key that reaches it
  // to the preview, which has delivered it already, rather than to Form_KeyDown once more.
  static bool Watches(const Form& form);

  struct Impl;  // the platform's side of a preview, known to its application-wide filter

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
