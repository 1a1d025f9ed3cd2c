#pragma once
// The magnifier's picture without its window: the layout of lens and rulers, where the
// captured area lies, the enlargement, the three overlays (pointer, pixel grid, hot-spot
// mark) and the four rulers. Everything works on rows of 32-bit image words; colours, pens
// and raster operations are resolved once per call.

#include <array>
#include <cstdint>

#include "platform/CursorImage.h"
#include "platform/Image.h"
#include "platform/WinTypes.h"

namespace lens {

// The raster operation of the grid and the hot-spot mark; the values are those stored in
// the settings file. Inverted, Restrained and Color are what the options dialog offers.
enum class LensDrawMode : std::int32_t {
  Inverted = 6,    // not the destination
  Xor = 7,         // xor with a dark grey
  Restrained = 9,  // and with a light grey: darkens slightly
  Color = 13,      // the chosen colour
  Merge = 15,      // or with a dark grey
};

// The hot-spot mark's shape; a value outside 0 to 7 draws no mark.
enum class HotSpotShape : std::int32_t {
  Square = 0,
  FullCross = 1,
  OpenCross = 2,  // a cross open at the pixel
  SquareOpenCross = 3,
  Point = 4,
  FullDiagonals = 5,
  OpenDiagonals = 6,
  SquareOpenDiagonals = 7,
};

// Where a ruler counts from.
enum class RulerOrigin : std::int32_t {
  Worksheet = 0,      // the worksheet window's top-left corner
  Magnifier = 1,      // the lens's first magnified pixel
  PrimaryScreen = 2,  // the primary monitor's top-left corner
  AllScreens = 3,     // the virtual screen's top-left corner
};

enum class RulerSide { Top, Bottom, Right, Left };

inline constexpr std::int32_t kBackColor = 0x4A4A4A;
inline constexpr std::int32_t kMargin = 5;
inline constexpr std::int32_t kRulerHeight = 16;  // top and bottom rulers
inline constexpr std::int32_t kRulerWidth = 28;   // left and right rulers
inline constexpr std::int16_t kMinFactor = 1;
inline constexpr std::int16_t kMaxFactor = 10;

// The public settings of the magnifier, as plain values.
struct LensSettings {
  bool CursorOn = true;
  bool HotSpotOn = true;
  HotSpotShape HotSpotStyle = HotSpotShape::OpenCross;
  std::int32_t HotSpotColor = 0xFF0000;  // blue
  LensDrawMode HotSpotDrawMode = LensDrawMode::Restrained;
  bool GridOn = true;
  std::int32_t GridColor = 0xBFBFBF;
  LensDrawMode GridDrawMode = LensDrawMode::Restrained;
  // Order of the overlays: 0 C G H, 1 C H G, 2 H C G, 3 H G C, 4 G C H, 5 G H C (C pointer,
  // G grid, H hot-spot mark); any other value draws none.
  std::int32_t CGHZOrder = 0;
  // Screen capture and enlargement in one step. The X server has no layered windows to leave
  // out, so both ways read the same pixels.
  bool IgnoreLayered = false;
  RulerOrigin RulTOrigin = RulerOrigin::Worksheet;
  RulerOrigin RulLOrigin = RulerOrigin::Worksheet;
  RulerOrigin RulBOrigin = RulerOrigin::Magnifier;
  RulerOrigin RulROrigin = RulerOrigin::Magnifier;
  // The worksheet window's top-left corner in screen pixels, set by its frame window.
  std::int32_t RefPointX = 0;
  std::int32_t RefPointY = 0;
  bool RefPointOn = false;  // kept for the settings it stands for; nothing reads it
  friend bool operator==(const LensSettings&, const LensSettings&) = default;
};

// Which rulers are on.
struct RulerSwitches {
  bool Top = true;
  bool Bottom = true;
  bool Left = true;
  bool Right = true;
};

// Where everything lies in the magnifier's client area. Rectangles of rulers that are off
// are empty.
struct LensLayout {
  std::int32_t LensWidth = 300;  // the enlarged image, a whole multiple of the factor
  std::int32_t LensHeight = 300;
  std::int32_t CaptureWidth = 75;  // the screen area, LensWidth / factor
  std::int32_t CaptureHeight = 75;
  std::int32_t Trim = 0;  // 1 when the grid is shown: its last line is left off
  platform::RECT Lens;    // the lens picture: LensWidth - Trim by LensHeight - Trim
  platform::RECT RulerTop, RulerBottom, RulerLeft, RulerRight;
  friend bool operator==(const LensLayout&, const LensLayout&) = default;
};

// Places lens and rulers in a client area of the given size (ArrangeControls).
LensLayout ArrangeControls(std::int32_t clientWidth, std::int32_t clientHeight,
                           std::int16_t factor, bool gridOn, RulerSwitches rulers);

// The factor kept within 1 to 10.
std::int16_t ClampFactor(double factor);

// The top-left screen pixel of the captured area: the pointer in its middle (for an even size
// in the right or lower middle pixel), then kept inside the virtual screen, right and bottom
// edge last.
platform::POINTAPI CaptureOrigin(platform::POINTAPI cursor, std::int32_t captureWidth,
                                 std::int32_t captureHeight, const platform::RECT& virtualScreen);

// Where the next tick's capture is expected: the captured area's place (CaptureOrigin) if the
// pointer goes on from `now` as it came from `before` in the last tick, grown on every side
// by a margin for a change of pace (the wider, the faster the pointer went).
platform::RECT ExpectedCaptureArea(platform::POINTAPI now, platform::POINTAPI before,
                                   std::int32_t captureWidth, std::int32_t captureHeight,
                                   const platform::RECT& virtualScreen);

// Every capture pixel as a factor by factor block, from the buffer's top-left; what does not
// fit the buffer is left off.
void Magnify(const platform::Image& capture, platform::Image& buffer, std::int32_t factor);

// The pen colours of the fixed draw modes (&HBBGGRR).
std::int32_t GridPenColor(LensDrawMode mode, std::int32_t gridColor);
std::int32_t HotSpotPenColor(LensDrawMode mode, std::int32_t hotSpotColor);

// One frame's geometry: what the overlays need to know besides the settings.
struct LensFrame {
  std::int32_t Factor = 4;
  std::int32_t LensWidth = 300;
  std::int32_t LensHeight = 300;
  platform::POINTAPI Cursor;         // the pointer, screen pixels
  platform::POINTAPI CaptureOrigin;  // top-left pixel of the captured area
  friend bool operator==(const LensFrame&, const LensFrame&) = default;
};

// The pixel grid: one line on the last column and the last row of every magnified pixel.
// Only for factors of 2 and more.
void DrawGrid(platform::Image& buffer, const LensFrame& frame, LensDrawMode mode,
              std::int32_t colour);
// The pointer with its hot spot on the magnified pixel under the pointer, enlarged by the
// factor; a hidden pointer draws nothing.
void DrawCursor(platform::Image& buffer, const LensFrame& frame,
                const platform::CursorImage& cursor);
// The mark around the magnified pixel of screen point (x, y).
void DrawHotSpotMark(platform::Image& buffer, const LensFrame& frame, bool gridOn,
                     std::int32_t x, std::int32_t y, std::int32_t colour, LensDrawMode mode,
                     HotSpotShape style);
// The three overlays in the order the settings give, each when it is switched on.
void DrawOverlays(platform::Image& buffer, const LensFrame& frame, const LensSettings& settings,
                  const platform::CursorImage& cursor);

// The enlargement and the overlays in one: the same pixels as Magnify followed by
// DrawOverlays, with the grid drawn during the enlargement where the order allows it.
void ComposeLens(const platform::Image& capture, platform::Image& buffer, const LensFrame& frame,
                 const LensSettings& settings, const platform::CursorImage& cursor);

// --- rulers ---

// Everything a ruler's picture depends on; the picture is drawn again only when it changes.
struct RulerState {
  RulerSide Side = RulerSide::Top;
  std::int32_t Width = 0;   // the ruler's picture
  std::int32_t Height = 0;
  std::int32_t Factor = 1;
  std::int32_t Offset = 0;  // the number of the lens's first magnified pixel
  std::int32_t Shift = 0;   // picture position of the first magnified pixel's tick
  std::int32_t Step = 1;    // numbers every 10 * Step screen pixels
  std::int32_t From = 0;    // range of p, lens pixels relative to the first magnified pixel
  std::int32_t To = 0;
  friend bool operator==(const RulerState&, const RulerState&) = default;
};

// The column within a magnified pixel that its tick (and the hot-spot mark's centre) uses.
std::int32_t CentreColumn(std::int32_t factor, bool gridOn);
// Numbers every 10, 20 or 50 screen pixels, as the ruler font's "-0000 " fits the factor.
std::int32_t NumberStep(std::int32_t factor);
// 6, 4, 3 or 0 pixels (one less shows).
std::int32_t TickLength(std::int32_t value, std::int32_t factor);
// The offset of a ruler's numbers for its origin; an origin outside 0 to 3 counts from the
// lens, as "Magnifier" does.
std::int32_t RulerOffset(RulerOrigin origin, bool horizontal, platform::POINTAPI captureOrigin,
                         const LensSettings& settings, const platform::RECT& virtualScreen);
// The state of one ruler in a layout.
RulerState MakeRulerState(RulerSide side, const LensLayout& layout, std::int32_t factor,
                        bool gridOn, std::int32_t offset);

// One ruler's picture: its gradient is cached for its size, the digits of its font are
// cached once, and the ticks and numbers are drawn again only when the state changes.
class RulerPainter {
 public:
  // Draws into target (which takes the state's size) when the state or the size differs from
  // the last call; returns whether it drew.
  bool Paint(platform::Image& target, const RulerState& state);
  void Invalidate() { valid_ = false; }

 private:
  void FillGradient(const RulerState& state);
  RulerState last_;
  bool valid_ = false;
  platform::Image gradient_;
  RulerSide gradientSide_ = RulerSide::Top;
};

// The text of a ruler number as the ruler draws it, at a top-left corner; its width.
void DrawRulerNumber(platform::Image& target, std::int32_t x, std::int32_t y,
                     std::int32_t value, std::int32_t colour);
std::int32_t RulerNumberWidth(std::int32_t value);

}  // namespace lens
