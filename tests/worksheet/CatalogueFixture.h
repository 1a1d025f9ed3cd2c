#pragma once
// The pattern catalogue as start-up leaves it: both ratio constants set, English chosen, the
// table built. Each test starts from that and leaves the shared state as it found it.

#include <gtest/gtest.h>


#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "tests/support/StartupCatalogue.h"
#include "worksheet/PatternCatalogue.h"

class CatalogueTest : public ::testing::Test {
 protected:
  static constexpr double r = 0.6180339887498949;  // (sqrt(5) - 1) / 2
  static constexpr double s = 0.7071067811865476;  // 1 / sqrt(2)

  void SetUp() override {
    BuildStartupCatalogue();
  }
  void TearDown() override {
    modAPI::PatternCatalogue.clear();
    modAPI::PatternCatalogueReady = false;
    MlStringModule::ResetLanguageForTests();
    modAPI::GridSizeX = modAPI::DefaultGridSize;
    modAPI::GridSizeY = modAPI::DefaultGridSize;
    modAPI::GridOffsetX = 0;
    modAPI::GridOffsetY = 0;
    modAPI::LastForegroundWindow = nullptr;
  }

  static const modAPI::PatternDef& Entry(int index) {
    return modAPI::PatternCatalogue.at(static_cast<std::size_t>(index));
  }
};
