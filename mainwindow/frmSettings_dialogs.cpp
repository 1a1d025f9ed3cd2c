// What the options dialog, the units dialog and the about box get from the main window, and
// the captions the main window's text pass sets on them.

#include "dialogs/OptionsServices.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmUnit.h"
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

// "Use as default for new measurement tools" in the units dialog.
class UnitDefaults : public UnitDefaultsServices {
 public:
  void SetDefaultUnits(std::int32_t angleMode, std::int32_t lengthMode, double factor,
                       const QString& unit) override {
    if (!frmSettings::loaded()) return;
    frmSettings& form = frmSettings::instance();
    form.DefaultAngleMode = angleMode;
    form.DefaultLengthMode = lengthMode;
    form.DefaultLengthFactor = factor;
    form.DefaultLengthUnit = unit;
  }
};

// A dialog sets its caption as it loads, so one that is not loaded yet is left to do so when
// it is first shown: making both at start-up only for their captions cost as much as making
// a third of the main window.
class DialogTexts : public DialogTextsPart {
 public:
  void AboutSetRuntimeTexts() override {
    if (frmAbout::loaded()) frmAbout::instance().SetRuntimeTexts();
  }
  void OptionsSetRuntimeTexts() override {
    if (frmOptions::loaded()) frmOptions::instance().SetRuntimeTexts();
  }
};

}  // namespace

void RegisterMainWindowDialogs() {
  static MainWindowOptions options;
  static DialogTexts texts;
  static UnitDefaults unitDefaults;
  RegisterOptionsServices(&options);
  frmUnit::SetDefaultsServices(&unitDefaults);
  MainWindowParts parts = frmSettings::Parts();
  parts.dialogTexts = &texts;
  frmSettings::SetParts(parts);
}
