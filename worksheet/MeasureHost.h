#pragma once
// What a measurement tool asks of its worksheet beyond every tool's calls: the other
// measurement tools, whose end points an Alt drag snaps onto.

#include <vector>

#include "worksheet/WorksheetToolHost.h"

class ctlMeasure;

class MeasureHost : public WorksheetToolHost {
 public:
  // Every measurement tool on the worksheet in its control order, the asking tool included,
  // hidden ones too (the tool decides which of them count).
  virtual std::vector<const ctlMeasure*> MeasureTools() const = 0;
};
