#pragma once
// What the grips of both tools share: their growth under the pointer, the choice of the grip
// nearest to the pointer, and the modifier snaps of a drag (Shift: one of sixteen directions,
// Ctrl: the background grid), plus the position read-out shown beside a dragged grip.
// Free functions over the grips' shapes and points; each tool keeps its own grip order,
// drag arithmetic and front order.

#include <QString>
#include <cstdint>
#include <span>

#include "core/modAPI_geometry.h"

namespace platform {
class Shape;
}

namespace ToolDrag {

// Modifier bits of a mouse event's Shift argument.
inline constexpr std::int16_t ShiftKey = 1;
inline constexpr std::int16_t CtrlKey = 2;
inline constexpr std::int16_t AltKey = 4;

inline bool HasShift(std::int16_t shift) { return (shift & ShiftKey) != 0; }
inline bool HasCtrl(std::int16_t shift) { return (shift & CtrlKey) != 0; }
// Alt and nothing else: Alt held with Shift or Ctrl means something else.
inline bool IsAltAlone(std::int16_t shift) { return shift == AltKey; }

// A grip grows by this much on every side while it is hovered or dragged (9 -> 21 pixels).
inline constexpr float GripGrowth = 6;
// A grip at most this wide is at rest; a wider one has grown.
inline constexpr float GripSmallLimit = 14;
// How far outside its edges a grip at rest is found; a grown grip only on its own area.
inline constexpr double GripRestMargin = 6;

// What a grip hit test is for: hover feedback, a press (the grip found is pressed and
// captured) or a release (the pressed look ends).
enum class GripHitMode : std::int32_t { Hover = 0, Press = 1, Release = 2 };

bool IsGripSmall(const platform::Shape& grip);
// The stencil grows a grip only while it is narrower than the limit; the measurement tool
// every small one. No grip is ever exactly as wide as the limit, so both agree in use.
bool IsGripBelowLimit(const platform::Shape& grip);
double GripHitMargin(const platform::Shape& grip);
// Left and top move out by the growth and the size grows by twice it; the centre stays.
void GrowGrip(platform::Shape& grip);
void ShrinkGrip(platform::Shape& grip);

// Index of the grip that the point hits (with its hit margin) and whose centre is nearest;
// of two at the same distance the earlier one. -1 when none is hit.
std::ptrdiff_t NearestGrip(std::span<platform::Shape* const> grips, double x, double y);

// Whether another window holds the mouse capture: hovering then highlights no grip.
bool MouseCaptured();

// p moved onto the nearest of sixteen directions from origin (multiples of Pi/8, a direction
// that rounds to a full turn counting as 0), keeping its distance. Not rounded to pixels.
modAPI::DoublePoint SnapToSixteenDirections(const modAPI::DoublePoint& origin,
                                            const modAPI::DoublePoint& p);
// The nearest point of the background grid.
modAPI::DoublePoint SnapPointToGrid(modAPI::DoublePoint p);

// "X = 12  Y = -3": the point's coordinates rounded down, as whole numbers.
QString PositionCaption(const modAPI::DoublePoint& p);

}  // namespace ToolDrag
