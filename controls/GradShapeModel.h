#pragma once
// What the gradient panel paints: a two-colour linear gradient, one pixel line at a time, from
// the top-left colour to the bottom-right one, top to bottom (Orientation 1) or left to right
// (any other Orientation). Reduce is the contrast in percent: 100 blends the two colours as
// they are, below 100 brightens the start and darkens the end, above 100 the other way round.
// The windowed GradShape paints with this; it needs no window of its own.

#include <cstdint>

#include "platform/DeviceContext.h"
#include "platform/PropertyBag.h"

class GradShapeModel {
 public:
  struct ColorParts {
    std::int32_t Red = 0;
    std::int32_t Green = 0;
    std::int32_t Blue = 0;
  };

  static constexpr std::int32_t kDefaultTopLeft = static_cast<std::int32_t>(0x80000014u);
  static constexpr std::int32_t kDefaultBottomRight = static_cast<std::int32_t>(0x80000010u);

  std::int32_t ColorTopLeft = kDefaultTopLeft;          // button highlight
  std::int32_t ColorBottomRight = kDefaultBottomRight;  // button shadow
  std::int32_t Orientation = 1;
  std::int32_t Reduce = 100;

  // Paints a surface of the given size (pixels) into the context: one line per row (or
  // column) from 0 to the size, both included, so the last line falls just outside.
  void DrawGradient(platform::DeviceContext& dc, float scaleWidth, float scaleHeight) const;

  // The colour of line p of n. The last two lines (n - 1 and n) both get the end colour.
  // Channels are limited to 0..255, so a negative Reduce gives black ends rather than
  // wrapped colours.
  static std::uint32_t GradientColor(std::int32_t p, std::int32_t n, std::int32_t c1,
                                     std::int32_t c2, std::int32_t r);
  // A colour's channels; a system colour is resolved first.
  static ColorParts SplitColor(std::int32_t c);

  // The four keys of the gradient, read and written with their defaults.
  void ReadProperties(const platform::PropertyBag& bag);
  void WriteProperties(platform::PropertyBag& bag) const;
};
