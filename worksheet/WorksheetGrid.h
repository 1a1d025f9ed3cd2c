#pragma once
// The worksheet's background grid: dots or lines at a spacing and offset, in the grid colour
// and line style. The points and lines are worked out once per size and setting and kept;
// GridLayer keeps the drawn grid as an image that a paint copies.

#include <cstdint>
#include <vector>

#include "platform/Image.h"
#include "platform/WinTypes.h"

class INIFile;

inline constexpr std::int32_t kGridDots = 1;
inline constexpr std::int32_t kGridLines = 2;

struct GridSettings {
  bool enabled = false;
  std::int32_t style = kGridLines;  // 1 dots, 2 lines, anything else draws nothing
  std::int32_t lineWidth = 2;       // 0 dotted, 1 dashed, n >= 2 solid n - 1 pixels wide
  std::uint32_t color = 0x7D7D7D;
  std::int32_t sizeX = 50;
  std::int32_t sizeY = 50;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  friend bool operator==(const GridSettings&, const GridSettings&) = default;
};

// The ranges the options dialog offers, which values read from a file are held to.
inline constexpr std::int32_t kGridLineWidthMax = 4;

// The pen of a line-style index: dotted and dashed are one pixel wide.
struct GridPen {
  std::int32_t style = 0;  // PS_SOLID, PS_DASH or PS_DOT
  std::int32_t width = 1;
  friend bool operator==(const GridPen&, const GridPen&) = default;
};
GridPen GridPenFor(std::int32_t lineWidth);

struct GridLine {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const GridLine&, const GridLine&) = default;
};

// The dots from the offsets to the sheet's size inclusive, x outer and y inner; and the lines,
// the vertical ones first. A step below 1 is taken as 1, so no setting can make a loop stall.
std::vector<platform::POINTAPI> GridPoints(std::int32_t scaleWidth, std::int32_t scaleHeight,
                                           const GridSettings& grid);
std::vector<GridLine> GridLines(std::int32_t scaleWidth, std::int32_t scaleHeight,
                                const GridSettings& grid);

// The drawn grid for one sheet size, background colour and setting; drawn again only when one
// of them changes.
class GridLayer {
 public:
  const platform::Image& Picture(std::int32_t width, std::int32_t height,
                                 std::uint32_t backColor, const GridSettings& grid);
  // The same picture where the grid draws something; null where it would be the back colour
  // alone (the grid off, or a style that draws nothing), for which no picture is kept. A
  // change of the inputs counts as a redraw either way.
  const platform::Image* Layer(std::int32_t width, std::int32_t height, std::uint32_t backColor,
                               const GridSettings& grid);
  // How often the layer was drawn; for tests and benchmarks.
  std::int32_t Redraws() const { return redraws_; }
  void Invalidate() { valid_ = false; }

 private:
  void Draw(std::uint32_t backColor, const GridSettings& grid);
  platform::Image image_;
  GridSettings grid_;
  std::uint32_t backColor_ = 0;
  bool valid_ = false;
  // The inputs of the last Layer that had nothing to draw (no picture, so no size of its own).
  bool plain_ = false;
  std::int32_t plainWidth_ = 0, plainHeight_ = 0;
  std::int32_t redraws_ = 0;
};

// Reads the grid keys of the settings file's current section as the settings table reads them
// (ReadOption), which holds each to the range the options dialog allows; the sizes and offsets
// also go to modAPI's grid values. The defaults are the table's, the colour's `present`'s.
GridSettings ReadGridSettings(INIFile& ini, const GridSettings& present);
