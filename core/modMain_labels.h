#pragma once
// Placing the outlined labels: by an anchor code with the text aligned to it, and beside a
// point inside an area. Works on any label with Left, Top, Width, Height, Move(Left, Top),
// setAlignment (0 left, 1 right, 2 centred), TextWidth and TextHeight; the text occupies the
// top TextHeight of the label.

#include <cstdint>

#include "core/modAPI_layout.h"
#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "core/modAPI_geometry.h"

namespace modMain {

inline constexpr double LabelBesideGap = 12.0;

template <typename Label>
void PlaceLabel(Label& label, modAPI::DoublePoint point, std::int32_t anchor, bool withGap) {
  switch (anchor) {
    case 0: case 1: case 2: label.setAlignment(2); break;
    case 3: case 5: case 6: label.setAlignment(1); break;
    case 4: case 7: case 8: label.setAlignment(0); break;
    default: break;
  }
  // At the bottom anchors the bottom of the text, not of the label, comes to the point.
  if (anchor == 2 || anchor == 6 || anchor == 7)
    point.Y += static_cast<double>(label.Height()) - label.TextHeight();
  modAPI::PlaceObject(label, point, anchor, withGap);
}

// Left of the point and right-aligned, ending 12 pixels before it; kept inside the area, and
// flipped to the right of the point, left-aligned, where the text would begin left of the area.
template <typename Label>
void PlaceLabelBeside(Label& label, const modAPI::DoublePoint& point, float areaWidth,
                      float areaHeight) {
  const double width = label.Width(), height = label.Height();
  double left = point.X - width - LabelBesideGap;
  double top = point.Y - height / 2;
  if (static_cast<float>(top + label.TextHeight()) > areaHeight) top = areaHeight - label.TextHeight();
  if (left + width > areaWidth) left = areaWidth - width;
  if (top < 0) top = 0;
  if (left + width - label.TextWidth() < 0) {
    left = point.X + LabelBesideGap;
    if (left < 0) left = 0;
    label.setAlignment(0);
  } else {
    label.setAlignment(1);
  }
  label.Move(static_cast<float>(vb::Int(left)), static_cast<float>(vb::Int(top)));
}

}  // namespace modMain
