#pragma once
// Colours and screen metrics: default tool colours, luminance, colour blends, colour
// channels and the virtual screen (all monitors).

#include <array>
#include <cstdint>

namespace modAPI {

struct ColorChannels {
  std::int32_t Red = 0;
  std::int32_t Green = 0;
  std::int32_t Blue = 0;
  friend bool operator==(const ColorChannels&, const ColorChannels&) = default;
};

// One counter per tool kind (0 stencil, 1 measurement tool, 2 unused).
inline std::array<std::int32_t, 3> ToolColorCounter{0, 0, 0};

// Screen pixels; right and bottom exclusive; 0 until InitVirtualScreen runs.
inline std::int32_t VirtualScreenLeft = 0;
inline std::int32_t VirtualScreenTop = 0;
inline std::int32_t VirtualScreenRight = 0;
inline std::int32_t VirtualScreenBottom = 0;

constexpr std::int32_t RGB(std::int32_t r, std::int32_t g, std::int32_t b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// The next default colour of a tool kind; with reset the kind starts again and 0 is returned.
// A kind outside 0 to 2 gives 0 and counts nothing.
std::int32_t NextToolColor(std::int32_t kind, bool reset);
// BT.709 luma of the colour's own bytes (a system colour is not resolved), 0 to 1.
float Luminance(std::int32_t colour);
// The colour at step stepIndex of stepCount from A to B; see the notes in the source.
std::int32_t BlendColor(std::int32_t stepIndex, std::int32_t stepCount, std::int32_t colourA,
                        std::int32_t colourB, std::int32_t percent);
// The channels of a colour, system colours resolved.
ColorChannels ColorToRGB(std::int32_t colour);
// The system metric, or `fallback` where the monitor count metric is 0.
std::int32_t SystemMetricOr(std::int32_t index, std::int32_t fallback);
void InitVirtualScreen();

// For tests: a replacement for the system metrics; null restores the real ones.
using MetricsSource = std::int32_t (*)(std::int32_t index);
void SetMetricsSourceForTests(MetricsSource source);

}  // namespace modAPI
