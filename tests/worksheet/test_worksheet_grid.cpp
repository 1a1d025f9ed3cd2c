// The background grid: its point and line lists, its pens, its cached layer and the clamping
// of the values read from the settings file.
#include <gtest/gtest.h>

#include "core/INIFile.h"
#include "core/modAPI_state.h"
#include "platform/DeviceContext.h"
#include "support/TempFolder.h"
#include "worksheet/WorksheetGrid.h"

using platform::POINTAPI;

namespace {

GridSettings Grid(std::int32_t style, std::int32_t size, std::int32_t offset, std::int32_t lineWidth = 2) {
  GridSettings g;
  g.enabled = true;
  g.style = style;
  g.sizeX = g.sizeY = size;
  g.offsetX = g.offsetY = offset;
  g.lineWidth = lineWidth;
  g.color = 0x7D7D7D;
  return g;
}

}  // namespace

TEST(WorksheetGrid, PointsIncludeTheEnds) {
  const auto points = GridPoints(100, 60, Grid(kGridDots, 50, 0));
  const std::vector<POINTAPI> expected{{0, 0}, {0, 50}, {50, 0}, {50, 50}, {100, 0}, {100, 50}};
  EXPECT_EQ(points, expected);
  const auto offset = GridPoints(20, 10, Grid(kGridDots, 8, 3));
  EXPECT_EQ(offset, (std::vector<POINTAPI>{{3, 3}, {11, 3}, {19, 3}}));
  EXPECT_TRUE(GridPoints(2, 2, Grid(kGridDots, 4, 3)).empty());
  // A step of 0 (which no setting can reach any more) still ends.
  GridSettings zero = Grid(kGridDots, 0, 0);
  EXPECT_EQ(GridPoints(2, 1, zero).size(), 6u);
}

TEST(WorksheetGrid, LinesVerticalFirst) {
  const auto lines = GridLines(100, 60, Grid(kGridLines, 50, 10));
  const std::vector<GridLine> expected{{10, 0, 10, 60}, {60, 0, 60, 60}, {0, 10, 100, 10}, {0, 60, 100, 60}};
  EXPECT_EQ(lines, expected);
}

TEST(WorksheetGrid, PenPerLineStyle) {
  EXPECT_EQ(GridPenFor(0), (GridPen{platform::PS_DOT, 1}));
  EXPECT_EQ(GridPenFor(1), (GridPen{platform::PS_DASH, 1}));
  EXPECT_EQ(GridPenFor(2), (GridPen{platform::PS_SOLID, 1}));
  EXPECT_EQ(GridPenFor(4), (GridPen{platform::PS_SOLID, 3}));
}

TEST(WorksheetGrid, LayerDrawsOnlyWhenItsInputsChange) {
  GridLayer layer;
  const GridSettings lines = Grid(kGridLines, 10, 0, 2);
  const platform::Image& a = layer.Picture(40, 30, 0xFFFFFF, lines);
  EXPECT_EQ(a.Pixel(10, 5), 0x7D7D7Du);
  EXPECT_EQ(a.Pixel(5, 5), 0xFFFFFFu);
  EXPECT_EQ(a.Pixel(5, 20), 0x7D7D7Du);
  layer.Picture(40, 30, 0xFFFFFF, lines);
  EXPECT_EQ(layer.Redraws(), 1);
  layer.Picture(41, 30, 0xFFFFFF, lines);
  layer.Picture(41, 30, 0x000000, lines);
  layer.Picture(41, 30, 0x000000, Grid(kGridDots, 10, 0, 2));
  EXPECT_EQ(layer.Redraws(), 4);
  layer.Invalidate();
  layer.Picture(41, 30, 0x000000, Grid(kGridDots, 10, 0, 2));
  EXPECT_EQ(layer.Redraws(), 5);
}

// A grid that draws nothing keeps no picture of the worksheet's size; a change of what the
// layer would show (size, back colour, settings) still counts as a redraw, so that the
// worksheet's cached layer of the tools is made again.
TEST(WorksheetGrid, AGridThatDrawsNothingKeepsNoPicture) {
  GridLayer layer;
  GridSettings off = Grid(kGridLines, 10, 0);
  off.enabled = false;
  EXPECT_EQ(layer.Layer(40, 30, 0xFFFFFF, off), nullptr);
  EXPECT_EQ(layer.Layer(40, 30, 0xFFFFFF, off), nullptr);
  EXPECT_EQ(layer.Redraws(), 1);
  EXPECT_EQ(layer.Layer(41, 30, 0xFFFFFF, off), nullptr);
  EXPECT_EQ(layer.Layer(41, 30, 0x000000, off), nullptr);
  EXPECT_EQ(layer.Layer(41, 30, 0x000000, Grid(7, 10, 0)), nullptr);  // an unknown style
  EXPECT_EQ(layer.Redraws(), 4);

  const platform::Image* on = layer.Layer(41, 30, 0x000000, Grid(kGridLines, 10, 0));
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->Width(), 41);
  EXPECT_EQ(on->Pixel(10, 5), 0x7D7D7Du);
  EXPECT_EQ(layer.Redraws(), 5);
  // Off again: the picture goes, and turning it on draws it anew.
  EXPECT_EQ(layer.Layer(41, 30, 0x000000, off), nullptr);
  EXPECT_EQ(layer.Redraws(), 6);
  ASSERT_NE(layer.Layer(41, 30, 0x000000, Grid(kGridLines, 10, 0)), nullptr);
  EXPECT_EQ(layer.Redraws(), 7);
}

TEST(WorksheetGrid, DotsAndDisabledAndUnknownStyles) {
  GridLayer layer;
  const platform::Image& dots = layer.Picture(21, 21, 0xFFFFFF, Grid(kGridDots, 10, 0, 2));
  EXPECT_EQ(dots.Pixel(10, 10), 0x7D7D7Du);
  EXPECT_EQ(dots.Pixel(11, 10), 0xFFFFFFu);
  EXPECT_EQ(dots.Pixel(5, 10), 0xFFFFFFu);
  // A wide pen gives round dots of its width.
  const platform::Image& wide = layer.Picture(21, 21, 0xFFFFFF, Grid(kGridDots, 10, 0, 4));
  EXPECT_EQ(wide.Pixel(10, 10), 0x7D7D7Du);
  EXPECT_EQ(wide.Pixel(5, 10), 0xFFFFFFu);
  GridSettings off = Grid(kGridLines, 10, 0);
  off.enabled = false;
  const platform::Image& blank = layer.Picture(21, 21, 0xFFFFFF, off);
  EXPECT_EQ(blank.Pixel(10, 10), 0xFFFFFFu);
  const platform::Image& unknown = layer.Picture(21, 21, 0xFFFFFF, Grid(7, 10, 0));
  EXPECT_EQ(unknown.Pixel(10, 10), 0xFFFFFFu);
}

TEST(WorksheetGrid, DottedLinesAreOnePixelWide) {
  GridLayer layer;
  const platform::Image& img = layer.Picture(40, 40, 0xFFFFFF, Grid(kGridLines, 20, 5, 0));
  int on = 0;
  for (int y = 0; y < 40; ++y) on += img.Pixel(5, y) == 0x7D7D7Du;
  EXPECT_GT(on, 10);
  EXPECT_LT(on, 30);  // dotted, not solid
  for (int y = 0; y < 40; ++y) EXPECT_EQ(img.Pixel(6, y) == 0x7D7D7Du, y == 5 || y == 25) << y;
}

TEST(WorksheetGrid, ValuesFromTheFileAreHeldToTheDialogsRanges) {
  TempFolder tmp;
  struct Case {
    const char* text;
    GridSettings expected;
    std::int32_t sizeX, sizeY, offsetX, offsetY;
  };
  // The colour shown so far is the colour's default; the other defaults are the file's own.
  GridSettings present;
  present.enabled = true;
  present.style = kGridDots;
  present.color = 0x123456;
  const Case cases[] = {
      {"", {false, 2, 2, 0x123456, 50, 50, 0, 0}, 50, 50, 0, 0},
      {"GridEnabled=-1\r\nGridStyle=1\r\nGridLineWidth=3\r\nGridColor=255\r\nGridSizeX=8\r\nGridSizeY=12\r\n"
       "GridOffsetX=3\r\nGridOffsetY=4\r\n",
       {true, 1, 3, 0xFF, 8, 12, 3, 4}, 8, 12, 3, 4},
      // Style and colour outside the dialog's choices read as their defaults; the numbers
      // are clamped.
      {"GridStyle=0\r\nGridLineWidth=-7\r\nGridColor=-1\r\nGridSizeX=0\r\nGridSizeY=-40\r\n"
       "GridOffsetX=-1\r\nGridOffsetY=100000\r\n",
       {false, 2, 0, 0x123456, 4, 4, 0, 199}, 4, 4, 0, 199},
      {"GridStyle=9\r\nGridLineWidth=99\r\nGridColor=16777216\r\nGridSizeX=100000\r\n"
       "GridSizeY=201\r\nGridOffsetX=1E400\r\n",
       {false, 2, 4, 0x123456, 200, 200, 0, 0}, 200, 200, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString path = tmp.Path(QStringLiteral("s%1.ini").arg(n++));
    TempFolder::Write(path, QByteArray("[Options]\r\n") + c.text);
    INIFile ini;
    ini.setPath(path);
    ini.setCurrentSection(QStringLiteral("Options"));
    const GridSettings got = ReadGridSettings(ini, present);
    EXPECT_EQ(got, c.expected) << c.text;
    EXPECT_EQ(static_cast<std::int32_t>(modAPI::GridSizeX), c.sizeX);
    EXPECT_EQ(static_cast<std::int32_t>(modAPI::GridSizeY), c.sizeY);
    EXPECT_EQ(static_cast<std::int32_t>(modAPI::GridOffsetX), c.offsetX);
    EXPECT_EQ(static_cast<std::int32_t>(modAPI::GridOffsetY), c.offsetY);
  }
  modAPI::GridSizeX = modAPI::GridSizeY = modAPI::DefaultGridSize;
  modAPI::GridOffsetX = modAPI::GridOffsetY = 0;
}
