#pragma once
// What the dialogs find at run time: the ratio constants, a language, the pattern catalogue and
// the special-ratio table as the main window builds them. And a way to act inside a modal
// dialog: the action runs from the dialog's own loop once it is shown.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <cmath>
#include <functional>

#include "core/MlStringModule.h"
#include "core/modAPI_format.h"
#include "core/modAPI_state.h"
#include "platform/Form.h"
#include "platform/Locale.h"
#include "support/ProportionFixture.h"
#include "worksheet/PatternCatalogue.h"

namespace dialogtest {

inline void SetLanguage(std::int32_t language) {
  MlStringModule::SetLanguage(language);
  PatternTable::BuildPatternTable();
  FillSpecialRatioTable();
}

// Runs `action` from inside the modal loop of `dialog` once its window is shown, for as long
// as the object lives; gives up (hiding the dialog) after a few seconds so that a fault cannot
// hang the suite.
class WhileOpen {
 public:
  WhileOpen(platform::Form& dialog, std::function<void()> action)
      : dialog_(dialog), action_(std::move(action)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
    timer_.start();
  }
  bool Ran() const { return ran_; }

 private:
  void Tick() {
    if (dialog_.IsLoaded() && dialog_.Visible()) {
      timer_.stop();
      ran_ = true;
      action_();
    } else if (++tries_ > 600) {
      timer_.stop();
      dialog_.Hide();
    }
  }
  platform::Form& dialog_;
  std::function<void()> action_;
  QTimer timer_;
  int tries_ = 0;
  bool ran_ = false;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
    modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
    SetLanguage(MlStringModule::LanguageEnglish);
  }
  void TearDown() override {
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  }
};

}  // namespace dialogtest
