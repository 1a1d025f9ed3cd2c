#pragma once
// The circle compass: while the left button is dragged over the worksheet's background, two
// concentric circles around the press point, the outer one through the pointer and the inner
// one smaller by the section ratio. A state machine over press, drag and release whose View
// the worksheet copies onto its three compass shapes.

#include <cstdint>

#include "platform/WinTypes.h"

struct CompassColors {
  std::uint32_t border = 0;  // both circles and the centre's border
  std::uint32_t fill = 0;    // the centre's inside
  friend bool operator==(const CompassColors&, const CompassColors&) = default;
};

// Dark green on a light background, bright green on a dark one.
CompassColors CompassColorsFor(std::uint32_t backColor);

class CircleCompass {
 public:
  // A shape's place: left, top and size (width = height), worksheet pixels.
  struct Box {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t size = 0;
    friend bool operator==(const Box&, const Box&) = default;
  };
  struct View {
    bool visible = false;
    Box outer;   // solid circle through the pointer
    Box inner;   // dashed circle, smaller by the section ratio
    Box centre;  // 3 x 3 square on the press point
    CompassColors colors;
  };

  // enabled: the user's compass switch. Anything but the left button alone hides the compass.
  void Press(std::int16_t button, float x, float y, bool enabled, std::uint32_t backColor);
  void Drag(std::int16_t button, float x, float y, bool enabled);
  void Release() { view_.visible = false; }

  const View& Current() const { return view_; }
  std::int32_t CenterX() const { return centerX_; }
  std::int32_t CenterY() const { return centerY_; }

  // Shown once the pointer is this far from the press point (after rounding).
  static constexpr std::int32_t kShowAbove = 12;
  static constexpr std::int32_t kMinRadius = 4;

 private:
  std::int32_t centerX_ = 0;
  std::int32_t centerY_ = 0;
  View view_;
};
