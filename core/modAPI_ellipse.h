#pragma once
// Ellipses of the pattern catalogue drawn as four cubic Bézier segments, turned twice: by a
// pre-rotation inside the unit square and by the stencil's rotation after mapping.

#include <array>

#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "core/modAPI_geometry.h"
#include "core/modAPI_state.h"
#include "platform/WinTypes.h"

namespace platform {
class DeviceContext;
}

namespace modAPI {

// The quarter-ellipse Bézier factor the program has always drawn with.
inline constexpr double EllipseBezierFactor = 0.551784;

// The 13 control points, from the top clockwise on the screen, in whole pixels.
std::array<platform::POINTAPI, 13> RotatedEllipsePoints(const PatternItem& ellipse, double scaleX,
                                                        double scaleY, double offsetX,
                                                        double offsetY, double preRotation,
                                                        double rotation);
// The same with the two angles' cosines and sines given (cos(-angle), sin(-angle)), for a
// caller that maps many ellipses under the same two turns: the same points to the last bit.
struct EllipseTurns {
  double preC, preS, rotC, rotS;
};
EllipseTurns MakeEllipseTurns(double preRotation, double rotation);
std::array<platform::POINTAPI, 13> RotatedEllipsePoints(const PatternItem& ellipse, double scaleX,
                                                        double scaleY, double offsetX,
                                                        double offsetY, const EllipseTurns& turns);
// Draws them with one PolyBezier in the context's current pen.
void DrawRotatedEllipse(platform::DeviceContext& dc, const PatternItem& ellipse, double scaleX,
                        double scaleY, double offsetX, double offsetY, double preRotation,
                        double rotation);

}  // namespace modAPI
