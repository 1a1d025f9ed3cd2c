// The whole program, started as the binary starts it, with a watcher that reads the screen
// while the first stencil shows its mouse demonstration:
//
//   probe_mouse_pictures   once the windows have settled: "stencil X Y" (the stencil's
//                          top-left corner) and "button X Y" (its panel's mouse-action button),
//                          screen pixels, then "ready". While the demonstration runs, once for
//                          the released and once for the pressed mouse, when it has rested a
//                          moment: "mouse up|down CORNERS BODY LEFT RIGHT", the screen's
//                          colours (RRGGBB) at three corners of the picture's box and its
//                          right edge, at the back of the mouse, and on its two buttons.
#include "ProbeSay.h"
#include <cstdio>
#include <string>

#include "core/modMain.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/ctlSetRatioGrid.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/ScreenCapture.h"
#include "platform/Timer.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmWorksheet.h"

namespace {

ctlSetRatioGrid* Panel() {
  if (!frmSettings::loaded()) return nullptr;
  return frmSettings::instance().Panels().SetRatioGrid()[0];
}

std::string Hex(std::uint32_t colour) {
  char text[8];
  // &HBBGGRR as RRGGBB.
  std::snprintf(text, sizeof text, "%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF,
                (colour >> 16) & 0xFF);
  return text;
}

// The screen under a picture box of the stencil: its corners, its body and its two buttons.
std::string Look(ctlSetRatioGrid& panel, const platform::ImageBox& box) {
  const frmWorksheet& sheet = frmWorksheet::instance();
  platform::POINTAPI at{0, 0};
  sheet.GetControlPosition(panel.RefControlControl(), at);
  const platform::POINTAPI p = sheet.ClientToScreen(
      {at.x + static_cast<std::int32_t>(box.Left()), at.y + static_cast<std::int32_t>(box.Top())});
  platform::Image shot;
  platform::ScreenCapture capture;
  capture.Capture(p.x, p.y, 34, 44, shot, 0);
  std::string out;
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{33, 0}, std::pair{0, 43}, std::pair{33, 30}})
    out += Hex(shot.Pixel(x, y)) + " ";
  return out + Hex(shot.Pixel(17, 34)) + " " + Hex(shot.Pixel(10, 14)) + " " + Hex(shot.Pixel(24, 14));
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  RegisterMainWindowServices();
  modMain::Main();

  static int ticks = 0;
  static bool up = false, down = false;
  static platform::Timer watch(20);
  static auto watching = watch.Tick.Subscribe([] {
    ctlSetRatioGrid* panel = Panel();
    if (!panel || !panel->RefControl() || !frmWorksheet::loaded()) return;
    ctlRatioGrid& tool = *panel->RefControl();
    if (++ticks == 40) {
      const frmWorksheet& sheet = frmWorksheet::instance();
      platform::POINTAPI at{0, 0};
      sheet.GetControlPosition(panel->RefControlControl(), at);
      const modAPI::DoubleRect r = tool.RectBound();
      const platform::POINTAPI corner = sheet.ClientToScreen(
          {at.x + static_cast<std::int32_t>(r.Left + 0.5), at.y + static_cast<std::int32_t>(r.Top + 0.5)});
      const platform::RECT b = panel->cmdSendMouseInput().ScreenRect();
      Say("stencil " + std::to_string(corner.x) + " " + std::to_string(corner.y));
      Say("button " + std::to_string((b.Left + b.Right) / 2) + " " + std::to_string((b.Top + b.Bottom) / 2));
      Say("ready");
    }
    // Each picture rests a few ticks of the demonstration before it moves: looked at then.
    const std::int32_t step = tool.ActionStep();
    if (!up && tool.imgMouse().Visible() && step >= 4 && step <= 6) {
      up = true;
      Say("mouse up " + Look(*panel, tool.imgMouse()));
    }
    if (!down && tool.imgMouseLeftDown().Visible() && step >= 8 && step <= 9) {
      down = true;
      Say("mouse down " + Look(*panel, tool.imgMouseLeftDown()));
    }
  });
  return platform::Application::Run();
}
