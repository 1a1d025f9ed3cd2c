#pragma once
// The pattern catalogue as the program's start leaves it: both ratio constants set, English
// chosen, the table built. For fixtures, probes, benchmarks and fuzz targets.

#include <cmath>

#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "worksheet/PatternCatalogue.h"

inline void BuildStartupCatalogue() {
  modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
  modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  PatternTable::BuildPatternTable();
}
