#pragma once
// What a stencil paints, as a list of drawing calls in whole pixels: lines, polylines and
// Bézier chains, all with the stencil's one pen. The list is built from the stencil's state
// alone, so its geometry can be checked without pixels, and then drawn through a device
// context in one pass.
//
// Every item of every slot is mapped anew on each build: the unit square is first turned by
// the slot's pre-rotation about its centre, then stretched onto the rectangle, then turned
// with the stencil about the rectangle's centre (unless the drawing is to stay unturned).

#include <cstdint>
#include <span>
#include <vector>

#include "core/modAPI_geometry.h"
#include "platform/DeviceContext.h"
#include "platform/WinTypes.h"
#include "worksheet/PatternSetting.h"

// The line style index: 0 dotted, 1 dashed, n >= 2 solid and n - 1 pixels wide. The line
// style dialog offers 0 to 4; anything read from outside is held to that range.
inline constexpr std::int32_t LineStyleDotted = 0;
inline constexpr std::int32_t LineStyleDashed = 1;
inline constexpr std::int32_t MaxLineStyleIndex = 4;
platform::Pen LineStylePen(std::int32_t lineWidth, std::uint32_t colour);

// The two whole-pixel conversions of the drawing, saturating at the ends of the Long range:
// a line's ends are rounded half away from zero (modAPI::RoundDecimals), the points of a
// polyline half to even (vb::CLng). The same results as those, without their library calls.
std::int32_t LinePixel(double v);
std::int32_t PathPixel(double v);

class StencilDrawList {
 public:
  enum class Kind : std::uint8_t {
    Line,      // two points; the last pixel is left out
    Polyline,  // two or more points
    Bezier,    // 1 + 3n points
  };
  struct Item {
    Kind kind;
    std::uint32_t first;  // into Points()
    std::uint32_t count;
  };

  platform::Pen pen;

  void Clear();
  bool Empty() const { return items_.empty(); }
  const std::vector<Item>& Items() const { return items_; }
  std::span<const platform::POINTAPI> Points(const Item& item) const {
    return {points_.data() + item.first, item.count};
  }

  void AddLine(platform::POINTAPI from, platform::POINTAPI to);
  // A polyline grown at the end of the list: started with two points, then one more at a
  // time (the last item must be the polyline started).
  void StartPolyline(platform::POINTAPI from, platform::POINTAPI to);
  void ExtendPolyline(platform::POINTAPI to);
  void AddBezier(std::span<const platform::POINTAPI> points);

  // Sets the pen once, then draws every item in order.
  void Draw(platform::DeviceContext& dc) const;
  // The pixels Draw may change: the points' bounds (a Bézier curve stays inside its control
  // points) widened by the pen's reach. Empty for an empty list.
  platform::RECT Bounds() const;

 private:
  void Add(Kind kind, std::span<const platform::POINTAPI> points);
  std::vector<Item> items_;
  std::vector<platform::POINTAPI> points_;
};

// What the painting reads of a stencil.
struct StencilPicture {
  modAPI::DoubleRect RectBound;  // inclusive edges
  double RotationAngle = 0;
  std::uint32_t Color = 0;
  std::int32_t LineWidth = 0;
  std::span<const PatternSetting> Patterns;
  // False while the mouse demonstration runs or is previewed: drawn as if at angle 0.
  bool Rotate = true;
};

// Replaces the list's contents (keeping its storage) with the stencil's drawing. Nothing is
// added before the catalogue has been built or for a slot without a valid pattern.
void BuildStencilDrawList(const StencilPicture& picture, StencilDrawList& list);
