// The whole program, started as the binary starts it, with a watcher that opens the units
// dialog of the first measurement tool through its panel's button and tells where the unit
// name's field lies, for a script to type into it:
//
//   probe_units   "open X Y OX OY" once the dialog shows (the centres of the unit field and of
//                 the option "1 pixel", which lets the field take input; screen pixels), then
//                 "unit TEXT" with the tool's unit once the dialog has closed.
#include "ProbeSay.h"
#include <QString>
#include <cstdio>
#include <string>

#include "core/modMain.h"
#include "dialogs/frmUnit.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/ctlSetMeasure.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"
#include "platform/SyntheticInput.h"
#include "platform/Timer.h"
#include "worksheet/ctlMeasure.h"

namespace {

ctlSetMeasure* Panel() {
  if (!frmSettings::loaded()) return nullptr;
  return frmSettings::instance().Panels().SetMeasure()[0];
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  RegisterMainWindowServices();
  modMain::Main();

  enum class Stage { Waiting, Clicked, Open, Done };
  static Stage stage = Stage::Waiting;
  static int ticks = 0;
  static platform::Timer watch(100);
  static auto watching = watch.Tick.Subscribe([] {
    ++ticks;
    ctlSetMeasure* panel = Panel();
    if (!panel) return;
    const bool shown = frmUnit::loaded() && frmUnit::instance().Visible();
    if (stage == Stage::Waiting && ticks >= 8) {
      // Once the windows are where they stay: a click on the panel's units button.
      const platform::RECT b = panel->cmdUnits().ScreenRect();
      using K = platform::MouseInput::Kind;
      stage = Stage::Clicked;
      platform::SendMouseInput(
          {{K::MoveTo, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}}, {K::LeftDown, {}}, {K::LeftUp, {}}});
    } else if (stage == Stage::Clicked && shown) {
      // Once the window manager has placed the dialog: the same place for three ticks.
      frmUnit& dialog = frmUnit::instance();
      static platform::RECT place{};
      static int steady = 0;
      const platform::RECT now = dialog.WindowRect();
      steady = now == place ? steady + 1 : 0;
      place = now;
      if (steady < 3) return;
      const auto centre = [&dialog](const platform::StandardControl& c) {
        const platform::POINTAPI p =
            dialog.ClientToScreen({c.Left() + c.Width() / 2, c.Top() + c.Height() / 2});
        return std::to_string(p.x) + " " + std::to_string(p.y);
      };
      stage = Stage::Open;
      Say("open " + centre(dialog.cboUnit) + " " + centre(dialog.optLengthUnit[1]));
    } else if (stage == Stage::Open && !shown) {
      stage = Stage::Done;
      Say("unit " + panel->RefControl()->LengthUnit.toStdString());
    }
  });
  return platform::Application::Run();
}
