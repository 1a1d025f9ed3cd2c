#pragma once
// A device context over a 32-bit image: the window system's drawing vocabulary
// (pens, brushes, raster operations, lines that leave out their last pixel, polylines,
// Béziers, rectangles, ellipses, text, blits, pixels) implemented on our own pixels, so that
// every line end, dot pattern and raster operation can be checked pixel by pixel.
//
// All coordinates are logical: the state's origin is added to reach the image's pixels, and
// the clip rectangle (in image pixels) bounds everything that is drawn.
//
// Each call resolves its colours, pen, raster operation and clip once and then writes rows
// and spans of image words; no loop runs over more than the visible part of a shape, so a
// frame of a billion pixels costs what its visible pixels cost.

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/WinTypes.h"

namespace platform {

// Pen styles. Dotted and dashed pens are always one pixel wide.
inline constexpr std::int32_t PS_SOLID = 0;
inline constexpr std::int32_t PS_DASH = 1;        // 18 on, 6 off
inline constexpr std::int32_t PS_DOT = 2;         // 3 on, 3 off
inline constexpr std::int32_t PS_DASHDOT = 3;     // 9 on, 6 off, 3 on, 6 off
inline constexpr std::int32_t PS_DASHDOTDOT = 4;  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
inline constexpr std::int32_t PS_NULL = 5;

// Raster operations of pens and shape interiors (result from pen P and destination D).
inline constexpr std::int32_t R2_BLACK = 1;
inline constexpr std::int32_t R2_NOTMERGEPEN = 2;
inline constexpr std::int32_t R2_MASKNOTPEN = 3;
inline constexpr std::int32_t R2_NOTCOPYPEN = 4;
inline constexpr std::int32_t R2_MASKPENNOT = 5;
inline constexpr std::int32_t R2_NOT = 6;
inline constexpr std::int32_t R2_XORPEN = 7;
inline constexpr std::int32_t R2_NOTMASKPEN = 8;
inline constexpr std::int32_t R2_MASKPEN = 9;
inline constexpr std::int32_t R2_NOTXORPEN = 10;
inline constexpr std::int32_t R2_NOP = 11;
inline constexpr std::int32_t R2_MERGENOTPEN = 12;
inline constexpr std::int32_t R2_COPYPEN = 13;
inline constexpr std::int32_t R2_MERGEPENNOT = 14;
inline constexpr std::int32_t R2_MERGEPEN = 15;
inline constexpr std::int32_t R2_WHITE = 16;

// Raster operations of blits (source S, destination D, the brush as pattern P).
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086;
inline constexpr std::uint32_t SRCAND = 0x008800C6;
inline constexpr std::uint32_t SRCINVERT = 0x00660046;
inline constexpr std::uint32_t SRCERASE = 0x00440328;
inline constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
inline constexpr std::uint32_t NOTSRCERASE = 0x001100A6;
inline constexpr std::uint32_t MERGECOPY = 0x00C000CA;
inline constexpr std::uint32_t MERGEPAINT = 0x00BB0226;
inline constexpr std::uint32_t PATCOPY = 0x00F00021;
inline constexpr std::uint32_t PATINVERT = 0x005A0049;
inline constexpr std::uint32_t DSTINVERT = 0x00550009;
inline constexpr std::uint32_t BLACKNESS = 0x00000042;
inline constexpr std::uint32_t WHITENESS = 0x00FF0062;
// Asks a screen capture to include layered windows; no effect between images.
inline constexpr std::uint32_t CAPTUREBLT = 0x40000000;

inline constexpr std::int32_t TRANSPARENT = 1;
inline constexpr std::int32_t OPAQUE = 2;

// DrawText formats.
inline constexpr std::uint32_t DT_LEFT = 0x0;
inline constexpr std::uint32_t DT_CENTER = 0x1;
inline constexpr std::uint32_t DT_RIGHT = 0x2;
inline constexpr std::uint32_t DT_VCENTER = 0x4;
inline constexpr std::uint32_t DT_BOTTOM = 0x8;
inline constexpr std::uint32_t DT_WORDBREAK = 0x10;
inline constexpr std::uint32_t DT_SINGLELINE = 0x20;
inline constexpr std::uint32_t DT_NOCLIP = 0x100;
inline constexpr std::uint32_t DT_CALCRECT = 0x400;
// Without it "&" underlines the next character and "&&" draws one "&".
inline constexpr std::uint32_t DT_NOPREFIX = 0x800;

struct Pen {
  std::int32_t Style = PS_SOLID;
  std::int32_t Width = 1;
  std::uint32_t Color = 0;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  std::uint32_t Color = 0xFFFFFF;
  bool Hollow = false;  // a null brush: shapes are not filled
  friend bool operator==(const Brush&, const Brush&) = default;
};

// A point in continuous pixel units, where pixel (x, y) covers [x, x + 1) x [y, y + 1).
struct PointF {
  double X = 0;
  double Y = 0;
};
using Polygon = std::vector<PointF>;

// The mutable drawing state; Save/Restore and StateSaver keep it whole.
struct DrawState {
  Pen pen;
  Brush brush;
  std::int32_t rop2 = R2_COPYPEN;
  Font font;
  std::uint32_t textColor = 0;
  std::uint32_t backColor = 0xFFFFFF;
  // On every drawing surface the gaps of dotted pens and the cells behind text
  // stay transparent until a caller asks for OPAQUE.
  std::int32_t backMode = TRANSPARENT;
  POINTAPI origin;        // added to logical coordinates
  bool clipped = false;
  RECT clip;              // image pixels, right and bottom exclusive
  POINTAPI position;      // the current position of MoveTo/LineTo
};

namespace raster {
struct PenOp;
}

// A line of a wrapped text: the characters [Start, End) of the text.
struct TextLineSpan {
  qsizetype Start = 0;
  qsizetype End = 0;
  friend bool operator==(const TextLineSpan&, const TextLineSpan&) = default;
};

// The lines DrawText draws: the text's own line breaks ("\r\n", "\r" or "\n") and, with
// `wordBreak`, greedy breaks at blanks so that a line fits `width` (a word wider than the
// width keeps a line of its own). Lines keep their blanks as written.
std::vector<TextLineSpan> WrapText(const Font& font, const QString& text, std::int32_t width,
                                   bool wordBreak);

class DeviceContext {
 public:
  explicit DeviceContext(Image& target);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  Image& Target() { return *target_; }
  const Image& Target() const { return *target_; }

  // --- state ---
  DrawState& State() { return state_; }
  const DrawState& State() const { return state_; }
  void Save();
  // Restores the state saved last; nothing when none is saved.
  void Restore();
  void SetPen(std::int32_t style, std::int32_t width, std::uint32_t colour);
  void SetPen(const Pen& pen) { SetPen(pen.Style, pen.Width, pen.Color); }
  void SetBrush(std::uint32_t colour) { state_.brush = Brush{colour, false}; }
  void SetHollowBrush() { state_.brush.Hollow = true; }
  // Returns the previous operation; a code outside 1 to 16 is ignored (and 0 returned).
  std::int32_t SetRop2(std::int32_t rop);
  void SetTextColor(std::uint32_t colour) { state_.textColor = colour; }
  void SetBkColor(std::uint32_t colour) { state_.backColor = colour; }
  void SetBkMode(std::int32_t mode) { state_.backMode = mode; }
  void SetFont(const Font& font) { state_.font = font; }
  void SetOrigin(std::int32_t x, std::int32_t y) { state_.origin = POINTAPI{x, y}; }
  // Narrows the clip to a logical rectangle (intersected with the present clip).
  void IntersectClip(const RECT& logical);
  void ClearClip() { state_.clipped = false; }

  // --- lines: one-pixel pens leave out the last pixel; the style pattern runs on through
  // consecutive LineTo calls and along a polyline, and starts again at MoveTo ---
  void MoveTo(std::int32_t x, std::int32_t y);
  void LineTo(std::int32_t x, std::int32_t y);
  void Polyline(std::span<const POINTAPI> points);
  // Independent lines, points 2k and 2k + 1 each, drawn as MoveTo and LineTo would draw them
  // one after the other (the pattern starts anew at each; the current position ends at the
  // last end), with the pen looked at once. An odd last point is ignored.
  void Lines(std::span<const POINTAPI> pairs);
  // 1 + 3n points: a start and n cubic segments of two control points and an end.
  void PolyBezier(std::span<const POINTAPI> points);

  // --- shapes: outline with the pen, inside with the brush, right and bottom exclusive ---
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  // Fills every pixel whose centre lies inside the polygons (even-odd, so an inner polygon
  // cuts a hole) with the colour through the raster operation. Logical continuous units.
  void FillPolygons(std::span<const Polygon> polygons, std::uint32_t colour);
  // Copies, ignoring the raster operation.
  void FillRect(const RECT& r, std::uint32_t colour);
  void FrameRect(const RECT& r, std::uint32_t colour);
  // The dotted focus frame, drawn by inverting every other pixel; drawing it twice removes it.
  void DrawFocusRect(const RECT& r);

  // --- text, measured and drawn with the same metrics ---
  void TextOut(std::int32_t x, std::int32_t y, const QString& text);
  TextSize TextExtent(const QString& text) const { return MeasureText(state_.font, text); }
  // Draws (or with DT_CALCRECT measures, setting Right and Bottom) and returns the height.
  // Lines are wrapped as WrapText does; "&" prefixes are drawn as underlines unless
  // DT_NOPREFIX is given.
  std::int32_t DrawText(const QString& text, RECT& rect, std::uint32_t format);

  // --- pixels and blits ---
  std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
  void BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
              const Image& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop);
  void BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
              const DeviceContext& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop);
  // Nearest-pixel scaling, or with `halftone` the average of the source pixels each
  // destination pixel covers.
  void StretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  const Image& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                  std::int32_t sh, std::uint32_t rop, bool halftone = false);

 private:
  struct TextCache;
  // Image pixels that may change: the target cut to the clip, right and bottom exclusive.
  struct Box {
    std::int64_t l, t, r, b;
  };
  Box DrawBounds() const;
  bool Visible(std::int32_t x, std::int32_t y) const;
  std::uint32_t* Row(std::int64_t y);
  // Applies a pen operation to a rectangle of image pixels, cut to DrawBounds.
  void FillDevice(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                  const raster::PenOp& op);
  // `visible`: the caller knows every point lies in the visible part (DrawBounds).
  void Stroke(std::span<const POINTAPI> points, bool continuePattern, bool visible = false);
  void StrokeThin(std::span<const POINTAPI> points, bool visible);
  struct ThinPen;
  ThinPen ResolveThinPen() const;
  // Returns the pattern position after the points, from `counter` on.
  static std::int32_t StrokeThin(const ThinPen& pen, std::span<const POINTAPI> points,
                                 bool visible, std::int32_t counter);
  void StrokeWide(std::span<const POINTAPI> points);
  void TextLine(std::int32_t x, std::int32_t y, const QString& line, const RECT* clip);

  Image* target_;
  DrawState state_;
  std::vector<DrawState> saved_;
  std::int32_t styleCounter_ = 0;  // modulo the longest pattern period
  std::vector<POINTAPI> curve_;    // PolyBezier's flattened points
  std::unique_ptr<TextCache> text_;
};

// Keeps a context's state for a scope.
class StateSaver {
 public:
  explicit StateSaver(DeviceContext& dc) : dc_(dc) { dc_.Save(); }
  ~StateSaver() { dc_.Restore(); }
  StateSaver(const StateSaver&) = delete;
  StateSaver& operator=(const StateSaver&) = delete;

 private:
  DeviceContext& dc_;
};

// The result of a pen operation for one destination value.
std::uint32_t ApplyRop2(std::int32_t rop, std::uint32_t pen, std::uint32_t destination);
// The result of a blit operation (its middle byte, the ternary code) for one pixel.
std::uint32_t ApplyRop3(std::uint32_t rop, std::uint32_t pattern, std::uint32_t source,
                        std::uint32_t destination);

// Polygons of an ellipse inscribed in a box and of a rectangle with elliptic corners of radii
// rx, ry, in continuous units.
Polygon EllipsePolygon(double left, double top, double right, double bottom);
Polygon RoundRectPolygon(double left, double top, double right, double bottom, double rx,
                         double ry);
// A cubic Bézier chain (1 + 3n points) flattened into whole-pixel points, consecutive
// duplicates dropped; the second form replaces the contents of `out`, keeping its storage.
std::vector<POINTAPI> FlattenBezier(std::span<const PointF> points);
void FlattenBezier(std::span<const PointF> points, std::vector<POINTAPI>& out);

}  // namespace platform
