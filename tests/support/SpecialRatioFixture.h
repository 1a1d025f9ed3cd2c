#pragma once
// The special-ratio table as the main window fills it at start-up: 18 rows, values at most 1
// and descending, English names, two of the rows with a description. Tests fill it in their
// set-up and clear it in their tear-down, so no other test sees it.

#include <QString>
#include <QStringList>
#include <cmath>

#include "core/modAPI_format.h"

inline void FillSpecialRatioTable() {
  using namespace modAPI;
  const double r = (std::sqrt(5.0) - 1) / 2;
  const double s = 1 / std::sqrt(2.0);
  SpecialRatioValues = {1,       4.0 / 5,  8.5 / 11, 3.0 / 4, 9 / 12.5, s,
                        2.0 / 3, 5.0 / 8,  r,        3.0 / 5, 9.0 / 16, 9.0 / 17,
                        1.0 / 2, 9.0 / 21, 2.0 / 5,  1.0 / 3, 1.0 / 4,  1.0 / 5};
  SpecialRatioNames = {"1:1", "4:5",  "8.5:11", "3:4", "9:12.5", "1:sqrt2", "2:3", "5:8", "r:1",
                       "3:5", "9:16", "9:17",   "1:2", "9:21",   "2:5",     "1:3", "1:4", "1:5"};
  SpecialRatioNamesInverse = {"1:1", "5:4",  "11:8.5", "4:3", "12.5:9", "sqrt2:1",
                              "3:2", "8:5",  "1:r",    "5:3", "16:9",   "17:9",
                              "2:1", "21:9", "5:2",    "3:1", "4:1",    "5:1"};
  SpecialRatioDescriptions = QStringList(18, QString());
  SpecialRatioDescriptions[2] = "Letter";
  SpecialRatioDescriptions[8] = "Section";
}

inline void ClearSpecialRatioTable() {
  modAPI::SpecialRatioValues.clear();
  modAPI::SpecialRatioNames.clear();
  modAPI::SpecialRatioNamesInverse.clear();
  modAPI::SpecialRatioDescriptions.clear();
}
