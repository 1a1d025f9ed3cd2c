#include "mainwindow/ModeRules.h"

#include <algorithm>

#include "core/Rounding.h"
#include "platform/WinTypes.h"

ModeView PlanMode(AppMode mode, bool maxSized, bool templateWithBorder) {
  ModeView v;
  switch (mode) {
    case AppMode::Edit:
      v.worksheetColor = true;
      v.worksheetShown = true;
      v.clickable = true;
      v.frameShown = !maxSized;
      v.worksheetMaxSized = maxSized;
      v.mainWindowToTop = true;
      break;
    case AppMode::Template:
      v.templateMinVisible = false;
      v.worksheetShown = true;
      v.frameShown = !maxSized && templateWithBorder;
      // The normal-window button is offered only where a frame can be shown in this mode.
      v.worksheetMaxSized = maxSized && templateWithBorder;
      break;
    case AppMode::Pause:
      v.toolbarEnabled = false;
      v.pauseMinVisible = false;
      break;
  }
  return v;
}

std::int32_t ModeCaptionTextId(AppMode mode) { return 303 + ToNumber(mode); }

std::int32_t SetFormHeightForMode(FormHeightState& state, AppMode target, AppMode current,
                                  std::int32_t windowState, std::int32_t heightPixels,
                                  std::int32_t collapsedPixels) {
  state.modeHeightPending = false;
  if (windowState != platform::vbNormal) {
    if (windowState == platform::vbMinimized) state.modeHeightPending = true;
    return heightPixels;
  }
  if (target != AppMode::Edit) {
    if (current == AppMode::Edit) {
      state.editModeFormHeight = static_cast<std::int32_t>(platform::PixelsToTwips(heightPixels));
    }
    return collapsedPixels;
  }
  // A window that the user has resized in the meantime keeps its height.
  if (heightPixels == collapsedPixels && state.editModeFormHeight > 0) {
    return std::max(vb::CLng(platform::TwipsToPixels(state.editModeFormHeight)), collapsedPixels);
  }
  return heightPixels;
}

std::int32_t LimitEditModeHeight(std::int32_t storedTwips, std::int32_t windowTop,
                                 std::int32_t monitorBottom, std::int32_t minHeightPixels) {
  if (storedTwips <= 0) return 0;
  const double top = platform::PixelsToTwips(windowTop);
  const double bottom = platform::PixelsToTwips(monitorBottom);
  double height = storedTwips;
  if (height + top > bottom) height = bottom - top;
  height = std::max(height, platform::PixelsToTwips(minHeightPixels));
  return vb::CLng(height);
}

std::int32_t OpacityForTransparency(float percent) {
  return vb::CLng((100.0 - static_cast<double>(percent)) * 255.0 / 100.0);
}
