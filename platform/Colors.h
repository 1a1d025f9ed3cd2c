#pragma once
// Colours are 32-bit &HBBGGRR values (red in the low byte). A value with the high bit set
// names a system colour, 0x80000000 | index, resolved through the system-colour table.

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t SystemColorFlag = 0x80000000u;

inline constexpr std::int32_t COLOR_BTNFACE = 15;
inline constexpr std::int32_t COLOR_BTNSHADOW = 16;
inline constexpr std::int32_t COLOR_GRAYTEXT = 17;
inline constexpr std::int32_t COLOR_BTNTEXT = 18;
inline constexpr std::int32_t COLOR_BTNHIGHLIGHT = 20;
inline constexpr std::int32_t COLOR_3DDKSHADOW = 21;
inline constexpr std::int32_t COLOR_3DLIGHT = 22;

// The &HBBGGRR value of system colour `index` (0 to 30); black for an unknown index.
std::uint32_t GetSysColor(std::int32_t index);

// A colour ready for drawing: system colours resolved, the high byte cleared.
std::uint32_t ResolveColor(std::uint32_t colour);

}  // namespace platform
