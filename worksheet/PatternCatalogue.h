#pragma once
// The builder of the pattern catalogue (modAPI::PatternCatalogue): 19 proportion patterns in
// the unit square, each with its name in the current language. The main window runs it at
// start-up, once the two ratio constants are set, and again at every language change, which
// renews the names and nothing else.

#include <cstdint>
#include <vector>

#include "core/modAPI_state.h"

namespace PatternTable {

inline constexpr std::int32_t PatternCount = 19;
// Names come from string ids FirstNameTextId + index.
inline constexpr std::int32_t FirstNameTextId = 280;
// The ID of the pattern a new stencil shows ("Section double").
inline constexpr std::int32_t DefaultPatternId = 6;

// Appends one item to an entry's array (whose element 0 is the unused all-zero item).
void AddPatternLine(std::vector<modAPI::PatternItem>& lines, double x1, double y1, double x2,
                    double y2);
void AddPatternEllipse(std::vector<modAPI::PatternItem>& ellipses, double centerX,
                       double centerY, double radiusX, double radiusY);

// Builds the whole catalogue anew and sets modAPI::PatternCatalogueReady.
void BuildPatternTable();

// The entry at a catalogue index; null for -1, any index outside the catalogue, or before
// the first build. Painting and sizing go through this, so a slot read from a damaged file
// can never index past the table.
const modAPI::PatternDef* Entry(std::int32_t index);

}  // namespace PatternTable
