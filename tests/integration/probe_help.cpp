// The whole program, started as the binary starts it, with its message boxes answered at
// once and written out, to read what help tells the user when it cannot show the page:
//
//   probe_help   "ready" once the main window shows, then "mode N" at first and whenever the
//                mode changes, and "box ICON TEXT" for each message box (its icon code, its
//                text with line breaks as "|").
#include "ProbeSay.h"
#include <QString>
#include <cstdio>
#include <string>

#include "core/modMain.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"
#include "platform/MsgBox.h"
#include "platform/Timer.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest& box) {
    QString text = box.prompt;
    text.replace(u'\n', u'|');
    Say("box " + std::to_string(box.Icon()) + " " + text.toStdString());
    return platform::vbOK;
  });
  RegisterMainWindowServices();
  modMain::Main();

  static int lastMode = -1;
  static platform::Timer watch(50);
  static auto watching = watch.Tick.Subscribe([] {
    const int mode = static_cast<int>(ToNumber(frmSettings::instance().Mode()));
    if (mode != lastMode) {
      if (lastMode < 0) Say("ready");
      Say("mode " + std::to_string(lastMode = mode));
    }
  });
  watch.setEnabled(true);
  return platform::Application::Run();
}
