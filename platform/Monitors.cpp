#include "platform/Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>

#include "platform/Form.h"

namespace platform {
namespace {

std::optional<std::vector<MonitorInfo>>& Override() {
  static std::optional<std::vector<MonitorInfo>> layout;
  return layout;
}

RECT ToRect(const QRect& r) { return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// Primary first, the others in their given order; exactly one is marked primary.
std::vector<MonitorInfo> PrimaryFirst(std::vector<MonitorInfo> list) {
  if (list.empty()) return list;
  auto primary = std::find_if(list.begin(), list.end(), [](const MonitorInfo& m) { return m.primary; });
  if (primary == list.end()) primary = list.begin();
  std::rotate(list.begin(), primary, primary + 1);
  for (auto& m : list) m.primary = false;
  list.front().primary = true;
  return list;
}

// Squared distance from a point to a rectangle (right and bottom exclusive); 0 inside.
std::int64_t DistanceSquared(const RECT& r, std::int64_t x, std::int64_t y) {
  const std::int64_t dx = x < r.Left ? r.Left - x : (x >= r.Right ? x - (std::int64_t{r.Right} - 1) : 0);
  const std::int64_t dy = y < r.Top ? r.Top - y : (y >= r.Bottom ? y - (std::int64_t{r.Bottom} - 1) : 0);
  return dx * dx + dy * dy;
}

// Squared gap between two rectangles; 0 when they overlap or touch.
std::int64_t GapSquared(const RECT& a, const RECT& b) {
  const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{a.Left} - b.Right, std::int64_t{b.Left} - a.Right});
  const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{a.Top} - b.Bottom, std::int64_t{b.Top} - a.Bottom});
  return dx * dx + dy * dy;
}

std::int64_t OverlapArea(const RECT& a, const RECT& b) {
  const std::int64_t w = std::int64_t{std::min(a.Right, b.Right)} - std::max(a.Left, b.Left);
  const std::int64_t h = std::int64_t{std::min(a.Bottom, b.Bottom)} - std::max(a.Top, b.Top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::vector<MonitorInfo> Monitors() {
  if (Override()) return PrimaryFirst(*Override());
  std::vector<MonitorInfo> list;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* s : QGuiApplication::screens())
    list.push_back(MonitorInfo{ToRect(s->geometry()), ToRect(s->availableGeometry()), s == primary});
  return PrimaryFirst(std::move(list));
}

MonitorInfo MonitorFromPoint(POINTAPI p) {
  const auto list = Monitors();
  if (list.empty()) return MonitorInfo{};
  // The first of equal distance wins, so a point on no monitor prefers the primary.
  return *std::min_element(list.begin(), list.end(), [&](const MonitorInfo& a, const MonitorInfo& b) {
    return DistanceSquared(a.bounds, p.x, p.y) < DistanceSquared(b.bounds, p.x, p.y);
  });
}

MonitorInfo MonitorFromRect(const RECT& r) {
  const auto list = Monitors();
  if (list.empty()) return MonitorInfo{};
  const MonitorInfo* best = nullptr;
  std::int64_t bestArea = 0;
  for (const auto& m : list) {
    const std::int64_t area = OverlapArea(m.bounds, r);
    if (area > bestArea) {
      best = &m;
      bestArea = area;
    }
  }
  if (best) return *best;
  return *std::min_element(list.begin(), list.end(), [&](const MonitorInfo& a, const MonitorInfo& b) {
    return GapSquared(a.bounds, r) < GapSquared(b.bounds, r);
  });
}

MonitorInfo MonitorOfForm(const Form& form) { return MonitorFromRect(form.WindowRect()); }

void SetMonitorLayoutOverride(std::optional<std::vector<MonitorInfo>> layout) {
  Override() = std::move(layout);
}

}  // namespace platform
