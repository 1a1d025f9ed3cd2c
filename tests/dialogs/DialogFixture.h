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
#include "worksheet/PatternCatalogue.h"

namespace dialogtest {

// The table of special ratios, as the main window fills it, in the current language.
inline void BuildSpecialRatioTable() {
  using MlStringModule::MlString;
  const QString a = QStringLiteral("8.5");
  const QString b = QStringLiteral("12.5");
  modAPI::SpecialRatioValues = {1,       4.0 / 5, 8.5 / 11,          3.0 / 4, 9 / 12.5,
                                modAPI::InvSqrt2, 2.0 / 3, 5.0 / 8, modAPI::SectionRatio,
                                3.0 / 5, 9.0 / 16, 9.0 / 17, 1.0 / 2, 9.0 / 21, 2.0 / 5,
                                1.0 / 3, 1.0 / 4, 1.0 / 5};
  modAPI::SpecialRatioNames = {QStringLiteral("1:1"), QStringLiteral("4:5"), a + ":11",
                               QStringLiteral("3:4"), "9:" + b,
                               MlString(267, QStringLiteral("1:root(2)")), QStringLiteral("2:3"),
                               QStringLiteral("5:8"),
                               MlString(266, QStringLiteral("(root(5)-1):2")),
                               QStringLiteral("3:5"), QStringLiteral("9:16"),
                               QStringLiteral("9:17"), QStringLiteral("1:2"),
                               QStringLiteral("9:21"), QStringLiteral("2:5"),
                               QStringLiteral("1:3"), QStringLiteral("1:4"),
                               QStringLiteral("1:5")};
  modAPI::SpecialRatioNamesInverse = {
      QStringLiteral("1:1"), QStringLiteral("5:4"), "11:" + a, QStringLiteral("4:3"), b + ":9",
      MlString(278, QStringLiteral("root(2):1")), QStringLiteral("3:2"), QStringLiteral("8:5"),
      MlString(279, QStringLiteral("2:(root(5)-1)")), QStringLiteral("5:3"),
      QStringLiteral("16:9"), QStringLiteral("17:9"), QStringLiteral("2:1"),
      QStringLiteral("21:9"), QStringLiteral("5:2"), QStringLiteral("3:1"),
      QStringLiteral("4:1"), QStringLiteral("5:1")};
  const QString cinema = MlString(276, QStringLiteral("cinema"));
  modAPI::SpecialRatioDescriptions = {MlString(268, QStringLiteral("square")), QString(),
                                      MlString(269, QStringLiteral("letter")),
                                      MlString(270, QStringLiteral("digital photo, TV, monitor")),
                                      MlString(271, QStringLiteral("35mm movie")),
                                      MlString(272, QStringLiteral("ISO paper")),
                                      MlString(273, QStringLiteral("chemical photo")),
                                      MlString(274, QStringLiteral("wide screen monitor")),
                                      MlString(275, QStringLiteral("kelvaro section")), cinema,
                                      QStringLiteral("HDTV"), cinema, QString(),
                                      QStringLiteral("Cinemascope"), QString(), QString(),
                                      QString(), QString()};
}

inline void SetLanguage(std::int32_t language) {
  MlStringModule::SetLanguage(language);
  PatternTable::BuildPatternTable();
  BuildSpecialRatioTable();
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
