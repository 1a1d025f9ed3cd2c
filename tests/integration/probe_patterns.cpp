// The whole program, started as the binary starts it, with a watcher that opens the pattern
// dialog of the first stencil through its panel's button and reports the hover state of the
// dialog's buttons, for a script that moves the mouse over them:
//
//   probe_patterns   "open" once the dialog shows, with "tab I X Y" for the centre of each tab
//                    and "ok X Y" for the OK button (screen pixels); then "outlined N LIST"
//                    whenever the set of buttons drawn with an outline changes, the hover's
//                    or the focus's (N of them, by name: tabI, ok, cancel, patternI, none,
//                    each with "+hover" or "+focus"); "closed" once the dialog has gone.
#include "ProbeSay.h"
#include <QString>
#include <cstdio>
#include <string>

#include "core/modMain.h"
#include "dialogs/frmPatternSelect.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/ctlSetRatioGrid.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"
#include "platform/SyntheticInput.h"
#include "platform/Timer.h"

namespace {

ctlSetRatioGrid* Panel() {
  if (!frmSettings::loaded()) return nullptr;
  return frmSettings::instance().Panels().SetRatioGrid()[0];
}

std::string Centre(const platform::RECT& r) {
  return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

std::string Outlined(frmPatternSelect& dialog) {
  std::string names;
  int n = 0;
  const auto add = [&](const OrvaneButtonXP& b, const std::string& name) {
    if (!b.IsHover() && !b.HasFocusFlag()) return;
    names += " " + name + (b.IsHover() ? "+hover" : "") + (b.HasFocusFlag() ? "+focus" : "");
    ++n;
  };
  for (std::size_t i = 0; i < dialog.btnTab.size(); ++i) add(dialog.btnTab[i], "tab" + std::to_string(i));
  add(dialog.cmdOK, "ok");
  add(dialog.cmdCancel, "cancel");
  for (std::size_t i = 0; i < dialog.PatternSelect.optPattern.size(); ++i)
    add(*dialog.PatternSelect.optPattern[i], "pattern" + std::to_string(i));
  add(dialog.PatternSelect.optNoPattern, "none");
  return std::to_string(n) + names;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  RegisterMainWindowServices();
  modMain::Main();

  enum class Stage { Waiting, Clicked, Open, Done };
  static Stage stage = Stage::Waiting;
  static int ticks = 0;
  static std::string last;
  static platform::Timer watch(50);
  static auto watching = watch.Tick.Subscribe([] {
    ++ticks;
    ctlSetRatioGrid* panel = Panel();
    if (!panel) return;
    const bool shown = frmPatternSelect::loaded() && frmPatternSelect::instance().Visible();
    if (stage == Stage::Waiting && ticks >= 16) {
      const platform::RECT b = panel->cmdSelectPattern().ScreenRect();
      using K = platform::MouseInput::Kind;
      stage = Stage::Clicked;
      platform::SendMouseInput({{K::MoveTo, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}},
                                {K::LeftDown, {}},
                                {K::LeftUp, {}}});
    } else if (stage == Stage::Clicked && shown) {
      // Once the window manager has placed the dialog: the same place for six ticks.
      frmPatternSelect& dialog = frmPatternSelect::instance();
      static platform::RECT place{};
      static int steady = 0;
      const platform::RECT now = dialog.WindowRect();
      steady = now == place ? steady + 1 : 0;
      place = now;
      if (steady < 6) return;
      stage = Stage::Open;
      for (std::size_t i = 0; i < dialog.btnTab.size(); ++i)
        Say("tab " + std::to_string(i) + " " + Centre(dialog.btnTab[i].ScreenRect()));
      Say("ok " + Centre(dialog.cmdOK.ScreenRect()));
      Say("open");
    } else if (stage == Stage::Open) {
      if (!shown) {
        stage = Stage::Done;
        Say("closed");
        return;
      }
      const std::string now = Outlined(frmPatternSelect::instance());
      if (now != last) Say("outlined " + (last = now));
    }
  });
  return platform::Application::Run();
}
