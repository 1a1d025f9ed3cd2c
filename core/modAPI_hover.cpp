#include "core/modAPI_hover.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "core/modAPI_geometry.h"
#include "platform/SharedPointer.h"
#include "platform/Windowless.h"

namespace modAPI {
namespace {

std::int32_t ScreenWidth(const HoverButton& b) {
  const platform::RECT r = b.ScreenRect();
  return r.Right - r.Left;
}

bool Small(const HoverButton& b) { return ScreenWidth(b) < HoverSmallButtonLimit; }

HoverButton* FindCandidate(std::span<HoverButton* const> buttons) {
  // The pointer as every timer of this tick sees it. The window under it is a walk of the
  // desktop's window stack, asked only once a button lies within reach.
  const platform::POINTAPI p = platform::SharedPointer().position;
  std::optional<platform::WindowHandle> under;
  const platform::WindowHandle capture = platform::GetCapture();
  HoverButton* candidate = nullptr;
  double best = 9999;
  for (HoverButton* b : buttons) {
    if (!b->Visible() || !b->Enabled() || !Small(*b)) continue;
    const platform::WindowHandle own = b->hWnd();
    if (capture) {
      // A held button keeps its size wherever the pointer goes; another window's capture
      // leaves every button at rest.
      if (capture == own) return b;
      continue;
    }
    const platform::RECT r = b->ScreenRect();
    const std::int32_t l = r.Left + 1, t = r.Top + 1, rt = r.Right - 2, bm = r.Bottom - 2;
    const std::int32_t cx = vb::CLng((l + rt) / 2.0), cy = vb::CLng((t + bm) / 2.0);
    const double d = Distance(cx, cy, p.x, p.y);
    if (d > HoverReach || d >= best) continue;
    // Over the button itself, or near it with at least one edge midpoint not covered.
    if (!under) under = platform::WindowFromPoint(p);
    const bool reachable = *under == own ||
                           platform::WindowFromPoint(platform::POINTAPI{l, cy}) == own ||
                           platform::WindowFromPoint(platform::POINTAPI{cx, t}) == own ||
                           platform::WindowFromPoint(platform::POINTAPI{rt, cy}) == own ||
                           platform::WindowFromPoint(platform::POINTAPI{cx, bm}) == own;
    if (reachable) {
      candidate = b;
      best = d;
    }
  }
  return candidate;
}

}  // namespace

bool PointerInReach(const platform::RECT& area, platform::POINTAPI p) {
  constexpr std::int32_t reach = static_cast<std::int32_t>(HoverReach) + HoverGrowth + 1;
  return p.x >= area.Left - reach && p.x < area.Right + reach && p.y >= area.Top - reach &&
         p.y < area.Bottom + reach;
}

std::int32_t TicksBeforeReach(const platform::RECT& area, platform::POINTAPI p, std::int32_t tickMs) {
  constexpr std::int32_t reach = static_cast<std::int32_t>(HoverReach) + HoverGrowth + 1;
  const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{area.Left} - reach - p.x, std::int64_t{p.x} - (area.Right + reach - 1)});
  const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{area.Top} - reach - p.y, std::int64_t{p.y} - (area.Bottom + reach - 1)});
  // The pointer moves at most PointerFastest * tickMs per tick, along either axis.
  const double ticks = static_cast<double>(std::max(dx, dy)) / (PointerFastest * tickMs);
  return static_cast<std::int32_t>(std::min(3.0, std::floor(ticks)));
}

void EnlargeButtons(std::span<HoverButton* const> buttons, bool reset) {
  HoverButton* candidate = reset ? nullptr : FindCandidate(buttons);
  for (HoverButton* b : buttons) {
    if (!Small(*b)) continue;
    const std::int32_t width = ScreenWidth(*b);
    if (b == candidate) {
      if (width > HoverNormalWidth) continue;
      b->ZOrder(0);
      b->Move(b->Left() - HoverGrowth, b->Top() - HoverGrowth, b->Width() + 2 * HoverGrowth,
              b->Height() + 2 * HoverGrowth);
      b->setUseCornerStyle(false);
    } else if (width > HoverNormalWidth) {
      b->Move(b->Left() + HoverGrowth, b->Top() + HoverGrowth, b->Width() - 2 * HoverGrowth,
              b->Height() - 2 * HoverGrowth);
      b->setUseCornerStyle(true);
    }
  }
}

void SetFontSize(FontSizable& control, std::int32_t size) {
  control.SetFontSizeProperty(size);
  control.SetFontObjectSize(size);
}

void SetFontSize(platform::Label& label, std::int32_t size) {
  label.setFontSize(static_cast<float>(size));
}

}  // namespace modAPI
