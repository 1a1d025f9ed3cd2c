#pragma once
// For platform code only: the toolkit's mouse buttons and modifier keys in the program's
// terms (Button bits 1 left, 2 right, 4 middle; Shift bits 1 Shift, 2 Ctrl, 4 Alt).

#include <QKeyEvent>
#include <Qt>
#include <cstdint>

namespace platform {

inline std::int16_t ButtonBits(Qt::MouseButtons buttons) {
  std::int16_t bits = 0;
  if (buttons & Qt::LeftButton) bits |= 1;
  if (buttons & Qt::RightButton) bits |= 2;
  if (buttons & Qt::MiddleButton) bits |= 4;
  return bits;
}

inline std::int16_t ShiftBits(Qt::KeyboardModifiers modifiers) {
  std::int16_t bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= 1;
  if (modifiers & Qt::ControlModifier) bits |= 2;
  if (modifiers & Qt::AltModifier) bits |= 4;
  return bits;
}

// The window system's own keys: Alt+Space opens a window's system menu, Alt+F4 closes the
// window. They belong to the window, whichever of its controls has the focus, and never reach
// the program's key handlers.
enum class SystemKey { None, Menu, Close };
inline SystemKey SystemKeyOf(const QKeyEvent& key) {
  if (key.modifiers() != Qt::AltModifier) return SystemKey::None;
  if (key.key() == Qt::Key_Space) return SystemKey::Menu;
  if (key.key() == Qt::Key_F4) return SystemKey::Close;
  return SystemKey::None;
}

}  // namespace platform
