#pragma once
// State that several windows and tools share, and the small services that belong to it:
// the two ratio constants, the background grid and its snapping, three option flags, the
// pattern catalogue with its ID/index lookups and a remembered foreground window.
// Readers always read the present value; nothing is notified of a change.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

namespace modAPI {

// A Long that always lies in [Lo, Hi]: assigning a value outside the range stores the nearer
// end. Floating-point values must be converted with vb::CLng first.
template <std::int32_t Lo, std::int32_t Hi>
class ClampedLong {
 public:
  constexpr ClampedLong(std::int32_t value) : value_(std::clamp(value, Lo, Hi)) {}
  ClampedLong& operator=(std::int32_t value) {
    value_ = std::clamp(value, Lo, Hi);
    return *this;
  }
  ClampedLong& operator=(double) = delete;
  constexpr operator std::int32_t() const { return value_; }
  static constexpr std::int32_t Min = Lo;
  static constexpr std::int32_t Max = Hi;

 private:
  std::int32_t value_;
};

// The background grid in pixels, in the ranges the options dialog offers. A size of 0 or a
// negative one (possible in an edited settings file) can thus never reach a division or a loop
// step: it is stored as the smallest size.
using GridSize = ClampedLong<4, 200>;
using GridOffset = ClampedLong<0, 199>;
inline constexpr std::int32_t DefaultGridSize = 50;

extern GridSize GridSizeX;
extern GridSize GridSizeY;
extern GridOffset GridOffsetX;
extern GridOffset GridOffsetY;

// (sqrt(5) - 1) / 2 and 1 / sqrt(2), set by the main window's load before anything reads them.
extern double SectionRatio;
extern double InvSqrt2;

extern bool ShowReferenceLines;
extern bool TemplateWithBorder;
extern bool CircleCompass;

// The foreground window remembered at the last focus change of a tool or panel; null when it
// was none of the program's windows.
extern platform::Form* LastForegroundWindow;

// One item of a pattern in unit-square coordinates (0, 0 top left, 1, 1 bottom right, y
// downwards): a line from (X1, Y1) to (X2, Y2), or an ellipse with centre (X1, Y1) and radii
// X2 and Y2.
struct PatternItem {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
  friend bool operator==(const PatternItem&, const PatternItem&) = default;
};

// One entry of the pattern catalogue. Lines and Ellipses hold their items from index 1;
// element 0 is an all-zero item that is never drawn.
struct PatternDef {
  std::vector<PatternItem> Lines;
  std::vector<PatternItem> Ellipses;
  QString Name;
  std::int32_t ID = 0;      // 1 to 19, unique; the value tool-set files store
  std::int32_t Group = 0;   // 0 section family, 1 whole-number divisions, 2 root(2) and diagonals
  double Ratio = 0;         // height / width of a new stencil showing this entry first
  bool Continuous = false;  // every line starts where the one before ends (one polyline)
};

// Indexed by catalogue index (a pattern's identity in memory); files store the ID instead.
extern std::vector<PatternDef> PatternCatalogue;
// False until the catalogue has been built for the first time, then True.
extern bool PatternCatalogueReady;

// Moves the point to the nearest point of the background grid (halves away from zero).
void SnapToGrid(double& x, double& y);

// The lowest catalogue index whose entry has this ID; -1 when none has or while the
// catalogue is not built yet.
std::int32_t PatternIndexFromId(std::int32_t id);
// The ID of the entry at this index; -1 for an index outside the catalogue.
std::int32_t PatternIdFromIndex(std::int32_t index);

}  // namespace modAPI
