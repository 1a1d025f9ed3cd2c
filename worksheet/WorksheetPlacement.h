#pragma once
// Where the worksheet goes: on its frame window's client area, or maximised on its monitor.
// Pure arithmetic over rectangles and a monitor, so that every case can be checked without a
// window system.

#include <cstdint>

#include "platform/Monitors.h"
#include "platform/WinTypes.h"

// The worksheet lies this many pixels inside each edge of the frame window's client area.
inline constexpr std::int32_t kFrameInset = 5;

// The worksheet's screen rectangle on a client area of the given size whose top-left corner
// lies at clientOrigin on the screen. A client area too small for the insets gives an empty
// rectangle at the inset corner, never a negative size.
platform::RECT WorksheetRectOnFrame(platform::POINTAPI clientOrigin, std::int32_t scaleWidth,
                                    std::int32_t scaleHeight);

// A maximised worksheet: the whole monitor it lies on. On the monitor whose top-left corner is
// the screen origin (the primary one) it is instead restored to exactly that monitor's work
// area, so the desktop's panels stay visible; elsewhere it stays maximised over the monitor.
struct MaxSizedPlacement {
  platform::RECT rect;
  bool maximized = false;
  friend bool operator==(const MaxSizedPlacement&, const MaxSizedPlacement&) = default;
};
MaxSizedPlacement MaxSizedPlacementOn(const platform::MonitorInfo& monitor);

// What one run of the frame window's placement does.
enum class PlacementStep {
  Skip,      // nothing: a placement is already running, or the frame is hidden behind a
             // maximised worksheet and only reports its own return to the normal state
  Normal,    // the worksheet on the frame's client area
  Maximize,  // the frame hidden and the worksheet maximised
};
PlacementStep DecidePlacement(bool placementRunning, bool frameMaximized, bool frameVisible,
                              bool worksheetMaxSized);

// Remembers the frame window's outer size at the last placement, so that a move alone does not
// repaint the frame and a resize repaints it once per new size.
class FrameSizeMemo {
 public:
  // True (and the size kept) when the size differs from the one kept last.
  bool Changed(std::int32_t width, std::int32_t height) {
    if (width == width_ && height == height_) return false;
    width_ = width;
    height_ = height;
    return true;
  }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

// Holds a flag for a scope: the placement runs once at a time, whatever messages the window
// system sends while it moves and hides windows.
class ReentryGuard {
 public:
  explicit ReentryGuard(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
  ~ReentryGuard() {
    if (entered_) flag_ = false;
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;
  bool Entered() const { return entered_; }

 private:
  bool& flag_;
  bool entered_;
};
