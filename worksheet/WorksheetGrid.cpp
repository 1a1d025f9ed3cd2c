#include "worksheet/WorksheetGrid.h"

#include <QString>
#include <algorithm>

#include "core/INIFile.h"
#include "core/SettingsOptions.h"
#include "core/modAPI_state.h"
#include "platform/DeviceContext.h"

GridPen GridPenFor(std::int32_t lineWidth) {
  using namespace platform;
  if (lineWidth <= 0) return {PS_DOT, 1};
  if (lineWidth == 1) return {PS_DASH, 1};
  return {PS_SOLID, lineWidth - 1};
}

namespace {

std::int32_t Step(std::int32_t size) { return std::max(size, 1); }

}  // namespace

std::vector<platform::POINTAPI> GridPoints(std::int32_t scaleWidth, std::int32_t scaleHeight,
                                           const GridSettings& grid) {
  std::vector<platform::POINTAPI> points;
  const std::int32_t sx = Step(grid.sizeX), sy = Step(grid.sizeY);
  if (grid.offsetX <= scaleWidth && grid.offsetY <= scaleHeight) {
    points.reserve(static_cast<std::size_t>((scaleWidth - grid.offsetX) / sx + 1) *
                   static_cast<std::size_t>((scaleHeight - grid.offsetY) / sy + 1));
  }
  for (std::int64_t x = grid.offsetX; x <= scaleWidth; x += sx) {
    for (std::int64_t y = grid.offsetY; y <= scaleHeight; y += sy) {
      points.push_back(platform::POINTAPI{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    }
  }
  return points;
}

std::vector<GridLine> GridLines(std::int32_t scaleWidth, std::int32_t scaleHeight,
                                const GridSettings& grid) {
  std::vector<GridLine> lines;
  for (std::int64_t x = grid.offsetX; x <= scaleWidth; x += Step(grid.sizeX)) {
    const auto xi = static_cast<std::int32_t>(x);
    lines.push_back(GridLine{xi, 0, xi, scaleHeight});
  }
  for (std::int64_t y = grid.offsetY; y <= scaleHeight; y += Step(grid.sizeY)) {
    const auto yi = static_cast<std::int32_t>(y);
    lines.push_back(GridLine{0, yi, scaleWidth, yi});
  }
  return lines;
}

const platform::Image& GridLayer::Picture(std::int32_t width, std::int32_t height,
                                          std::uint32_t backColor, const GridSettings& grid) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!valid_ || image_.Width() != width || image_.Height() != height ||
      backColor_ != backColor || !(grid_ == grid)) {
    if (image_.Width() != width || image_.Height() != height) image_ = platform::Image(width, height);
    grid_ = grid;
    backColor_ = backColor;
    Draw(backColor, grid);
    valid_ = true;
    plain_ = false;
    ++redraws_;
  }
  return image_;
}

const platform::Image* GridLayer::Layer(std::int32_t width, std::int32_t height,
                                        std::uint32_t backColor, const GridSettings& grid) {
  if (grid.enabled && (grid.style == kGridDots || grid.style == kGridLines))
    return &Picture(width, height, backColor, grid);
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!valid_ || !plain_ || plainWidth_ != width || plainHeight_ != height ||
      backColor_ != backColor || !(grid_ == grid)) {
    image_ = platform::Image();
    grid_ = grid;
    backColor_ = backColor;
    plainWidth_ = width;
    plainHeight_ = height;
    valid_ = true;
    plain_ = true;
    ++redraws_;
  }
  return nullptr;
}

void GridLayer::Draw(std::uint32_t backColor, const GridSettings& grid) {
  using namespace platform;
  image_.Fill(backColor);
  if (!grid.enabled || image_.IsEmpty()) return;
  DeviceContext dc(image_);
  const GridPen pen = GridPenFor(grid.lineWidth);
  const std::int32_t w = image_.Width(), h = image_.Height();
  if (grid.style == kGridDots) {
    // A dot is one pixel for a one-pixel pen and a round dot of the pen's width otherwise.
    const auto points = GridPoints(w, h, grid);
    if (pen.width <= 1) {
      for (const auto& p : points) dc.SetPixel(p.x, p.y, grid.color);
    } else {
      dc.SetPen(PS_SOLID, 1, grid.color);
      dc.SetBrush(grid.color);
      const std::int32_t half = pen.width / 2;
      for (const auto& p : points) {
        dc.Ellipse(p.x - half, p.y - half, p.x - half + pen.width, p.y - half + pen.width);
      }
    }
  } else if (grid.style == kGridLines) {
    dc.SetPen(pen.style, pen.width, grid.color);
    for (const auto& line : GridLines(w, h, grid)) {
      dc.MoveTo(line.x1, line.y1);
      dc.LineTo(line.x2, line.y2);
    }
  }
}

GridSettings ReadGridSettings(INIFile& ini, const GridSettings& present) {
  SettingsOptions stored;
  stored.GridColor = static_cast<std::int32_t>(present.color);
  for (const char* key : {"GridEnabled", "GridStyle", "GridLineWidth", "GridColor", "GridSizeX",
                          "GridSizeY", "GridOffsetX", "GridOffsetY"}) {
    ReadOption(ini, key, stored);
  }
  GridSettings grid = present;
  grid.enabled = stored.GridEnabled;
  grid.style = stored.GridStyle;
  grid.lineWidth = stored.GridLineWidth;
  grid.color = static_cast<std::uint32_t>(stored.GridColor);
  modAPI::GridSizeX = stored.GridSizeX;
  modAPI::GridSizeY = stored.GridSizeY;
  modAPI::GridOffsetX = stored.GridOffsetX;
  modAPI::GridOffsetY = stored.GridOffsetY;
  grid.sizeX = modAPI::GridSizeX;
  grid.sizeY = modAPI::GridSizeY;
  grid.offsetX = modAPI::GridOffsetX;
  grid.offsetY = modAPI::GridOffsetY;
  return grid;
}
