#include "worksheet/WorksheetStyle.h"

#include <algorithm>

#include "platform/WinTypes.h"

std::uint8_t AlphaByte(std::int32_t value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

WorksheetWindowStyle WindowStyleFor(bool clickable, std::int32_t alpha, std::int32_t clickAlpha,
                                    std::uint32_t backColor) {
  using namespace platform;
  if (clickable) {
    // The key is ignored under LWA_ALPHA alone; all ones marks it unused.
    return WorksheetWindowStyle{WS_EX_LAYERED, 0xFFFFFFFFu, AlphaByte(clickAlpha), LWA_ALPHA};
  }
  return WorksheetWindowStyle{WS_EX_LAYERED | WS_EX_TRANSPARENT, backColor, AlphaByte(alpha),
                              LWA_COLORKEY | LWA_ALPHA};
}

Shortcut ShortcutFor(std::int16_t keyCode, std::int16_t shift, bool clickable) {
  if (!clickable) return {};
  const bool shiftAlone = shift == 1;
  switch (keyCode) {
    case kKeyContextMenu: return {ShortcutAction::ContextMenu, AppMode::Edit, false, true};
    case kKeyF1: return {ShortcutAction::Help, AppMode::Edit, false, true};
    case kKeyF12: return {ShortcutAction::Options, AppMode::Edit, false, true};
    case kKeyF2: return {ShortcutAction::SetMode, AppMode::Edit, false, false};
    case kKeyF3: return {ShortcutAction::SetMode, AppMode::Pause, shiftAlone, false};
    case kKeyF4: return {ShortcutAction::SetMode, AppMode::Template, shiftAlone, false};
    default: return {};
  }
}
