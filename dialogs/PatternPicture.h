#pragma once
// Small smooth pictures of pattern patterns: up to five catalogue patterns, each turned by its own
// pre-rotation, drawn together at four times the size with a 4-pixel pen and reduced to the
// requested size by averaging each 4 x 4 block. The stencil panel, the pattern picker's
// buttons and the pattern dialog's preview show them.

#include <array>
#include <cstdint>

#include "platform/Image.h"
#include "worksheet/PatternSetting.h"

namespace PatternPicture {

inline constexpr std::int32_t Supersampling = 4;
inline constexpr std::int32_t PenWidth = 4;

// The patterns of one picture; a null slot, or one whose pattern is negative or not in the
// catalogue, is left out.
using Slots = std::array<const PatternSetting*, PatternSlotCount>;

// Where the unit square lands on the canvas: (Sx * x + Ox, Sy * y + Oy). With a turned slot
// the figure's bounding box is fitted into the canvas less 2 pixels on every side; without
// one, the unit square is.
struct Fit {
  std::int32_t Sx = 0;
  std::int32_t Sy = 0;
  std::int32_t Ox = 0;
  std::int32_t Oy = 0;
  bool Turned = false;
  friend bool operator==(const Fit&, const Fit&) = default;
};

Fit FitSlots(const Slots& patterns, std::int32_t canvasWidth, std::int32_t canvasHeight);

// The canvas at four times the size, before the reduction.
platform::Image DrawCanvas(const Slots& patterns, std::int32_t width, std::int32_t height,
                           std::uint32_t background, std::uint32_t foreground);

// The picture, width x height pixels (each at least 1; smaller sizes give 1).
platform::Image Draw(const Slots& patterns, std::int32_t width, std::int32_t height,
                     std::uint32_t background, std::uint32_t foreground);

}  // namespace PatternPicture
