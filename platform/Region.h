#pragma once
// Regions: the shapes a window can be given, made of rectangles and rectangles with
// elliptic corners, combined by union. A region answers which pixels it covers; a windowed
// control clips its painting and its hit test to the region it was given.
//
// As with the window system's regions, a rectangle region (l, t, r, b) covers the pixels
// l..r-1 and t..b-1, and a round-rectangle region one pixel less on the right and at the
// bottom (l..r-2, t..b-2), its corners cut by an ellipse of the given width and height.

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

class Region {
 public:
  Region() = default;  // covers nothing
  static Region Rect(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom);
  static Region RoundRect(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, std::int32_t ellipseWidth,
                          std::int32_t ellipseHeight);

  // Union: the pixels of either.
  void Combine(const Region& other);
  bool IsEmpty() const { return parts_.empty(); }
  bool Contains(std::int32_t x, std::int32_t y) const;
  // The smallest rectangle holding every covered pixel (right and bottom exclusive).
  RECT Bounds() const;
  // The covered runs of a pixel row inside [0, width): pairs of start and end (exclusive).
  std::vector<std::pair<std::int32_t, std::int32_t>> RowSpans(std::int32_t y,
                                                              std::int32_t width) const;
  // The first row after y whose runs may differ from those of row y: rows in between have the
  // same runs (a rounded corner's rows differ from each other).
  std::int32_t NextRowChange(std::int32_t y) const;
  friend bool operator==(const Region&, const Region&) = default;

 private:
  struct Part {
    RECT r;            // covered pixels, right and bottom exclusive
    std::int32_t ew = 0;  // corner ellipse, 0 for a plain rectangle
    std::int32_t eh = 0;
    friend bool operator==(const Part&, const Part&) = default;
  };
  static bool PartContains(const Part& p, std::int32_t x, std::int32_t y);
  std::vector<Part> parts_;
};

// The window system's calls, for code written in their terms.
inline Region CreateRectRgn(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  return Region::Rect(l, t, r, b);
}
inline Region CreateRoundRectRgn(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b,
                                 std::int32_t ew, std::int32_t eh) {
  return Region::RoundRect(l, t, r, b, ew, eh);
}
inline constexpr std::int32_t RGN_OR = 2;

}  // namespace platform
