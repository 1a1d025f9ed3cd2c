#pragma once
// A worksheet as the tools see it, recording the focus calls they make. The worksheet's
// window and the window in front are only compared, so tests put in any distinct pointers.

#include <vector>

#include "worksheet/MeasureHost.h"
#include "worksheet/WorksheetToolHost.h"

template <class Host>
class RecordingToolHost : public Host {
 public:
  ToolEventSource WorksheetSource() const override { return this; }
  const platform::Form* WorksheetWindow() const override { return worksheet; }
  platform::Form* ForegroundWindow() const override { return foreground; }
  void SetFocusToSelectedControl() override { ++focusToSelected; }
  void RemoveFocusFromOtherControls(ToolControl& keeper) override { keepers.push_back(&keeper); }

  platform::Form* worksheet = nullptr;
  platform::Form* foreground = nullptr;
  int focusToSelected = 0;
  std::vector<ToolControl*> keepers;
};

using FakeToolHost = RecordingToolHost<WorksheetToolHost>;

class FakeMeasureHost : public RecordingToolHost<MeasureHost> {
 public:
  std::vector<const ctlMeasure*> MeasureTools() const override { return tools; }
  std::vector<const ctlMeasure*> tools;
};
