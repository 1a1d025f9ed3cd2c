#include "core/modMain_cascade.h"

#include <algorithm>

#include "core/Rounding.h"

namespace modMain {

double CascadeOffset = 0;

double NextCascadeOffset(double worksheetScaleWidth, double worksheetScaleHeight) {
  constexpr double kStep = 24;
  CascadeOffset += kStep;
  const double n = vb::CLng(std::min(worksheetScaleWidth, worksheetScaleHeight));
  if (CascadeOffset > n / 2.3) CascadeOffset = -n / 2.3;
  return CascadeOffset;
}

}  // namespace modMain
