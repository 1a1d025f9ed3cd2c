#include "worksheet/CrossHairTiming.h"

bool CrossHairMoveDue(float now, float lastMove, std::int32_t intervalMs) {
  if (now < lastMove) return true;
  return static_cast<float>(intervalMs) / 1000.0f <= now - lastMove;
}

bool OutsideBroadcastDue(float now, float lastBroadcast) {
  return now < lastBroadcast || now - 0.1f > lastBroadcast;
}

CrossHairLines CrossHairLinesAt(platform::POINTAPI p, const platform::RECT& r) {
  CrossHairLines lines;
  lines.horizontal.rect = platform::RECT{r.Left, p.y, r.Right, p.y + 1};
  lines.horizontal.shown = !(p.y < r.Top || p.y > r.Bottom);
  lines.vertical.rect = platform::RECT{p.x, r.Top, p.x + 1, r.Bottom};
  lines.vertical.shown = !(p.x < r.Left || p.x > r.Right);
  return lines;
}
