#include "worksheet/PatternSetting.h"

void PatternSetting::CopyFrom(const PatternSetting& Source) {
  Pattern = Source.Pattern;
  PreRotation = Source.PreRotation;
}

bool PatternSetting::Equals(const PatternSetting& Compare) const {
  return Pattern == Compare.Pattern && PreRotation == Compare.PreRotation;
}
