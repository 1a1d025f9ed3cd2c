#pragma once
// The worksheet's two window behaviours and its shortcut keys, as plain tables that the form
// applies and the tests read.

#include <cstdint>

#include "core/AppMode.h"

// What the window system is told for one mode: the extended style (exactly these bits) and
// the layered attributes.
struct WorksheetWindowStyle {
  std::int32_t exStyle = 0;
  std::uint32_t colorKey = 0;
  std::uint8_t alpha = 255;
  std::uint32_t flags = 0;
  friend bool operator==(const WorksheetWindowStyle&, const WorksheetWindowStyle&) = default;
};

// Clickable (Edit mode): layered with one uniform opacity, taking the mouse. Otherwise:
// layered and click-through, the background colour keyed out and the rest at alpha. The
// opacities are clamped to a byte; the colour key is taken as it is now.
WorksheetWindowStyle WindowStyleFor(bool clickable, std::int32_t alpha, std::int32_t clickAlpha,
                                    std::uint32_t backColor);

// An opacity as the byte the window system takes: values outside 0 to 255 are held at the
// nearer end instead of wrapping.
std::uint8_t AlphaByte(std::int32_t value);

enum class ShortcutAction { None, ContextMenu, Help, Options, SetMode };

struct Shortcut {
  ShortcutAction action = ShortcutAction::None;
  AppMode mode = AppMode::Edit;  // SetMode only
  bool minimize = false;         // SetMode only: minimise the main window as well
  // The key is used up here and never reaches the tool that has the focus.
  bool swallow = false;
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

inline constexpr std::int16_t kKeyContextMenu = 93;  // the context-menu key
inline constexpr std::int16_t kKeyF1 = 112;
inline constexpr std::int16_t kKeyF2 = 113;
inline constexpr std::int16_t kKeyF3 = 114;
inline constexpr std::int16_t kKeyF4 = 115;
inline constexpr std::int16_t kKeyF12 = 123;

// The worksheet's shortcut for a key: nothing unless the worksheet is clickable. Shift alone
// (Shift = 1) with F3 or F4 also minimises the main window; F2 never does.
Shortcut ShortcutFor(std::int16_t keyCode, std::int16_t shift, bool clickable);
