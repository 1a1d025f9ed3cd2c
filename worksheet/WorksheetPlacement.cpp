#include "worksheet/WorksheetPlacement.h"

#include <algorithm>

platform::RECT WorksheetRectOnFrame(platform::POINTAPI clientOrigin, std::int32_t scaleWidth,
                                    std::int32_t scaleHeight) {
  const std::int32_t left = clientOrigin.x + kFrameInset;
  const std::int32_t top = clientOrigin.y + kFrameInset;
  const std::int32_t right = clientOrigin.x + scaleWidth - kFrameInset;
  const std::int32_t bottom = clientOrigin.y + scaleHeight - kFrameInset;
  return platform::RECT{left, top, std::max(left, right), std::max(top, bottom)};
}

MaxSizedPlacement MaxSizedPlacementOn(const platform::MonitorInfo& monitor) {
  if (monitor.bounds.Left == 0 && monitor.bounds.Top == 0) return {monitor.workArea, false};
  return {monitor.bounds, true};
}

PlacementStep DecidePlacement(bool placementRunning, bool frameMaximized, bool frameVisible,
                              bool worksheetMaxSized) {
  if (placementRunning) return PlacementStep::Skip;
  if (frameMaximized) return PlacementStep::Maximize;
  // The maximising run hides the frame and sets it back to normal; the window system may
  // report that change later, and acting on it would pull the worksheet back into the frame.
  if (!frameVisible && worksheetMaxSized) return PlacementStep::Skip;
  return PlacementStep::Normal;
}
