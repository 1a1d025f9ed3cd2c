// Opens one tool dialog on a real X server, owned by a small form, and prints what it
// returned once it closed, so that a script can drive it with the keyboard.
//   probe_dialogs color   prints "open", then "color N" (it starts with green, 65280)
//   probe_dialogs line    prints "open", then "line N" (it starts with 2)
//   probe_dialogs ratio   prints "open", then "ratio RESULT VALUE" (it starts with 0.75)
//   probe_dialogs pattern prints "open", then "pattern RESULT" (1 accepted, 2 cancelled)
#include "ProbeSay.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QEvent>

#include "core/MlStringModule.h"
#include "core/modAPI_format.h"
#include "core/modAPI_state.h"
#include "dialogs/frmColor.h"
#include "dialogs/frmLineStyle.h"
#include "dialogs/frmPatternSelect.h"
#include "dialogs/frmRatio.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"
#include "tests/support/StartupCatalogue.h"

namespace {

// Tells once that the dialog is on the screen.
std::unique_ptr<platform::Timer> TellWhenOpen(platform::Form& dialog) {
  auto poll = std::make_unique<platform::Timer>(20);
  static platform::Event<>::Subscription sub;
  platform::Timer* timer = poll.get();
  sub = poll->Tick.Subscribe([&dialog, timer] {
    if (dialog.IsLoaded() && dialog.Visible()) {
      timer->setEnabled(false);
      Say("open");
    }
  });
  return poll;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  const char* mode = argc > 1 ? argv[1] : "";
  platform::Form owner;
  owner.setCaption(QStringLiteral("Probe owner"));
  owner.Move(300, 200, 500, 400);
  owner.Show();
  char line[128];
  if (std::strcmp(mode, "color") == 0) {
    auto poll = TellWhenOpen(frmColor::instance());
    std::int32_t colour = 0x00FF00;
    frmColor::instance().GetColor(colour, &owner);
    std::snprintf(line, sizeof line, "color %d", colour);
  } else if (std::strcmp(mode, "line") == 0) {
    auto poll = TellWhenOpen(frmLineStyle::instance());
    std::int32_t index = 2;
    frmLineStyle::instance().GetLineStyle(index, &owner);
    std::snprintf(line, sizeof line, "line %d", index);
  } else if (std::strcmp(mode, "ratio") == 0) {
    modAPI::SpecialRatioValues = {1, 0.8, 0.75, 0.5};
    modAPI::SpecialRatioNames = {"1:1", "4:5", "3:4", "1:2"};
    modAPI::SpecialRatioNamesInverse = {"1:1", "5:4", "4:3", "2:1"};
    modAPI::SpecialRatioDescriptions = {"square", "", "photo", ""};
    auto poll = TellWhenOpen(frmRatio::instance());
    double ratio = -1;
    const auto result = frmRatio::instance().EditRatio(0.75, ratio, &owner);
    std::snprintf(line, sizeof line, "ratio %d %.4f", static_cast<int>(result), ratio);
  } else if (std::strcmp(mode, "pattern") == 0) {
    BuildStartupCatalogue();
    auto poll = TellWhenOpen(frmPatternSelect::instance());
    PatternSlots patterns;
    std::int32_t tab = 0;
    const auto result = frmPatternSelect::instance().SelectPattern(patterns, tab, &owner);
    std::snprintf(line, sizeof line, "pattern %d", static_cast<int>(result));
  } else {
    return 2;
  }
  Say(line);
  frmPatternSelect::unload();
  frmColor::unload();
  frmLineStyle::unload();
  frmRatio::unload();
  owner.Unload();
  // The unloaded windows are deleted by the loop, before the shared forms go at exit.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
