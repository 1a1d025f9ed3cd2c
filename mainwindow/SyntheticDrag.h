#pragma once
// The automatic mouse action of a stencil: a left-button drag from the stencil's top-left
// corner to its bottom-right corner (of the rectangle as it lies unturned), played through
// the system's own pointer so that it reaches whatever window lies under the stencil. The
// worksheet goes to Template mode first so that it lets the input through, and the
// program's windows that could be in the way (the magnifier, the frame window, the main
// window) step aside while the input is sent and come back afterwards, as does the pointer.
//
// What the drag needs of the stencil's panel, the worksheet and the main window is the small
// interface SyntheticDragHost; the panel implements it.

#include <cstdint>
#include <functional>

#include "core/modAPI_geometry.h"
#include "platform/Timer.h"
#include "platform/WinTypes.h"

// The windows around the drag: the worksheet it plays on, the mode that makes the worksheet
// let input through, and the program's windows that step aside while it plays.
class SyntheticDragWindows {
 public:
  virtual ~SyntheticDragWindows() = default;
  // A worksheet client point on the screen.
  virtual platform::POINTAPI WorksheetToScreen(platform::POINTAPI client) const = 0;
  // Template mode, without minimising the main window.
  virtual void SetTemplateMode() = 0;
  virtual bool LensVisible() const = 0;
  virtual void setLensVisible(bool visible) = 0;
  virtual bool FrameVisible() const = 0;
  virtual void setFrameVisible(bool visible) = 0;
  // The main window: whether its state is normal (neither minimised nor maximised), and its
  // left edge in screen pixels.
  virtual bool MainWindowNormal() const = 0;
  virtual std::int32_t MainWindowLeft() const = 0;
  virtual void setMainWindowLeft(std::int32_t left) = 0;
};

// The stencil being dragged across, with the windows around it.
class SyntheticDragHost : public SyntheticDragWindows {
 public:
  // The stencil's rectangle, worksheet pixels, edges inclusive.
  virtual modAPI::DoubleRect StencilRect() const = 0;
  // Where the stencil's control lies on the worksheet (0, 0 for one covering it), pixels.
  virtual platform::POINTAPI ControlPosition() const = 0;
  // The stencil's own animation of the drag.
  virtual void ShowMouseAction() = 0;
};

namespace SyntheticDrag {

// A point of the stencil (its control's pixels) on the screen: the control's position on the
// worksheet added, then the worksheet's client origin.
platform::POINTAPI ToolToScreenPoint(const SyntheticDragHost& host, double x, double y);

// Plays the drag and puts everything back before returning: the pointer where it was, the
// magnifier and the frame window shown again if they were, the main window at its place.
// The worksheet stays in Template mode.
void ApplyMouseAction(SyntheticDragHost& host);

}  // namespace SyntheticDrag

// Lingering on the drag's button previews it: 777 ms after the pointer came, the stencil shows
// the arrow of the drag until the pointer leaves.
class MouseActionPreview {
 public:
  static constexpr std::int32_t kDelayMs = 777;
  // Called with true when the arrow is to show, false when it is to go.
  explicit MouseActionPreview(std::function<void(bool)> setPreview);

  void MouseIn();
  void MouseOut();
  platform::Timer& tmrDelayMousePreview() { return timer_; }

 private:
  void tmrDelayMousePreview_Timer();

  std::function<void(bool)> setPreview_;
  platform::Timer timer_{kDelayMs, false};
  platform::Event<>::Subscription tick_;
};
