// The whole program, started as the binary starts it, with a watcher that tells the tests
// where the panel list's scroll bar and the toolbar's add button are on the screen and what
// the bar does:
//
//   probe_panel_list   once the windows have settled: "add X Y" (the centre of the Stencil
//                      button, screen pixels) and "ready"; then "bar enabled X Y W H" (the
//                      bar's screen rectangle) whenever the bar turns enabled or moves, and
//                      "scroll V" whenever its value changes.
#include "ProbeSay.h"
#include <cstdio>
#include <string>

#include "core/modMain.h"
#include "mainwindow/PanelListView.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"
#include "platform/Timer.h"

namespace {

std::string Rect(const platform::RECT& r) {
  return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
         std::to_string(r.Right - r.Left) + " " + std::to_string(r.Bottom - r.Top);
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  RegisterMainWindowServices();
  modMain::Main();

  static bool ready = false;
  static std::string lastBar;
  static std::int32_t lastValue = 0;
  static platform::Timer watch(20);
  static auto watching = watch.Tick.Subscribe([] {
    if (!ready || !frmSettings::loaded()) return;
    ::Scroll& bar = frmSettings::instance().ListView().scrInner();
    const std::string now = bar.Enabled() ? "bar enabled " + Rect(bar.ScreenRect()) : "";
    if (!now.empty() && now != lastBar) Say(lastBar = now);
    if (bar.Value() != lastValue) Say("scroll " + std::to_string(lastValue = bar.Value()));
  });
  static platform::Timer settle(800);
  static auto settled = settle.Tick.Subscribe([] {
    settle.setEnabled(false);
    const platform::RECT add = frmSettings::instance().cmdAddGrid.ScreenRect();
    Say("add " + std::to_string((add.Left + add.Right) / 2) + " " +
        std::to_string((add.Top + add.Bottom) / 2));
    ready = true;
    Say("ready");
  });
  return platform::Application::Run();
}
