#pragma once
// A measurement tool on a fake worksheet of 800 x 600 pixels, in Edit mode, with fixed label
// metrics so that placements do not depend on the installed fonts.

#include <gtest/gtest.h>

#include <vector>

#include "FakeToolHost.h"
#include "core/modAPI_state.h"
#include "platform/Input.h"
#include "worksheet/ctlMeasure.h"

inline constexpr int kLabelWidth = 50;
inline constexpr int kLabelHeight = 28;

// Fresh shared state for every test: grid 50 x 50 at offset 0, reference lines off, no capture.
class MeasureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modAPI::GridSizeX = 50;
    modAPI::GridSizeY = 50;
    modAPI::GridOffsetX = 0;
    modAPI::GridOffsetY = 0;
    modAPI::ShowReferenceLines = false;
    platform::ReleaseCapture();
    Prepare(tool);
    host.tools = {&tool};
  }
  void TearDown() override {
    modAPI::ShowReferenceLines = false;
    platform::ReleaseCapture();
  }

  void Prepare(ctlMeasure& t) {
    t.setHost(&host);
    t.setTextMeasure([](const ctlLabel&) { return platform::TextSize{kLabelWidth, kLabelHeight}; });
    t.Move(0, 0, 800, 600);
    t.setEditMode(true);
    t.setNumber(1);
    t.SetDefaultProperties();
    t.CenterToScreen(false, 0, true);
    t.History.Add(true);
  }

  FakeMeasureHost host;
  ctlMeasure tool;
};
