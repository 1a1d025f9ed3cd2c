// What the options dialog and the about box get from the main window, and the captions the
// main window's text pass sets on them.

#include "dialogs/OptionsServices.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmOptions.h"
#include "mainwindow/frmSettings.h"

namespace {

class MainWindowOptions : public OptionsServices {
 public:
  AppMode GetMode() const override {
    return frmSettings::loaded() ? frmSettings::instance().GetMode() : AppMode::Edit;
  }
  void SetMode(AppMode newMode, bool minimizeWindow) override {
    if (frmSettings::loaded()) frmSettings::instance().SetMode(newMode, minimizeWindow);
  }
  void RefreshRuntimeStrings() override {
    if (frmSettings::loaded()) frmSettings::instance().RefreshRuntimeStrings();
  }
};

class DialogTexts : public DialogTextsPart {
 public:
  void AboutSetRuntimeTexts() override { frmAbout::instance().SetRuntimeTexts(); }
  void OptionsSetRuntimeTexts() override { frmOptions::instance().SetRuntimeTexts(); }
};

}  // namespace

void RegisterMainWindowDialogs() {
  static MainWindowOptions options;
  static DialogTexts texts;
  RegisterOptionsServices(&options);
  MainWindowParts parts = frmSettings::Parts();
  parts.dialogTexts = &texts;
  frmSettings::SetParts(parts);
}
