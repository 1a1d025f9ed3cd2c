#pragma once
// What each mode makes of the windows, worked out without any window: the main window's
// toolbar and buttons, the worksheet, its frame window and the normal-window button; and the
// main window's height rule (the full window in Edit mode, only the toolbar otherwise).

#include <cstdint>

#include "core/AppMode.h"

struct ModeView {
  bool toolbarEnabled = true;      // the eleven toolbar buttons
  bool pauseMinVisible = true;     // cmdPauseMin
  bool templateMinVisible = true;  // cmdTemplateMin
  bool worksheetColor = false;     // the worksheet takes the picker's colour
  bool worksheetShown = false;
  bool clickable = false;          // the worksheet takes the mouse
  bool frameShown = false;         // frmResizer, colour-keyed
  bool worksheetMaxSized = false;  // cmdWorksheetWindowNormal enabled
  bool mainWindowToTop = false;
  friend bool operator==(const ModeView&, const ModeView&) = default;
};

// maxSized: the worksheet is maximised over a monitor instead of lying in its frame.
ModeView PlanMode(AppMode mode, bool maxSized, bool templateWithBorder);

// The caption's suffix text id (303 " - Edit", 304 " - Template", 305 " - Pause").
std::int32_t ModeCaptionTextId(AppMode mode);

// The main window's height across mode switches. Heights in pixels; the Edit-mode height is
// kept in twips (15 per pixel) as the settings file stores it, in 32 bits.
struct FormHeightState {
  std::int32_t editModeFormHeight = 0;  // twips; 0: none known
  bool modeHeightPending = false;
};

// One application of the rule for `target` while `current` is the mode in force (SetMode
// calls this before it stores the new mode). windowState: 0 normal, 1 minimised, 2 maximised.
// Returns the window's new height in pixels, or its present one when it keeps it.
std::int32_t SetFormHeightForMode(FormHeightState& state, AppMode target, AppMode current,
                                  std::int32_t windowState, std::int32_t heightPixels,
                                  std::int32_t collapsedPixels);

// The stored Edit-mode height (twips) limited to the monitor the window is on: it ends at that
// monitor's bottom at the latest and is never below the window's minimum height; 0 stays 0.
std::int32_t LimitEditModeHeight(std::int32_t storedTwips, std::int32_t windowTop,
                                 std::int32_t monitorBottom, std::int32_t minHeightPixels);

// The worksheet's opacity for a transparency slider value in percent: CLng((100 - v) * 255 / 100).
std::int32_t OpacityForTransparency(float percent);
