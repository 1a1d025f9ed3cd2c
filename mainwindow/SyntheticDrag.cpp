#include "mainwindow/SyntheticDrag.h"

#include <vector>

#include "core/Rounding.h"
#include "core/modAPI_colors.h"
#include "core/modAPI_format.h"
#include "platform/Input.h"
#include "platform/SyntheticInput.h"

namespace SyntheticDrag {

platform::POINTAPI ToolToScreenPoint(const SyntheticDragHost& host, double x, double y) {
  const platform::POINTAPI pos = host.ControlPosition();
  const platform::POINTAPI client{vb::CLng(pos.x + x), vb::CLng(pos.y + y)};
  return host.WorksheetToScreen(client);
}

void ApplyMouseAction(SyntheticDragHost& host) {
  // The unturned corners, whatever the stencil's angle.
  const modAPI::DoubleRect r = host.StencilRect();
  const platform::POINTAPI p1 = ToolToScreenPoint(host, modAPI::RoundDecimals(r.Left, 0),
                                                  modAPI::RoundDecimals(r.Top, 0));
  const platform::POINTAPI p2 = ToolToScreenPoint(host, modAPI::RoundDecimals(r.Right, 0),
                                                  modAPI::RoundDecimals(r.Bottom, 0));
  const platform::POINTAPI saved = platform::GetCursorPos();

  host.SetTemplateMode();
  host.ShowMouseAction();

  // The window is looked up with the pointer already on the start corner and the worksheet
  // click-through, so the answer is the window that the press will reach.
  platform::SetCursorPos(p1.x, p1.y);
  platform::SetForegroundWindow(platform::WindowFromPoint(p1));

  const bool lensWasVisible = host.LensVisible();
  if (lensWasVisible) host.setLensVisible(false);
  const bool frameWasVisible = host.FrameVisible();
  if (frameWasVisible) host.setFrameVisible(false);

  const bool mainNormal = host.MainWindowNormal();
  std::int32_t mainLeft = 0;
  if (mainNormal) {
    mainLeft = host.MainWindowLeft();
    modAPI::InitVirtualScreen();
    host.setMainWindowLeft(modAPI::VirtualScreenRight);
  }

  // Screen pixels go to the server as they are, so a stencil on any monitor is reached.
  using Kind = platform::MouseInput::Kind;
  // Returns only once the server holds the whole drag: what follows cannot overtake it.
  platform::SendMouseInput({{Kind::LeftDown, {}}, {Kind::MoveTo, p2}, {Kind::LeftUp, {}}});

  if (mainNormal) host.setMainWindowLeft(mainLeft);
  if (frameWasVisible) host.setFrameVisible(true);
  if (lensWasVisible) host.setLensVisible(true);
  platform::SetCursorPos(saved.x, saved.y);
}

}  // namespace SyntheticDrag

MouseActionPreview::MouseActionPreview(std::function<void(bool)> setPreview)
    : setPreview_(std::move(setPreview)) {
  tick_ = timer_.Tick.Subscribe([this] { tmrDelayMousePreview_Timer(); });
}

void MouseActionPreview::MouseIn() { timer_.setEnabled(true); }

void MouseActionPreview::MouseOut() {
  timer_.setEnabled(false);
  if (setPreview_) setPreview_(false);
}

void MouseActionPreview::tmrDelayMousePreview_Timer() {
  timer_.setEnabled(false);
  if (setPreview_) setPreview_(true);
}
