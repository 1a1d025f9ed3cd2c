#pragma once
// One pattern slot of a stencil: which catalogue entry it shows and how far that pattern is
// turned inside the unit square before it is mapped onto the stencil. A stencil has five;
// its undo snapshots and the pattern dialog hold copies.

#include <array>
#include <cstdint>

class PatternSetting {
 public:
  // Catalogue index of the pattern shown; -1 for none.
  std::int32_t Pattern = -1;
  // Radians about the unit square's centre (0.5, 0.5), counter-clockwise on the screen.
  double PreRotation = 0;

  void CopyFrom(const PatternSetting& Source);
  // Same pattern and exactly the same pre-rotation, no tolerance: an undo snapshot must see
  // every change, however small.
  bool Equals(const PatternSetting& Compare) const;
};

inline constexpr std::size_t PatternSlotCount = 5;
// A stencil's slots, drawn in index order.
using PatternSlots = std::array<PatternSetting, PatternSlotCount>;
