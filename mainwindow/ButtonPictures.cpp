#include "mainwindow/ButtonPictures.h"

#include <array>
#include <cstring>
#include <span>

#include "controls/OrvaneButtonXP.h"
#include "platform/PixelFormat.h"

namespace {

// Pixel maps, one character a pixel: '.' the key, '#' ink, 'o' light, 'y' yellow, 'r' red.
// The panels' command buttons and the main window's buttons take 13 x 13, the stencil
// panel's step buttons 9 x 7.
constexpr const char* kHide[] = {
    ".............",
    ".............",
    ".............",
    "....#####....",
    "..##ooooo##..",
    ".#ooo###ooo#.",
    "#ooo##o##ooo#",
    ".#ooo###ooo#.",
    "..##ooooo##..",
    "....#####....",
    ".............",
    ".............",
    ".............",
};
constexpr const char* kUndo[] = {
    ".............",
    "....#........",
    "...##........",
    "..#######....",
    ".##########..",
    "..##.....##..",
    "...#......##.",
    "...........#.",
    "...........#.",
    "..........##.",
    ".....######..",
    ".............",
    ".............",
};
constexpr const char* kCentre[] = {
    "#############",
    "#...........#",
    "#.....#.....#",
    "#.....#.....#",
    "#.....#.....#",
    "#...........#",
    "#.###.y.###.#",
    "#...........#",
    "#.....#.....#",
    "#.....#.....#",
    "#.....#.....#",
    "#...........#",
    "#############",
};
constexpr const char* kDefaultPosition[] = {
    "#############",
    "#...........#",
    "#...........#",
    "#...........#",
    "#...#####...#",
    "#...#yyy#...#",
    "#...#yyy#...#",
    "#...#yyy#...#",
    "#...#####...#",
    "#...........#",
    "#...........#",
    "#...........#",
    "#############",
};
constexpr const char* kFitToWorksheet[] = {
    "#############",
    "#yyy.....yyy#",
    "#yy.......yy#",
    "#y.y.....y.y#",
    "#...y...y...#",
    "#...........#",
    "#...........#",
    "#...........#",
    "#...y...y...#",
    "#y.y.....y.y#",
    "#yy.......yy#",
    "#yyy.....yyy#",
    "#############",
};
constexpr const char* kMouseAction[] = {
    ".............",
    ".rr..........",
    ".rr#.........",
    "...#.........",
    "....#........",
    ".....#.......",
    "......#......",
    ".......#..#..",
    "........#.#..",
    ".........##..",
    ".......####..",
    ".............",
    ".............",
};
constexpr const char* kPatterns[] = {
    ".............",
    ".###########.",
    ".##.......##.",
    ".#.#.....#.#.",
    ".#..#...#..#.",
    ".#...#.#...#.",
    ".#....#....#.",
    ".#...#.#...#.",
    ".#..#...#..#.",
    ".#.#.....#.#.",
    ".##.......##.",
    ".###########.",
    ".............",
};
constexpr const char* kSpecialRatio[] = {
    ".............",
    ".............",
    ".............",
    ".###########.",
    ".#......#yy#.",
    ".#......#yy#.",
    ".#......####.",
    ".#......#..#.",
    ".#......#..#.",
    ".###########.",
    ".............",
    ".............",
    ".............",
};
constexpr const char* kStepLeft[] = {
    ".....#...",
    "....##...",
    "...###...",
    "..####...",
    "...###...",
    "....##...",
    ".....#...",
};
constexpr const char* kStepUp[] = {
    ".........",
    ".........",
    "....#....",
    "...###...",
    "..#####..",
    ".#######.",
    ".........",
};
constexpr const char* kEdgeLeft[] = {
    "....#.#..",
    "...##.#..",
    "..###.#..",
    ".####.#..",
    "..###.#..",
    "...##.#..",
    "....#.#..",
};
constexpr const char* kEdgeUp[] = {
    "....#....",
    "...###...",
    "..#####..",
    ".#######.",
    ".........",
    "#########",
    ".........",
};
constexpr const char* kNarrower[] = {
    "#.......#",
    "##.....##",
    "###...###",
    "####.####",
    "###...###",
    "##.....##",
    "#.......#",
};
constexpr const char* kWider[] = {
    "...#.#...",
    "..##.##..",
    ".###.###.",
    "####.####",
    ".###.###.",
    "..##.##..",
    "...#.#...",
};
constexpr const char* kLower[] = {
    "#########",
    ".#######.",
    "...###...",
    ".........",
    "...###...",
    ".#######.",
    "#########",
};
constexpr const char* kTaller[] = {
    "....#....",
    "..#####..",
    "#########",
    ".........",
    "#########",
    "..#####..",
    "....#....",
};
constexpr const char* kSmaller[] = {
    ".........",
    ".........",
    "...###...",
    "...#.#...",
    "...###...",
    ".........",
    ".........",
};
constexpr const char* kLarger[] = {
    ".#######.",
    ".#.....#.",
    ".#.....#.",
    ".#.....#.",
    ".#.....#.",
    ".#.....#.",
    ".#######.",
};
constexpr const char* kTurnCounterClockwise[] = {
    "...####..",
    "..#....#.",
    ".#......#",
    ".#.......",
    "###......",
    ".#.......",
    ".........",
};
constexpr const char* kConnected[] = {
    ".............",
    ".#.........#.",
    ".#.........#.",
    "..#.......#..",
    "..#.......#..",
    "...#.....#...",
    "...#.....#...",
    "....#...#....",
    "....#...#....",
    ".....#.#.....",
    ".....#y#.....",
    "......#......",
    ".............",
};
constexpr const char* kFree[] = {
    ".............",
    ".#...........",
    ".#...........",
    "..#..........",
    "..#..........",
    "...#.........",
    "...#.........",
    ".........#...",
    "........#....",
    ".......#.....",
    "......#......",
    ".....#.......",
    ".............",
};
constexpr const char* kLengthLabels[] = {
    ".............",
    ".............",
    ".............",
    "#...........#",
    "#..#.....#..#",
    "#.##.....##.#",
    "#############",
    "#.##.....##.#",
    "#..#.....#..#",
    "#...........#",
    ".............",
    ".............",
    ".............",
};
constexpr const char* kAngleLabels[] = {
    ".............",
    "...........#.",
    "..........#..",
    ".........#...",
    "........#....",
    ".......#.#...",
    "......#...#..",
    ".....#....#..",
    "....#.....#..",
    "...#......#..",
    "..#.......#..",
    ".############",
    ".............",
};
constexpr const char* kUnits[] = {
    ".............",
    ".............",
    ".............",
    ".............",
    "#############",
    "#y#y#y#y#y#y#",
    "#y#yyy#yyy#y#",
    "#yyyyyyyyyyy#",
    "#############",
    ".............",
    ".............",
    ".............",
    ".............",
};
constexpr const char* kTemplateMinimise[] = {
    ".............",
    ".#.#.#.#.#...",
    ".............",
    ".#.......#...",
    ".............",
    ".#.......#...",
    ".............",
    ".#.#.#.#.#...",
    ".............",
    ".............",
    "......#######",
    "......#######",
    ".............",
};
constexpr const char* kPauseMinimise[] = {
    ".............",
    "..##...##....",
    "..##...##....",
    "..##...##....",
    "..##...##....",
    "..##...##....",
    "..##...##....",
    "..##...##....",
    ".............",
    ".............",
    "......#######",
    "......#######",
    ".............",
};
constexpr const char* kFramedWorksheet[] = {
    ".............",
    "#############",
    "#yyyyyyyyyyy#",
    "#############",
    "#...........#",
    "#...........#",
    "#...........#",
    "#...........#",
    "#...........#",
    "#...........#",
    "#############",
    ".............",
    ".............",
};
constexpr const char* kHelp[] = {
    ".............",
    "....#####....",
    "...##...##...",
    "...##...##...",
    "........##...",
    ".......##....",
    "......##.....",
    "......##.....",
    ".............",
    "......##.....",
    "......##.....",
    ".............",
    ".............",
};
constexpr const char* kOptions[] = {
    ".............",
    "...oo........",
    "###oo########",
    "...oo........",
    ".............",
    ".......oo....",
    "#######oo####",
    ".......oo....",
    ".............",
    "....oo.......",
    "####oo#######",
    "....oo.......",
    ".............",
};
constexpr const char* kNewToolSet[] = {
    "..#######....",
    "..#ooooo##...",
    "..#ooooo#o#..",
    "..#ooooo####.",
    "..#oooooooo#.",
    "..#oooooooo#.",
    "..#oooooooo#.",
    "..#oooooooo#.",
    "..#oooooooo#.",
    "..#oooooooo#.",
    "..#oooooooo#.",
    "..##########.",
    ".............",
};
constexpr const char* kLoadToolSet[] = {
    ".............",
    ".............",
    ".####........",
    "#yyyy#.......",
    "#yyyy#######.",
    "#yyyyyyyyyy#.",
    "#yyyyyyyyyy#.",
    "#yyyyyyyyyy#.",
    "#yyyyyyyyyy#.",
    "#yyyyyyyyyy#.",
    "############.",
    ".............",
    ".............",
};
constexpr const char* kSaveToolSet[] = {
    ".............",
    ".###########.",
    ".#o#ooooo#o#.",
    ".#o#ooooo#o#.",
    ".#o#######o#.",
    ".#ooooooooo#.",
    ".#o#######o#.",
    ".#o#.....#o#.",
    ".#o#.....#o#.",
    ".#o#.....#o#.",
    ".###########.",
    ".............",
    ".............",
};
constexpr const char* kSaveToolSetAs[] = {
    "###########..",
    "#o#ooooo#o#..",
    "#o#ooooo#o#..",
    "#o#######o#..",
    "#ooooooooo#..",
    "#o#######o#..",
    "#o#.....#o#..",
    "#o#.....#o#..",
    "###########..",
    ".............",
    ".............",
    ".......#.#.#.",
    ".............",
};
constexpr const char* kScreenshot[] = {
    ".............",
    ".............",
    "....####.....",
    ".###########.",
    ".#ooooooooo#.",
    ".#ooo###ooo#.",
    ".#oo#yyy#oo#.",
    ".#oo#yyy#oo#.",
    ".#oo#yyy#oo#.",
    ".#ooo###ooo#.",
    ".#ooooooooo#.",
    ".###########.",
    ".............",
};
constexpr const char* kGrid[] = {
    "..#...#...#..",
    "..#...#...#..",
    "#############",
    "..#...#...#..",
    "..#...#...#..",
    "..#...#...#..",
    "#############",
    "..#...#...#..",
    "..#...#...#..",
    "..#...#...#..",
    "#############",
    "..#...#...#..",
    "..#...#...#..",
};
constexpr const char* kCircleCompass[] = {
    "....#####....",
    "..##.....##..",
    ".#.........#.",
    ".#.........#.",
    "#...........#",
    "#...........#",
    "#.....y######",
    "#...........#",
    "#...........#",
    ".#.........#.",
    ".#.........#.",
    "..##.....##..",
    "....#####....",
};
constexpr const char* kCrossHair[] = {
    "......#......",
    "......#......",
    "......#......",
    "......#......",
    "......#......",
    ".............",
    "#####.y.#####",
    ".............",
    "......#......",
    "......#......",
    "......#......",
    "......#......",
    "......#......",
};
constexpr const char* kReferenceLines[] = {
    "....#...#....",
    ".............",
    "....#...#....",
    ".............",
    "#.#.#####.#.#",
    "....#yyy#....",
    "....#yyy#....",
    "....#yyy#....",
    "#.#.#####.#.#",
    ".............",
    "....#...#....",
    ".............",
    "....#...#....",
};
constexpr const char* kMagnifier[] = {
    "...#####.....",
    "..#ooooo#....",
    ".#ooooooo#...",
    ".#ooooooo#...",
    ".#ooooooo#...",
    ".#ooooooo#...",
    "..#ooooo#....",
    "...######....",
    ".......###...",
    "........###..",
    ".........###.",
    "..........##.",
    ".............",
};

constexpr std::uint32_t kInk = 0x1E1E1E;
constexpr std::uint32_t kLight = 0xF0F0F0;
constexpr std::uint32_t kYellow = 0x00E6FF;
constexpr std::uint32_t kRed = 0x1010E0;

enum class Turn { None, Mirror, Flip };

struct Source {
  std::span<const char* const> rows;
  Turn turn = Turn::None;
};

Source SourceOf(ButtonPicture which) {
  switch (which) {
    case ButtonPicture::Hide: return {kHide};
    case ButtonPicture::Undo: return {kUndo};
    case ButtonPicture::Redo: return {kUndo, Turn::Mirror};
    case ButtonPicture::Centre: return {kCentre};
    case ButtonPicture::DefaultPosition: return {kDefaultPosition};
    case ButtonPicture::FitToWorksheet: return {kFitToWorksheet};
    case ButtonPicture::MouseAction: return {kMouseAction};
    case ButtonPicture::Patterns: return {kPatterns};
    case ButtonPicture::SpecialRatio: return {kSpecialRatio};
    case ButtonPicture::StepLeft: return {kStepLeft};
    case ButtonPicture::StepRight: return {kStepLeft, Turn::Mirror};
    case ButtonPicture::StepUp: return {kStepUp};
    case ButtonPicture::StepDown: return {kStepUp, Turn::Flip};
    case ButtonPicture::EdgeLeft: return {kEdgeLeft};
    case ButtonPicture::EdgeRight: return {kEdgeLeft, Turn::Mirror};
    case ButtonPicture::EdgeUp: return {kEdgeUp};
    case ButtonPicture::EdgeDown: return {kEdgeUp, Turn::Flip};
    case ButtonPicture::Narrower: return {kNarrower};
    case ButtonPicture::Wider: return {kWider};
    case ButtonPicture::Lower: return {kLower};
    case ButtonPicture::Taller: return {kTaller};
    case ButtonPicture::Smaller: return {kSmaller};
    case ButtonPicture::Larger: return {kLarger};
    case ButtonPicture::TurnCounterClockwise: return {kTurnCounterClockwise};
    case ButtonPicture::TurnClockwise: return {kTurnCounterClockwise, Turn::Mirror};
    case ButtonPicture::Connected: return {kConnected};
    case ButtonPicture::Free: return {kFree};
    case ButtonPicture::LengthLabels: return {kLengthLabels};
    case ButtonPicture::AngleLabels: return {kAngleLabels};
    case ButtonPicture::Units: return {kUnits};
    case ButtonPicture::TemplateMinimise: return {kTemplateMinimise};
    case ButtonPicture::PauseMinimise: return {kPauseMinimise};
    case ButtonPicture::FramedWorksheet: return {kFramedWorksheet};
    case ButtonPicture::Help: return {kHelp};
    case ButtonPicture::Options: return {kOptions};
    case ButtonPicture::NewToolSet: return {kNewToolSet};
    case ButtonPicture::LoadToolSet: return {kLoadToolSet};
    case ButtonPicture::SaveToolSet: return {kSaveToolSet};
    case ButtonPicture::SaveToolSetAs: return {kSaveToolSetAs};
    case ButtonPicture::Screenshot: return {kScreenshot};
    case ButtonPicture::Grid: return {kGrid};
    case ButtonPicture::CircleCompass: return {kCircleCompass};
    case ButtonPicture::CrossHair: return {kCrossHair};
    case ButtonPicture::ReferenceLines: return {kReferenceLines};
    case ButtonPicture::Magnifier: return {kMagnifier};
  }
  return {};
}

platform::PictureRef Draw(const Source& source) {
  if (source.rows.empty()) return {};
  const auto height = static_cast<std::int32_t>(source.rows.size());
  const auto width = static_cast<std::int32_t>(std::strlen(source.rows[0]));
  const platform::PixelLayout& layout = platform::ImagePixelLayout();
  const std::uint32_t key = platform::WordFromColor(ButtonPictures::kMaskColor, layout);
  const std::uint32_t ink = platform::WordFromColor(kInk, layout);
  const std::uint32_t light = platform::WordFromColor(kLight, layout);
  const std::uint32_t yellow = platform::WordFromColor(kYellow, layout);
  const std::uint32_t red = platform::WordFromColor(kRed, layout);
  platform::Image image(width, height, static_cast<std::uint32_t>(ButtonPictures::kMaskColor));
  std::uint32_t* bits = image.Bits();
  for (std::int32_t y = 0; y < height; ++y) {
    const char* row = source.rows[static_cast<std::size_t>(source.turn == Turn::Flip ? height - 1 - y : y)];
    std::uint32_t* out = bits + static_cast<std::ptrdiff_t>(y) * width;
    for (std::int32_t x = 0; x < width; ++x) {
      const char c = row[source.turn == Turn::Mirror ? width - 1 - x : x];
      out[x] = c == '#' ? ink : c == 'o' ? light : c == 'y' ? yellow : c == 'r' ? red : key;
    }
  }
  return platform::Picture::Bitmap(std::move(image));
}

constexpr std::size_t kCount = static_cast<std::size_t>(ButtonPictures::kLast) + 1;

}  // namespace

namespace ButtonPictures {

platform::PictureRef Get(ButtonPicture which) {
  static std::array<platform::PictureRef, kCount> drawn;
  const auto i = static_cast<std::size_t>(which);
  if (i >= kCount) return {};
  if (!drawn[i]) drawn[i] = Draw(SourceOf(which));
  return drawn[i];
}

void Apply(OrvaneButtonXP& button, ButtonPicture which) {
  button.setMaskColor(kMaskColor);
  button.setPictureSize(2);
  button.setPicture(Get(which));
}

}  // namespace ButtonPictures
