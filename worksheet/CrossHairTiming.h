#pragma once
// The cross-hair's timing and line geometry. The clock is seconds since midnight in single
// precision, as the throttles read it: it falls back to 0 at midnight, and a reading below the
// stored one counts as "due" so that nothing stalls for a day.

#include <cstdint>

#include "platform/WinTypes.h"

// Whether the lines may move again: the timer interval has passed since the last move.
bool CrossHairMoveDue(float now, float lastMove, std::int32_t intervalMs);
// Whether the timer should look for a pointer outside the worksheet: more than 0.1 s since it
// last looked.
bool OutsideBroadcastDue(float now, float lastBroadcast);

struct CrossHairLine {
  platform::RECT rect;  // screen pixels, right and bottom exclusive
  bool shown = false;
  friend bool operator==(const CrossHairLine&, const CrossHairLine&) = default;
};
struct CrossHairLines {
  CrossHairLine horizontal;
  CrossHairLine vertical;
};

// The two lines through pointer p across the worksheet's window rectangle r. A line is hidden
// while the pointer lies beyond r across it; the comparisons include r's exclusive right and
// bottom edges, so a line may stand one pixel outside.
CrossHairLines CrossHairLinesAt(platform::POINTAPI p, const platform::RECT& r);
