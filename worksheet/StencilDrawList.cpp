#include "worksheet/StencilDrawList.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "core/Rounding.h"
#include "core/modAPI_ellipse.h"
#include "worksheet/PatternCatalogue.h"

using modAPI::DoublePoint;
using platform::POINTAPI;

namespace {

// Below this magnitude the whole-pixel conversions use integer conversions instead of the
// library's floor and trunc, which are calls on a plain x86-64 build and were most of the
// cost of building a stencil's list; beyond it the general conversions take over.
constexpr double kFastRange = 2147483647.0;

// A turn about a fixed centre with its cosine and sine taken once: the same arithmetic as
// modAPI::RotatePoint, so the points are the same to the last bit, without two library calls
// per point of a 177-line spiral.
class Turn {
 public:
  Turn(double cx, double cy, double angle)
      : cx_(cx), cy_(cy), c_(std::cos(-angle)), s_(std::sin(-angle)) {}
  DoublePoint operator()(double px, double py) const {
    const double dx = px - cx_, dy = py - cy_;
    return DoublePoint{cx_ + dx * c_ - dy * s_, cy_ + dx * s_ + dy * c_};
  }

 private:
  double cx_, cy_, c_, s_;
};

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t LinePixel(double v) {
  if (std::fabs(v) < kFastRange) {
    // The conversion truncates towards zero, as trunc does.
    return Saturate(static_cast<std::int64_t>(v + (v > 0 ? 0.5 : v < 0 ? -0.5 : 0.0)));
  }
  if (std::isnan(v)) return 0;
  return v > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

std::int32_t PathPixel(double v) {
  if (!(std::fabs(v) < kFastRange)) return vb::CLng(v);
  // Below 2^51, adding and taking away 1.5 * 2^52 leaves the nearest whole number, halves to
  // even, in the default rounding mode: no branch on which way a point rounds.
  constexpr double kShift = 6755399441055744.0;
  return Saturate(static_cast<std::int64_t>((v + kShift) - kShift));
}

platform::Pen LineStylePen(std::int32_t lineWidth, std::uint32_t colour) {
  if (lineWidth <= LineStyleDotted) return platform::Pen{platform::PS_DOT, 1, colour};
  if (lineWidth == LineStyleDashed) return platform::Pen{platform::PS_DASH, 1, colour};
  return platform::Pen{platform::PS_SOLID, lineWidth - 1, colour};
}

// --- StencilDrawList ---

void StencilDrawList::Clear() {
  items_.clear();
  points_.clear();
}

void StencilDrawList::Add(Kind kind, std::span<const POINTAPI> points) {
  items_.push_back(Item{kind, static_cast<std::uint32_t>(points_.size()),
                        static_cast<std::uint32_t>(points.size())});
  points_.insert(points_.end(), points.begin(), points.end());
}

void StencilDrawList::AddLine(POINTAPI from, POINTAPI to) {
  const POINTAPI two[2] = {from, to};
  Add(Kind::Line, two);
}

void StencilDrawList::StartPolyline(POINTAPI from, POINTAPI to) {
  const POINTAPI two[2] = {from, to};
  Add(Kind::Polyline, two);
}

void StencilDrawList::ExtendPolyline(POINTAPI to) {
  points_.push_back(to);
  ++items_.back().count;
}

void StencilDrawList::AddBezier(std::span<const POINTAPI> points) {
  Add(Kind::Bezier, points);
}

platform::RECT StencilDrawList::Bounds() const {
  if (items_.empty() || points_.empty()) return platform::RECT{};
  std::int32_t left = points_.front().x, right = left;
  std::int32_t top = points_.front().y, bottom = top;
  for (const platform::POINTAPI& p : points_) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // A wide pen reaches half its width past the points; a pixel more covers its rounding.
  const std::int32_t reach = std::max<std::int32_t>(pen.Width, 1) + 1;
  return platform::RECT{left - reach, top - reach, right + reach + 1, bottom + reach + 1};
}

void StencilDrawList::Draw(platform::DeviceContext& dc) const {
  if (items_.empty()) return;
  dc.SetPen(pen);
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    const Item& item = *it;
    const auto p = Points(item);
    switch (item.kind) {
      case Kind::Line: {
        // A run of lines (a solid spiral is 177 of them) is one call: the same pixels as a
        // MoveTo and LineTo for each, the pen looked at once. Their points lie one after
        // the other.
        std::size_t count = 2;
        while (std::next(it) != items_.end() && std::next(it)->kind == Kind::Line) {
          ++it;
          count += 2;
        }
        dc.Lines({points_.data() + item.first, count});
        break;
      }
      case Kind::Polyline:
        dc.Polyline(p);
        break;
      case Kind::Bezier:
        dc.PolyBezier(p);
        break;
    }
  }
}

// --- building ---

namespace {

// The chain of a continuous pattern drawn dotted or dashed: whole-pixel points collected
// while the segments meet into one polyline at the end of the list, a new one where the chain
// breaks, so the dot pattern runs on along the whole spiral.
class OpenPath {
 public:
  explicit OpenPath(StencilDrawList& list) : list_(list) {}
  // The segment's ends in whole pixels, rounded halves to even.
  void Add(POINTAPI q1, POINTAPI q2) {
    if (open_ && q1 != last_) open_ = false;
    if (!open_) {
      list_.StartPolyline(q1, q2);
      open_ = true;
    } else if (q2 != last_) {
      list_.ExtendPolyline(q2);
    }
    last_ = q2;
  }
  void Flush() { open_ = false; }

 private:
  StencilDrawList& list_;
  bool open_ = false;
  POINTAPI last_{};
};

}  // namespace

void BuildStencilDrawList(const StencilPicture& in, StencilDrawList& list) {
  list.Clear();
  list.pen = LineStylePen(in.LineWidth, in.Color);
  if (!modAPI::PatternCatalogueReady) return;

  const modAPI::DoubleRect& rb = in.RectBound;
  const DoublePoint c = modAPI::RectCenter(rb);
  const double w = rb.Right - rb.Left;
  const double h = rb.Bottom - rb.Top;
  const double angle = in.Rotate ? in.RotationAngle : 0.0;
  const Turn turn(c.X, c.Y, angle);
  const bool patterned = in.LineWidth <= LineStyleDashed;
  OpenPath path(list);

  for (const PatternSetting& slot : in.Patterns) {
    const modAPI::PatternDef* e = PatternTable::Entry(slot.Pattern);
    if (!e) continue;
    const Turn pre(0.5, 0.5, slot.PreRotation);
    const bool chained = e->Continuous && patterned;
    auto map = [&](double x, double y) {
      DoublePoint p = pre(x, y);
      p = DoublePoint{p.X * w + rb.Left, p.Y * h + rb.Top};
      return in.Rotate ? turn(p.X, p.Y) : p;
    };
    auto pixel = [&](const DoublePoint& p) {
      return chained ? POINTAPI{PathPixel(p.X), PathPixel(p.Y)}
                     : POINTAPI{LinePixel(p.X), LinePixel(p.Y)};
    };
    // A line that starts where the one before it ended (every line of a spiral, most of a
    // boundary) takes that end as it was mapped and rounded: the same numbers give the same
    // pixel, at half the cost.
    bool joined = false;
    double lastX = 0, lastY = 0;
    POINTAPI last{};
    for (std::size_t j = 1; j < e->Lines.size(); ++j) {
      const modAPI::PatternItem& l = e->Lines[j];
      const POINTAPI q1 =
          joined && l.X1 == lastX && l.Y1 == lastY ? last : pixel(map(l.X1, l.Y1));
      const POINTAPI q2 = pixel(map(l.X2, l.Y2));
      joined = true;
      lastX = l.X2;
      lastY = l.Y2;
      last = q2;
      if (chained) {
        path.Add(q1, q2);
      } else {
        list.AddLine(q1, q2);
      }
    }
    path.Flush();  // no chain runs on from one slot into the next
    if (e->Ellipses.size() < 2) continue;
    // The slot's ellipses share both turns: their cosines and sines are taken once.
    const modAPI::EllipseTurns turns = modAPI::MakeEllipseTurns(slot.PreRotation, angle);
    for (std::size_t k = 1; k < e->Ellipses.size(); ++k) {
      const auto points =
          modAPI::RotatedEllipsePoints(e->Ellipses[k], w, h, rb.Left, rb.Top, turns);
      list.AddBezier(points);
    }
  }
}
