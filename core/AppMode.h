#pragma once
// The application's mode. The numbers are those the program stores and counts with (the
// main window's system-menu commands are 1010 + the mode).

#include <cstdint>
#include <optional>

enum class AppMode : std::int32_t { Edit = 0, Template = 1, Pause = 2 };

inline constexpr AppMode kAppModes[] = {AppMode::Edit, AppMode::Template, AppMode::Pause};

constexpr std::int32_t ToNumber(AppMode mode) { return static_cast<std::int32_t>(mode); }

// The mode of a stored number; nothing for a number that names no mode.
constexpr std::optional<AppMode> AppModeFromNumber(std::int32_t number) {
  if (number < ToNumber(AppMode::Edit) || number > ToNumber(AppMode::Pause)) return std::nullopt;
  return static_cast<AppMode>(number);
}
