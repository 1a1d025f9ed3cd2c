#pragma once
// The screen-wide mouse pointer of the forms runtime (its Screen.MousePointer): while it is not
// the default, every window of the program shows it, as during a long load.

#include <cstdint>

namespace platform {

inline constexpr std::int32_t vbDefault = 0;
inline constexpr std::int32_t vbArrow = 1;
inline constexpr std::int32_t vbHourglass = 11;
// A control's own pointer; the program's is a hand over links.
inline constexpr std::int32_t vbCustom = 99;

std::int32_t ScreenMousePointer();
void SetScreenMousePointer(std::int32_t pointer);

}  // namespace platform
