#pragma once
// Window shapes as lists of rectangles, the form the X server takes them in: the pixels of a
// picture that are not of its colour key, or the pixels of a region. Rectangles come in bands
// (rows of equal runs merged into one band), each band sorted by x and the bands top to
// bottom, so that the server can take them without sorting. And the alpha pass that makes
// the key colour transparent in an ARGB window under a compositor.

#include <cstdint>
#include <vector>

#include "platform/Image.h"
#include "platform/Region.h"
#include "platform/WinTypes.h"

namespace platform {

struct ShapeRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const ShapeRect&, const ShapeRect&) = default;
};
using ShapeRects = std::vector<ShapeRect>;

// The pixels of `image` whose colour (&HBBGGRR, system colours resolved) is not `colorKey`.
// `out` is cleared first; its storage is reused from call to call.
void KeyMaskRects(const Image& image, std::uint32_t colorKey, ShapeRects& out);

// The pixels of `region` inside [0, width) x [0, height).
ShapeRects RegionRects(const Region& region, std::int32_t width, std::int32_t height);

// Copies the part `area` of `source` into `target` (resized to the source when it differs)
// with every channel 0 at pixels of the key colour and an opaque alpha elsewhere: a
// premultiplied picture in which the key is fully transparent.
void KeyToAlpha(const Image& source, std::uint32_t colorKey, const RECT& area, Image& target);

}  // namespace platform
