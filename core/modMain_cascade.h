#pragma once
// The diagonal offset that each new tool gets, so that new tools do not cover each other.

namespace modMain {

// The last offset handed out, in pixels; 0 when the process starts.
extern double CascadeOffset;

// The offset for the next new tool: 24 at the first call, then growing in steps of 24 up to at
// most n / 2.3 and wrapping to -n / 2.3, where n is the smaller of the worksheet's inner width
// and height (its ScaleWidth and ScaleHeight), rounded to a whole pixel.
double NextCascadeOffset(double worksheetScaleWidth, double worksheetScaleHeight);

}  // namespace modMain
