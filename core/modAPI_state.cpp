#include "core/modAPI_state.h"

#include "core/modAPI_format.h"

namespace modAPI {

GridSize GridSizeX = DefaultGridSize;
GridSize GridSizeY = DefaultGridSize;
GridOffset GridOffsetX = 0;
GridOffset GridOffsetY = 0;

double SectionRatio = 0;
double InvSqrt2 = 0;

bool ShowReferenceLines = false;
bool TemplateWithBorder = false;
bool CircleCompass = false;

platform::Form* LastForegroundWindow = nullptr;

std::vector<PatternDef> PatternCatalogue;
bool PatternCatalogueReady = false;

void SnapToGrid(double& x, double& y) {
  const double sizeX = GridSizeX;
  const double sizeY = GridSizeY;
  const double offsetX = GridOffsetX;
  const double offsetY = GridOffsetY;
  x = RoundDecimals((x - offsetX) / sizeX, 0) * sizeX + offsetX;
  y = RoundDecimals((y - offsetY) / sizeY, 0) * sizeY + offsetY;
}

std::int32_t PatternIndexFromId(std::int32_t id) {
  if (!PatternCatalogueReady) return -1;
  for (std::size_t i = 0; i < PatternCatalogue.size(); ++i) {
    if (PatternCatalogue[i].ID == id) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::int32_t PatternIdFromIndex(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= PatternCatalogue.size()) return -1;
  return PatternCatalogue[static_cast<std::size_t>(index)].ID;
}

}  // namespace modAPI
