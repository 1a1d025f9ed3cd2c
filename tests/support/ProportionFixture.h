#pragma once
// The special-ratio table as the main window fills it at start-up, in the current language:
// 18 rows, values at most 1 and descending, names, inverse names and descriptions (some rows
// without one). 8.5 and 12.5 are written with a point whatever the user's separator. Tests
// fill it in their set-up and clear it in their tear-down, so no other test sees it.

#include <QString>
#include <QStringList>
#include <cmath>

#include "core/MlStringModule.h"
#include "core/modAPI_format.h"

inline void FillSpecialRatioTable() {
  using MlStringModule::MlString;
  // The two irrational rows, worked out as the main window works out its ratio constants.
  const double section = (std::sqrt(5.0) - 1) / 2;
  const double invSqrt2 = 1 / std::sqrt(2.0);
  const QString a = QStringLiteral("8.5");
  const QString b = QStringLiteral("12.5");
  modAPI::SpecialRatioValues = {1,       4.0 / 5,  8.5 / 11, 3.0 / 4, 9 / 12.5, invSqrt2,
                                2.0 / 3, 5.0 / 8,  section,  3.0 / 5, 9.0 / 16, 9.0 / 17,
                                1.0 / 2, 9.0 / 21, 2.0 / 5,  1.0 / 3, 1.0 / 4,  1.0 / 5};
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

inline void ClearSpecialRatioTable() {
  modAPI::SpecialRatioValues.clear();
  modAPI::SpecialRatioNames.clear();
  modAPI::SpecialRatioNamesInverse.clear();
  modAPI::SpecialRatioDescriptions.clear();
}
