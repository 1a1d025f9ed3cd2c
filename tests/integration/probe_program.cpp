// The whole program, started as the binary starts it, with a watcher that tells the tests
// where the first stencil and its panel's buttons are on the screen and what the panel reads:
//
//   probe_program    once the windows have settled: "stencil L T R B" (the stencil's corners,
//                    screen pixels), "grip move X Y" (its move grip's centre), "button
//                    mouseaction X Y" (the centre of its panel's mouse-action button), the panel's
//                    read-outs "readout CX|CY|W|H|L|T" (the centre, size and left/top
//                    captions, trailing blanks cut) and "ready"; then the read-outs again
//                    whenever they change, "mode N" at first and whenever the mode changes, and
//                    "angle DEG" (the stencil's rotation) likewise; "grip rotate3 X Y" is the
//                    centre of its top-left rotate grip, "button edit X Y" the Edit mode button's.
#include "ProbeSay.h"
#include <QString>
#include <cstdio>
#include <string>

#include "core/modMain.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/ctlSetRatioGrid.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmWorksheet.h"

namespace {

ctlSetRatioGrid* Panel() {
  if (!frmSettings::loaded()) return nullptr;
  return frmSettings::instance().Panels().SetRatioGrid()[0];
}

std::string Caption(const platform::Label& label) { return label.Caption().trimmed().toStdString(); }

std::string Readout(const ctlSetRatioGrid& p) {
  return Caption(p.lblCenterX()) + "|" + Caption(p.lblCenterY()) + "|" + Caption(p.lblSizeWidth()) +
         "|" + Caption(p.lblSizeHeight()) + "|" + Caption(p.lblPositionLeft()) + "|" +
         Caption(p.lblPositionTop());
}

std::string Centre(const platform::RECT& r) {
  return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

void TellPlaces(ctlSetRatioGrid& panel) {
  const ctlRatioGrid* stencil = panel.RefControl();
  if (!stencil || !frmWorksheet::loaded()) return;
  const frmWorksheet& sheet = frmWorksheet::instance();
  platform::POINTAPI at{0, 0};
  sheet.GetControlPosition(panel.RefControlControl(), at);
  const auto screen = [&](double x, double y) {
    const platform::POINTAPI p = sheet.ClientToScreen(
        {at.x + static_cast<std::int32_t>(x + 0.5), at.y + static_cast<std::int32_t>(y + 0.5)});
    return std::to_string(p.x) + " " + std::to_string(p.y);
  };
  const modAPI::DoubleRect r = stencil->RectBound();
  Say("stencil " + screen(r.Left, r.Top) + " " + screen(r.Right, r.Bottom));
  const platform::Shape& grip = stencil->Grip(GripKind::Move, 0);
  Say("grip move " + screen(grip.Left() + grip.Width() / 2, grip.Top() + grip.Height() / 2));
  const platform::Shape& turn = stencil->Grip(GripKind::Rotate, 3);
  Say("grip rotate3 " + screen(turn.Left() + turn.Width() / 2, turn.Top() + turn.Height() / 2));
  Say("button mouseaction " + Centre(panel.cmdSendMouseInput().ScreenRect()));
  Say("button edit " + Centre(frmSettings::instance().btnMode[0].ScreenRect()));
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  RegisterMainWindowServices();
  modMain::Main();

  static std::string lastReadout;
  static int lastMode = -1;
  static bool ready = false;
  static platform::Timer watch(50);
  static auto watching = watch.Tick.Subscribe([] {
    ctlSetRatioGrid* panel = Panel();
    if (!panel || !ready) return;
    const std::string readout = Readout(*panel);
    if (readout != lastReadout) Say("readout " + (lastReadout = readout));
    static std::string lastAngle;
    if (const ctlRatioGrid* stencil = panel->RefControl()) {
      char degrees[32];
      std::snprintf(degrees, sizeof degrees, "%.1f", stencil->RotationAngle() * 180 / 3.14159265358979);
      if (degrees != lastAngle) Say("angle " + (lastAngle = degrees));
    }
    const int mode = static_cast<int>(ToNumber(frmSettings::instance().Mode()));
    if (mode != lastMode) Say("mode " + std::to_string(lastMode = mode));
  });
  // Once the windows are where they stay.
  static platform::Timer settle(800);
  static auto settled = settle.Tick.Subscribe([] {
    settle.setEnabled(false);
    ctlSetRatioGrid* panel = Panel();
    if (!panel) {
      Say("no stencil panel");
      return;
    }
    TellPlaces(*panel);
    Say("readout " + (lastReadout = Readout(*panel)));
    ready = true;
    Say("ready");
  });
  return platform::Application::Run();
}
