#include "platform/DeviceContext.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/Colors.h"
#include "platform/Raster.h"

namespace platform {

using raster::BlitOp;
using raster::PenOp;

namespace {

constexpr std::uint32_t kRgbMask = 0xFFFFFFu;
// Every pattern period divides this, so the style counter can be kept modulo it.
constexpr std::int32_t kPatternCycle = 24;
// Wider pens are drawn this wide: a pen of millions of pixels would only exhaust memory.
constexpr std::int32_t kMaxPenWidth = 4096;

using Wide = __int128;

struct DashPattern {
  std::array<std::int32_t, 6> runs{};  // on, off, on, off, ...
  std::int32_t count = 0;
  std::int32_t period = 0;
};

// The system's cosmetic pen patterns, in pixels.
const DashPattern* PatternOf(std::int32_t style) {
  static const DashPattern dash{{18, 6}, 2, 24};
  static const DashPattern dot{{3, 3}, 2, 6};
  static const DashPattern dashDot{{9, 6, 3, 6}, 4, 24};
  static const DashPattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};
  switch (style) {
    case PS_DASH:
      return &dash;
    case PS_DOT:
      return &dot;
    case PS_DASHDOT:
      return &dashDot;
    case PS_DASHDOTDOT:
      return &dashDotDot;
    default:
      return nullptr;
  }
}

// A pattern step by step: whether step i of its period is drawn, and how many steps from i
// on (i included) stay the same.
struct PatternSteps {
  std::array<bool, kPatternCycle> on{};
  std::array<std::int32_t, kPatternCycle> left{};
  std::int32_t period = 0;
  // Whether the pixel at pattern position i (modulo the longest period, twice over so that
  // i + 1 needs no wrap) is drawn, as a mask of all ones or none.
  std::array<std::uint32_t, 2 * kPatternCycle> drawn{};
  // The step of the period at pattern position i (0 <= i < the longest period).
  std::array<std::int32_t, kPatternCycle> phaseAt{};
};

PatternSteps MakeSteps(const DashPattern& p) {
  PatternSteps out;
  out.period = p.period;
  std::int32_t pos = 0;
  for (std::int32_t i = 0; i < p.count; ++i) {
    const std::int32_t run = p.runs[static_cast<std::size_t>(i)];
    for (std::int32_t k = 0; k < run; ++k, ++pos) {
      out.on[static_cast<std::size_t>(pos)] = (i % 2) == 0;
      out.left[static_cast<std::size_t>(pos)] = run - k;
    }
  }
  for (std::size_t i = 0; i < out.drawn.size(); ++i)
    out.drawn[i] = out.on[i % static_cast<std::size_t>(p.period)] ? ~0u : 0u;
  for (std::int32_t i = 0; i < kPatternCycle; ++i)
    out.phaseAt[static_cast<std::size_t>(i)] = i % p.period;
  return out;
}

// The steps of a style's pattern, built once; nullptr for a pen without a pattern.
const PatternSteps* StepsOf(std::int32_t style) {
  static const std::array<PatternSteps, 4> steps{
      MakeSteps(*PatternOf(PS_DASH)), MakeSteps(*PatternOf(PS_DOT)),
      MakeSteps(*PatternOf(PS_DASHDOT)), MakeSteps(*PatternOf(PS_DASHDOTDOT))};
  if (style < PS_DASH || style > PS_DASHDOTDOT) return nullptr;
  return &steps[static_cast<std::size_t>(style - PS_DASH)];
}

std::int64_t FloorDiv(Wide a, Wide b) {  // b > 0
  Wide q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return static_cast<std::int64_t>(q);
}
std::int64_t CeilDiv(Wide a, Wide b) {
  return -FloorDiv(-a, b);
}  // b > 0

// One segment of a one-pixel line as the system's line drawing steps it: N pixels, the last
// point left out; pixel k lies k steps along the major axis and floor((2 * minor * k +
// major) / (2 * major)) steps along the minor one. With the closed form a long line is
// entered where it becomes visible instead of being walked from its start.
struct Segment {
  std::int64_t x0 = 0, y0 = 0;
  std::int64_t major = 0, minor = 0;  // |delta| along the major and the minor axis
  std::int32_t sx = 1, sy = 1;
  bool xMajor = true;
  std::int64_t Steps() const { return major; }
  std::int64_t MinorAt(std::int64_t k) const {
    return FloorDiv(Wide{2} * minor * k + major, Wide{2} * major);
  }
  // The first step whose minor offset is at least q, and the last whose offset is at most q.
  std::int64_t FirstWithMinorAtLeast(std::int64_t q) const {
    if (minor == 0) return q <= 0 ? 0 : major;
    return std::max<std::int64_t>(0, CeilDiv(Wide{2} * major * q - major, Wide{2} * minor));
  }
  std::int64_t LastWithMinorAtMost(std::int64_t q) const {
    if (minor == 0) return q >= 0 ? major - 1 : -1;
    return std::min<std::int64_t>(major - 1,
                                  CeilDiv(Wide{2} * major * q + major, Wide{2} * minor) - 1);
  }
};

Segment MakeSegment(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
  Segment s;
  s.x0 = ax;
  s.y0 = ay;
  const std::int64_t dx = bx > ax ? bx - ax : ax - bx, dy = by > ay ? by - ay : ay - by;
  s.sx = ax < bx ? 1 : -1;
  s.sy = ay < by ? 1 : -1;
  s.xMajor = dx >= dy;
  s.major = s.xMajor ? dx : dy;
  s.minor = s.xMajor ? dy : dx;
  return s;
}

// The steps [first, last] of a range along one axis: start + sign * k within [lo, hi).
void CutAxis(std::int64_t start, std::int32_t sign, std::int64_t lo, std::int64_t hi,
             std::int64_t& first, std::int64_t& last) {
  if (sign > 0) {
    first = std::max(first, lo - start);
    last = std::min(last, hi - 1 - start);
  } else {
    first = std::max(first, start - hi + 1);
    last = std::min(last, start - lo);
  }
}

std::int32_t Whole(double v) {
  // Drawing coordinates are clamped to a range no surface exceeds, then rounded to even; a
  // coordinate that is not a number draws at 0 rather than converting undefinedly.
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(v, -1.0e8, 1.0e8)));
}

QColor ToQColor(std::uint32_t colour) {
  const std::uint32_t c = ResolveColor(colour);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

RECT Normalised(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

std::uint32_t WordOf(std::uint32_t colour) {
  return ColorToWord(ResolveColor(colour));
}

}  // namespace

std::uint32_t ApplyRop2(std::int32_t rop, std::uint32_t pen, std::uint32_t destination) {
  // The code less one is the truth table over (pen bit, destination bit).
  const std::uint32_t t = static_cast<std::uint32_t>(rop - 1) & 0xF;
  const std::uint32_t p = pen, d = destination;
  std::uint32_t r = 0;
  if (t & 1) r |= ~p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 4) r |= p & ~d;
  if (t & 8) r |= p & d;
  return r & kRgbMask;
}

std::uint32_t ApplyRop3(std::uint32_t rop, std::uint32_t pattern, std::uint32_t source,
                        std::uint32_t destination) {
  // Bit i of the ternary code is the result for pattern bit i>>2, source bit i>>1 and
  // destination bit i&1.
  const std::uint32_t code = (rop >> 16) & 0xFF;
  std::uint32_t r = 0;
  for (std::uint32_t i = 0; i < 8; ++i) {
    if (!(code & (1u << i))) continue;
    const std::uint32_t p = (i & 4) ? pattern : ~pattern;
    const std::uint32_t s = (i & 2) ? source : ~source;
    const std::uint32_t d = (i & 1) ? destination : ~destination;
    r |= p & s & d;
  }
  return r & kRgbMask;
}

Polygon EllipsePolygon(double left, double top, double right, double bottom) {
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double rx = (right - left) / 2, ry = (bottom - top) / 2;
  const std::int32_t steps =
      std::clamp(Whole(std::max(std::fabs(rx), std::fabs(ry)) * 4), 16, 4096);
  Polygon poly;
  poly.reserve(static_cast<std::size_t>(steps));
  for (std::int32_t i = 0; i < steps; ++i) {
    const double a = 2 * M_PI * i / steps;
    poly.push_back(PointF{cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return poly;
}

Polygon RoundRectPolygon(double left, double top, double right, double bottom, double rx,
                         double ry) {
  rx = std::clamp(rx, 0.0, (right - left) / 2);
  ry = std::clamp(ry, 0.0, (bottom - top) / 2);
  Polygon poly;
  const std::int32_t steps = std::clamp(Whole(std::max(rx, ry) * 2), 2, 1024);
  auto corner = [&](double cx, double cy, double start) {
    for (std::int32_t i = 0; i <= steps; ++i) {
      const double a = start + (M_PI / 2) * i / steps;
      poly.push_back(PointF{cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
  };
  corner(right - rx, top + ry, -M_PI / 2);
  corner(right - rx, bottom - ry, 0);
  corner(left + rx, bottom - ry, M_PI / 2);
  corner(left + rx, top + ry, M_PI);
  return poly;
}

namespace {

// Rounds half to even as nearbyint does in the default rounding mode, without the library
// call: below 2^51, adding and taking away 1.5 * 2^52 leaves exactly the nearest integer.
double RoundHalfEven(double v) {
  constexpr double kShift = 6755399441055744.0;
  return (v + kShift) - kShift;
}

// Whole() for the points of a curve, which are evaluated by the thousand.
std::int32_t CurvePixel(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(RoundHalfEven(std::clamp(v, -1.0e8, 1.0e8)));
}

// The chain of `count` points, the i-th at (x(i), y(i)), flattened into `out`.
template <typename X, typename Y>
void Flatten(std::size_t count, X x, Y y, std::vector<POINTAPI>& out) {
  out.clear();
  if (count == 0) return;
  auto push = [&](POINTAPI p) {
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  };
  push(POINTAPI{CurvePixel(x(0)), CurvePixel(y(0))});
  for (std::size_t i = 1; i + 2 < count; i += 3) {
    const double x0 = x(i - 1), y0 = y(i - 1), x1 = x(i), y1 = y(i);
    const double x2 = x(i + 1), y2 = y(i + 1), x3 = x(i + 2), y3 = y(i + 2);
    const double len = std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x1, y2 - y1) +
                       std::hypot(x3 - x2, y3 - y2);
    const std::int32_t steps = std::clamp(Whole(len / 2 + 1), 1, 2048);
    out.reserve(out.size() + static_cast<std::size_t>(steps));
    // Control points well inside the clamping range keep every point of the curve inside
    // it too (each point is a weighted mean of them), so the points need neither the clamp
    // nor the test for a number: they are evaluated in blocks without a branch, several at
    // once, and then taken over without their repeats.
    auto safe1 = [](double v) { return std::fabs(v) <= 1.0e8 - 1; };  // false for NaN
    const bool safe = safe1(x0) && safe1(x1) && safe1(x2) && safe1(x3) && safe1(y0) &&
                      safe1(y1) && safe1(y2) && safe1(y3);
    constexpr std::int32_t kBlock = 32;
    std::array<double, kBlock> vx, vy;
    for (std::int32_t s0 = 1; s0 <= steps; s0 += kBlock) {
      const std::int32_t m = std::min(kBlock, steps - s0 + 1);
      for (std::int32_t j = 0; j < m; ++j) {
        const double t = static_cast<double>(s0 + j) / steps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        vx[static_cast<std::size_t>(j)] = a * x0 + b * x1 + c * x2 + d * x3;
        vy[static_cast<std::size_t>(j)] = a * y0 + b * y1 + c * y2 + d * y3;
      }
      if (safe) {
        for (std::int32_t j = 0; j < m; ++j) {
          const std::size_t k = static_cast<std::size_t>(j);
          push(POINTAPI{static_cast<std::int32_t>(RoundHalfEven(vx[k])),
                        static_cast<std::int32_t>(RoundHalfEven(vy[k]))});
        }
      } else {
        for (std::int32_t j = 0; j < m; ++j) {
          const std::size_t k = static_cast<std::size_t>(j);
          push(POINTAPI{CurvePixel(vx[k]), CurvePixel(vy[k])});
        }
      }
    }
  }
}

}  // namespace

void FlattenBezier(std::span<const PointF> pts, std::vector<POINTAPI>& out) {
  Flatten(
      pts.size(), [&](std::size_t i) { return pts[i].X; }, [&](std::size_t i) { return pts[i].Y; },
      out);
}

std::vector<POINTAPI> FlattenBezier(std::span<const PointF> pts) {
  std::vector<POINTAPI> out;
  FlattenBezier(pts, out);
  return out;
}

// The text painter of a context: one painter and one font for all its text calls, begun again
// only when the target's pixels move (a resized image) or the font changes.
namespace {

// A short text of Latin letters, digits and signs that the font itself has: its glyph runs,
// laid out once, draw the very pixels a fresh layout draws (the same shaping, kerning pairs
// included, in one face, left to right). Texts of other scripts, or with a character that a
// fallback face would draw, are laid out at each call.
bool KeepsLayout(const QString& text, const QFontMetrics& metrics) {
  if (text.size() > 64) return false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 || u > 0x7E) && (u < 0xA0 || u > 0xFF)) return false;
    if (!metrics.inFont(c)) return false;
  }
  return true;
}

}  // namespace

struct DeviceContext::TextCache {
  const std::uint32_t* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  QImage surface;
  QPainter painter;
  std::optional<Font> font;
  std::optional<QFontMetrics> metrics;
  // The painter's clip and pen as last set; the toolkit's setters cost more than drawing a
  // short number.
  std::optional<QRect> clip;
  std::optional<std::uint32_t> pen;
  // Laid-out texts of the present font: the numbers of a ruler and a drag's read-out (drawn
  // ten times over for its halo) are drawn again at every repaint, and laying a text out
  // costs far more than drawing its glyphs.
  // A kept line's runs lie on its own baseline, at the face's exact ascent (10.2 pixels, say),
  // where the toolkit draws a text on the whole-pixel ascent of the font's metrics. Off a
  // whole pixel a glyph may come out a row or two higher or lower (Tahoma's bold macron), so
  // the runs are moved onto the whole-pixel baseline.
  struct Kept {
    QString text;
    QList<QGlyphRun> runs;
    qreal ascent = 0;
  };
  std::vector<Kept> laidOut;
  std::size_t nextSlot = 0;
  // The kept layout of `text`, laid out now if the text may keep one; null for a text that is
  // laid out at each call.
  const Kept* LaidOut(const QString& text, const QFontMetrics& metrics) {
    for (const Kept& k : laidOut)
      if (k.text == text) return &k;
    if (!KeepsLayout(text, metrics)) return nullptr;
    QTextLayout layout(text, painter.font(), &surface);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Kept kept{text, layout.glyphRuns(), line.ascent()};
    constexpr std::size_t kSlots = 64;
    if (laidOut.size() < kSlots) {
      laidOut.push_back(std::move(kept));
      return &laidOut.back();
    }
    Kept& slot = laidOut[nextSlot];
    nextSlot = (nextSlot + 1) % kSlots;
    slot = std::move(kept);
    return &slot;
  }
  ~TextCache() {
    if (painter.isActive()) painter.end();
  }
};

DeviceContext::DeviceContext(Image& target) : target_(&target) {}

DeviceContext::~DeviceContext() = default;

void DeviceContext::Save() {
  saved_.push_back(state_);
}

void DeviceContext::Restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

void DeviceContext::SetPen(std::int32_t style, std::int32_t width, std::uint32_t colour) {
  if (style < PS_SOLID || style > PS_NULL) style = PS_SOLID;
  // Patterned pens are cosmetic: one pixel whatever width is asked for.
  if (style != PS_SOLID) width = 1;
  state_.pen = Pen{style, std::max(width, 1), colour};
}

std::int32_t DeviceContext::SetRop2(std::int32_t rop) {
  if (rop < R2_BLACK || rop > R2_WHITE) return 0;
  return std::exchange(state_.rop2, rop);
}

void DeviceContext::IntersectClip(const RECT& r) {
  RECT d{r.Left + state_.origin.x, r.Top + state_.origin.y, r.Right + state_.origin.x,
         r.Bottom + state_.origin.y};
  if (state_.clipped) {
    d = RECT{std::max(d.Left, state_.clip.Left), std::max(d.Top, state_.clip.Top),
             std::min(d.Right, state_.clip.Right), std::min(d.Bottom, state_.clip.Bottom)};
  }
  state_.clip = d;
  state_.clipped = true;
}

DeviceContext::Box DeviceContext::DrawBounds() const {
  Box b{0, 0, target_->Width(), target_->Height()};
  if (state_.clipped) {
    b.l = std::max<std::int64_t>(b.l, state_.clip.Left);
    b.t = std::max<std::int64_t>(b.t, state_.clip.Top);
    b.r = std::min<std::int64_t>(b.r, state_.clip.Right);
    b.b = std::min<std::int64_t>(b.b, state_.clip.Bottom);
  }
  return b;
}

bool DeviceContext::Visible(std::int32_t x, std::int32_t y) const {
  const Box b = DrawBounds();
  return x >= b.l && x < b.r && y >= b.t && y < b.b;
}

std::uint32_t* DeviceContext::Row(std::int64_t y) {
  return target_->Bits() + y * target_->Width();
}

void DeviceContext::FillDevice(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                               const PenOp& op) {
  const Box box = DrawBounds();
  l = std::max(l, box.l);
  t = std::max(t, box.t);
  r = std::min(r, box.r);
  b = std::min(b, box.b);
  if (l >= r || t >= b) return;
  for (std::int64_t y = t; y < b; ++y) raster::ApplySpan(Row(y) + l, r - l, op);
}

void DeviceContext::MoveTo(std::int32_t x, std::int32_t y) {
  state_.position = POINTAPI{x, y};
  styleCounter_ = 0;
}

void DeviceContext::LineTo(std::int32_t x, std::int32_t y) {
  const std::array<POINTAPI, 2> pts{state_.position, POINTAPI{x, y}};
  Stroke(pts, true);
  state_.position = POINTAPI{x, y};
}

void DeviceContext::Polyline(std::span<const POINTAPI> points) {
  Stroke(points, false);
}

void DeviceContext::PolyBezier(std::span<const POINTAPI> points) {
  if (points.size() < 4 || (points.size() - 1) % 3 != 0) return;
  // The flattened points go to storage kept from call to call.
  Flatten(
      points.size(), [&](std::size_t i) { return double(points[i].x); },
      [&](std::size_t i) { return double(points[i].y); }, curve_);
  // Every point of the curve is a weighted mean of its control points, rounded: with the
  // control points visible, so is every flattened point, and the stroke need not look at
  // each of them again to know it.
  const Box box = DrawBounds();
  const std::int64_t ox = state_.origin.x, oy = state_.origin.y;
  bool visible = box.l < box.r && box.t < box.b;
  for (std::size_t i = 0; visible && i < points.size(); ++i) {
    const std::int64_t x = points[i].x + ox, y = points[i].y + oy;
    visible = x >= box.l && x < box.r && y >= box.t && y < box.b;
  }
  Stroke(curve_, false, visible);
}

void DeviceContext::Stroke(std::span<const POINTAPI> points, bool continuePattern,
                           bool visible) {
  if (points.size() < 2 || state_.pen.Style == PS_NULL) return;
  if (!continuePattern) styleCounter_ = 0;
  if (state_.pen.Width <= 1)
    StrokeThin(points, visible);
  else
    StrokeWide(points);
}

namespace {

// The pixels of one visible stretch of a one-pixel line: `count` steps from `p`, one major
// step each, and a minor step whenever the remainder reaches twice the major length.
struct Walk {
  std::uint32_t* p;
  std::int64_t count;
  std::int64_t rem, twoMinor, twoMajor;
  std::int64_t majorStep, minorStep;
  // About where the walk will be kLookAhead steps on (off by less than one minor step); 0
  // for a stretch too short to be worth asking the memory ahead of time.
  std::int64_t ahead = 0;
  void Next() {
    p += majorStep;
    rem += twoMinor;
    if (rem >= twoMajor) {
      rem -= twoMajor;
      p += minorStep;
    }
  }
};

// A steep line touches a new cache line at every pixel, at a stride the processor does not
// foresee across pages; asking for the pixels a few steps ahead keeps the walk from waiting
// on each of them in turn.
constexpr std::int64_t kLookAhead = 16;

void PlanAhead(Walk& w) {
  if (w.count <= kLookAhead) return;
  const std::int64_t minorSteps = (kLookAhead * w.twoMinor + w.twoMajor / 2) / w.twoMajor;
  w.ahead = kLookAhead * w.majorStep + minorSteps * w.minorStep;
}

void Prefetch(const Walk& w) {
  // Only a hint: an address beyond the line's end is never read.
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(w.p) +
                                                   static_cast<std::uintptr_t>(w.ahead * 4)),
                     1, 3);
}

// Solid: every pixel. An operation that ignores the destination only writes, so the walk
// does not wait for pixels to be read.
template <bool kFill>
void WalkSolid(Walk w, const PenOp& ink) {
  const std::uint32_t keep = ink.keep, flip = ink.flip;
  if (w.ahead) {
    for (std::int64_t k = 0; k < w.count; ++k) {
      Prefetch(w);
      *w.p = kFill ? flip : (*w.p & keep) ^ flip;
      w.Next();
    }
    return;
  }
  for (std::int64_t k = 0; k < w.count; ++k) {
    *w.p = kFill ? flip : (*w.p & keep) ^ flip;
    w.Next();
  }
}

// Patterned: the pixels of the pattern's on steps with the pen, of its gaps with the
// background when `gaps`, from step `phase` of the period on, run by run.
template <bool kFill>
[[gnu::always_inline]] inline void WalkPattern(Walk w, const PenOp& ink,
                                               const PatternSteps& steps, std::int32_t phase,
                                               bool gaps, const PenOp& back) {
  const std::uint32_t keep = ink.keep, flip = ink.flip;
  std::int64_t todo = w.count;
  if (todo <= 2 && !gaps) {
    // The steps of a flattened curve are a pixel or two: pixel by pixel is cheaper than runs.
    for (std::int64_t k = 0; k < todo; ++k) {
      if (steps.on[static_cast<std::size_t>(phase)]) *w.p = kFill ? flip : (*w.p & keep) ^ flip;
      if (++phase == steps.period) phase = 0;
      w.Next();
    }
    return;
  }
  while (todo > 0) {
    const std::size_t at = static_cast<std::size_t>(phase);
    const std::int32_t run =
        static_cast<std::int32_t>(std::min<std::int64_t>(steps.left[at], todo));
    todo -= run;
    if (steps.on[at]) {
      for (std::int32_t k = 0; k < run; ++k) {
        if (w.ahead) Prefetch(w);
        *w.p = kFill ? flip : (*w.p & keep) ^ flip;
        w.Next();
      }
    } else if (gaps) {
      for (std::int32_t k = 0; k < run; ++k) {
        *w.p = back(*w.p);
        w.Next();
      }
    } else {
      for (std::int32_t k = 0; k < run; ++k) w.Next();
    }
    phase += run;
    if (phase == steps.period) phase = 0;
  }
}

// A visible one-pixel line of `count` steps without the remainder's branch, which a sloping
// line makes as good as random to the processor's predictor. The minor offset of step k is
// floor(1/2 + k * minor / major); held in 32.32 fixed point with the slope rounded up, the
// error after k steps is below k / 2^32, and the exact value is a multiple of 1 / (2 * major):
// while 2 * k * major < 2^32 the floor is the same, so the pixels are the same.
constexpr std::int64_t kExactSteps = 32768;

struct Line32 {
  std::uint32_t* p;  // step 0
  std::int64_t count;
  std::int64_t majorStep, minorStep;
  std::uint64_t slope;  // ceil(minor * 2^32 / major)
  std::int64_t ahead = 0;
  std::uint32_t* At(std::int64_t k, std::uint64_t& v) const {
    v = (std::uint64_t{1} << 31) + static_cast<std::uint64_t>(k) * slope;
    return p + k * majorStep;
  }
};

// Steps [from, from + n) with `op`.
template <bool kFill, bool kAhead>
[[gnu::always_inline]] inline void Steps32(const Line32& l, std::int64_t from, std::int64_t n,
                                           const PenOp& op) {
  const std::uint32_t keep = op.keep, flip = op.flip;
  std::uint64_t v;
  std::uint32_t* row = l.At(from, v);
  const std::int64_t major = l.majorStep, minor = l.minorStep;
  const std::uint64_t slope = l.slope;
  const auto step = [&] {
    std::uint32_t* const q = row + static_cast<std::int64_t>(v >> 32) * minor;
    if constexpr (kAhead) __builtin_prefetch(q + l.ahead, 1, 3);
    *q = kFill ? flip : (*q & keep) ^ flip;
    row += major;
    v += slope;
  };
  if constexpr (kAhead) {
    // Long solid lines: unrolled, the loop's own count and jump are shared by four pixels.
#pragma GCC unroll 4
    for (std::int64_t k = 0; k < n; ++k) step();
  } else {
    for (std::int64_t k = 0; k < n; ++k) step();
  }
}

template <bool kFill>
void WalkSolid32(const Line32& l, const PenOp& ink) {
  if (l.ahead)
    Steps32<kFill, true>(l, 0, l.count, ink);
  else
    Steps32<kFill, false>(l, 0, l.count, ink);
}

// As WalkPattern: the pattern's on steps with the pen, its gaps with the background when
// `gaps`, from step `phase` of the period on; gaps not drawn are stepped over whole.
template <bool kFill>
void WalkPattern32(const Line32& l, const PenOp& ink, const PatternSteps& steps,
                   std::int32_t phase, bool gaps, const PenOp& back) {
  std::int64_t k = 0;
  while (k < l.count) {
    const std::size_t at = static_cast<std::size_t>(phase);
    const std::int32_t run =
        static_cast<std::int32_t>(std::min<std::int64_t>(steps.left[at], l.count - k));
    if (steps.on[at])
      Steps32<kFill, false>(l, k, run, ink);
    else if (gaps)
      Steps32<false, false>(l, k, run, back);
    k += run;
    phase += run;
    if (phase == steps.period) phase = 0;
  }
}

// A thin stroke's resolved pen: its operation, pattern, and the gaps' operation if drawn.
struct StrokeInk {
  PenOp pen;
  const PatternSteps* steps;
  bool gaps;
  PenOp back;
};

// A one-pixel polyline every point of which is visible (image pixels: the points plus the
// origin ox, oy), from pattern position `counter`; returns the position after it.
template <bool kFill, bool kPattern>
std::int32_t StrokeVisible(std::uint32_t* bits, std::int64_t stride,
                           std::span<const POINTAPI> points, std::int64_t ox, std::int64_t oy,
                           const StrokeInk& ink, std::int32_t counter) {
  const std::uint32_t keep = ink.pen.keep, flip = ink.pen.flip;
  // Steps of one or two pixels, most of a flattened curve, are drawn without a walk and
  // without a branch on their length or slope (unless gaps are to be drawn).
  const bool shortSteps = !kPattern || !ink.gaps;
  std::int64_t ax = points[0].x + ox, ay = points[0].y + oy;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const std::int64_t bx = points[i].x + ox, by = points[i].y + oy;
    const std::int64_t dx = bx - ax, dy = by - ay;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const std::int64_t n = xMajor ? adx : ady;
    if (n <= 2 && n > 0 && shortSteps) {
      // The first pixel is the start; a second, one step from it towards the end along
      // each axis that moves. With one pixel the second write goes to the first pixel
      // again and leaves it as it is.
      std::uint32_t* const p1 = bits + ay * stride + ax;
      const bool two = n == 2;
      const std::int64_t sgnX = (dx > 0) - (dx < 0), sgnY = (dy > 0) - (dy < 0);
      std::uint32_t* const p2 = p1 + ((sgnX + sgnY * stride) & -static_cast<std::int64_t>(two));
      std::uint32_t m1 = ~0u, m2 = two ? ~0u : 0u;
      if constexpr (kPattern) {
        m1 = ink.steps->drawn[static_cast<std::size_t>(counter)];
        m2 &= ink.steps->drawn[static_cast<std::size_t>(counter) + 1];
      }
      if constexpr (kFill && !kPattern) {
        *p1 = flip;
        *p2 = flip;
      } else {
        // Where a mask is clear the pixel keeps its value: (v & ~0) ^ 0.
        *p1 = (*p1 & (keep | ~m1)) ^ (flip & m1);
        *p2 = (*p2 & (keep | ~m2)) ^ (flip & m2);
      }
      counter += static_cast<std::int32_t>(n);
      counter -= counter >= kPatternCycle ? kPatternCycle : 0;
      ax = bx;
      ay = by;
      continue;
    }
    const std::int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -stride : stride;
    std::uint32_t* const from = bits + ay * stride + ax;
    ax = bx;
    ay = by;
    if (n == 0) continue;
    const std::int32_t start = counter;
    counter += static_cast<std::int32_t>(n < kPatternCycle ? n : n % kPatternCycle);
    if (counter >= kPatternCycle) counter -= kPatternCycle;
    const std::int64_t minor = xMajor ? ady : adx;
    if (n <= kExactSteps) {
      Line32 line{from, n, xMajor ? sx : sy, xMajor ? sy : sx,
                  ((static_cast<std::uint64_t>(minor) << 32) + static_cast<std::uint64_t>(n) - 1) /
                      static_cast<std::uint64_t>(n)};
      if constexpr (kPattern) {
        const std::int32_t phase = ink.steps->phaseAt[static_cast<std::size_t>(start)];
        WalkPattern32<kFill>(line, ink.pen, *ink.steps, phase, ink.gaps, ink.back);
      } else {
        // About where the walk will be kLookAhead steps on, as PlanAhead reckons it.
        if (n > kLookAhead)
          line.ahead = kLookAhead * line.majorStep +
                       (kLookAhead * 2 * minor + n) / (2 * n) * line.minorStep;
        WalkSolid32<kFill>(line, ink.pen);
      }
      continue;
    }
    // Longer than the fixed point holds exactly (a surface over 32 768 pixels across).
    Walk walk{from, n, n, 2 * minor, 2 * n, xMajor ? sx : sy, xMajor ? sy : sx};
    PlanAhead(walk);
    if constexpr (kPattern)
      WalkPattern<kFill>(walk, ink.pen, *ink.steps,
                         ink.steps->phaseAt[static_cast<std::size_t>(start)], ink.gaps, ink.back);
    else
      WalkSolid<kFill>(walk, ink.pen);
  }
  return counter;
}

}  // namespace

// A one-pixel pen resolved for one drawing call: what it does to a pixel and where it may.
struct DeviceContext::ThinPen {
  StrokeInk how;
  Box box;
  bool empty;  // nothing visible: only the pattern position moves on
  bool fill;   // the pen ignores the destination
  std::int64_t ox, oy, stride;
  std::uint32_t* bits;
};

DeviceContext::ThinPen DeviceContext::ResolveThinPen() const {
  const Pen& pen = state_.pen;
  const PatternSteps* pattern = StepsOf(pen.Style);
  const PenOp ink = raster::MakePenOp(state_.rop2, WordOf(pen.Color));
  const bool gaps = pattern && state_.backMode == OPAQUE;
  const PenOp back = gaps ? raster::MakePenOp(state_.rop2, WordOf(state_.backColor)) : PenOp{};
  const Box box = DrawBounds();
  return ThinPen{StrokeInk{ink, pattern, gaps, back},
                 box,
                 box.l >= box.r || box.t >= box.b,
                 ink.IsFill(),
                 state_.origin.x,
                 state_.origin.y,
                 target_->Width(),
                 target_->Bits()};
}

void DeviceContext::StrokeThin(std::span<const POINTAPI> points, bool visible) {
  styleCounter_ = StrokeThin(ResolveThinPen(), points, visible, styleCounter_);
}

std::int32_t DeviceContext::StrokeThin(const ThinPen& thin, std::span<const POINTAPI> points,
                                       bool visible, std::int32_t counter) {
  const PenOp& ink = thin.how.pen;
  const PatternSteps* pattern = thin.how.steps;
  const bool gaps = thin.how.gaps;
  const PenOp& back = thin.how.back;
  const Box& box = thin.box;
  const bool empty = thin.empty;
  const std::int64_t ox = thin.ox, oy = thin.oy;
  const std::int64_t stride = thin.stride;
  const bool fill = thin.fill;
  // A polyline that lies wholly inside the visible part, as a stencil's lines and curves
  // mostly do: no segment to cut.
  if (!empty && !visible) {
    std::int64_t xLo = box.r, xHi = box.l - 1, yLo = box.b, yHi = box.t - 1;
    for (const POINTAPI& q : points) {
      xLo = std::min<std::int64_t>(xLo, q.x + ox);
      xHi = std::max<std::int64_t>(xHi, q.x + ox);
      yLo = std::min<std::int64_t>(yLo, q.y + oy);
      yHi = std::max<std::int64_t>(yHi, q.y + oy);
    }
    visible = xLo >= box.l && xHi < box.r && yLo >= box.t && yHi < box.b;
  }
  if (visible) {
    std::uint32_t* const bits = thin.bits;
    if (pattern)
      return fill ? StrokeVisible<true, true>(bits, stride, points, ox, oy, thin.how, counter)
                  : StrokeVisible<false, true>(bits, stride, points, ox, oy, thin.how, counter);
    return fill ? StrokeVisible<true, false>(bits, stride, points, ox, oy, thin.how, counter)
                : StrokeVisible<false, false>(bits, stride, points, ox, oy, thin.how, counter);
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    const std::int64_t ax = points[i - 1].x + ox, ay = points[i - 1].y + oy;
    const std::int64_t bx = points[i].x + ox, by = points[i].y + oy;
    const std::int64_t dx = bx - ax, dy = by - ay;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const std::int64_t n = xMajor ? adx : ady;  // the segment's pixels
    if (n == 0) continue;
    const std::int32_t start = counter;
    counter += static_cast<std::int32_t>(n < kPatternCycle ? n : n % kPatternCycle);
    if (counter >= kPatternCycle) counter -= kPatternCycle;
    if (empty) continue;
    const std::int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    std::int64_t first = 0, last = n - 1, rem = n, x = ax, y = ay;
    // A line's pixels lie between its ends: with both ends visible, so is every step, and
    // the walk starts at the first without the clip arithmetic below.
    const auto within = [](std::int64_t v, std::int64_t lo, std::int64_t hi) {
      return static_cast<std::uint64_t>(v - lo) < static_cast<std::uint64_t>(hi - lo);
    };
    const bool inside = within(ax, box.l, box.r) & within(bx, box.l, box.r) &
                        within(ay, box.t, box.b) & within(by, box.t, box.b);
    if (!inside) {
      // The visible steps: along the major axis directly, along the minor one through the
      // closed form (its offset never decreases).
      const Segment seg = MakeSegment(ax, ay, bx, by);
      const std::int64_t major0 = seg.xMajor ? seg.x0 : seg.y0;
      const std::int64_t minor0 = seg.xMajor ? seg.y0 : seg.x0;
      const std::int32_t majorSign = seg.xMajor ? seg.sx : seg.sy;
      const std::int32_t minorSign = seg.xMajor ? seg.sy : seg.sx;
      CutAxis(major0, majorSign, seg.xMajor ? box.l : box.t, seg.xMajor ? box.r : box.b, first,
              last);
      std::int64_t qLo = std::numeric_limits<std::int64_t>::min() / 4, qHi = -qLo;
      CutAxis(minor0, minorSign, seg.xMajor ? box.t : box.l, seg.xMajor ? box.b : box.r, qLo, qHi);
      if (qLo > qHi) continue;
      first = std::max(first, seg.FirstWithMinorAtLeast(qLo));
      last = std::min(last, seg.LastWithMinorAtMost(qHi));
      if (first > last) continue;
      // Walk from the first visible step; the remainder carries the minor axis.
      const Wide twoMajor = Wide{2} * seg.major;
      const Wide begin = Wide{2} * seg.minor * first + seg.major;
      rem = static_cast<std::int64_t>(begin % twoMajor);
      const std::int64_t q = static_cast<std::int64_t>(begin / twoMajor);
      x = seg.xMajor ? seg.x0 + seg.sx * first : seg.x0 + seg.sx * q;
      y = seg.xMajor ? seg.y0 + seg.sy * q : seg.y0 + seg.sy * first;
    }
    Walk walk{thin.bits + y * stride + x,
              last - first + 1,
              rem,
              2 * (xMajor ? ady : adx),
              2 * n,
              xMajor ? sx : sy * stride,
              xMajor ? sy * stride : sx};
    PlanAhead(walk);
    if (!pattern) {
      if (fill)
        WalkSolid<true>(walk, ink);
      else
        WalkSolid<false>(walk, ink);
      continue;
    }
    const std::int32_t period = pattern->period;
    std::int32_t phase = start + static_cast<std::int32_t>(first < period ? first : first % period);
    while (phase >= period) phase -= period;
    if (fill)
      WalkPattern<true>(walk, ink, *pattern, phase, gaps, back);
    else
      WalkPattern<false>(walk, ink, *pattern, phase, gaps, back);
  }
  return counter;
}


void DeviceContext::Lines(std::span<const POINTAPI> pairs) {
  const std::size_t count = pairs.size() / 2;
  if (count == 0) return;
  state_.position = pairs[2 * count - 1];
  styleCounter_ = 0;
  if (state_.pen.Style == PS_NULL) return;
  if (state_.pen.Width > 1) {
    for (std::size_t i = 0; i < count; ++i) StrokeWide(pairs.subspan(2 * i, 2));
    return;
  }
  // The pen is resolved once for all the lines; each starts its pattern anew.
  const ThinPen thin = ResolveThinPen();
  for (std::size_t i = 0; i < count; ++i)
    styleCounter_ = StrokeThin(thin, pairs.subspan(2 * i, 2), false, 0);
}

void DeviceContext::StrokeWide(std::span<const POINTAPI> points) {
  // A wide pen is a disc swept along the path, end points included; every pixel it covers
  // is changed once, so XOR and NOT pens are not undone where the disc overlaps itself. The
  // covered pixels are gathered row by row as spans: in each row of the disc, the pixels of
  // one segment on the matching path row form one run.
  const std::int32_t w = std::min(state_.pen.Width, kMaxPenWidth);
  const double c = (w - 1) / 2.0, r2 = (w / 2.0) * (w / 2.0) + 0.25;
  struct DiscRow {
    std::int32_t lo = 1, hi = 0;  // offsets from the centre pixel, lo > hi for none
  };
  std::vector<DiscRow> disc(static_cast<std::size_t>(w));
  for (std::int32_t j = 0; j < w; ++j) {
    auto in = [&](std::int32_t i) { return (i - c) * (i - c) + (j - c) * (j - c) <= r2; };
    const double room = r2 - (j - c) * (j - c);
    if (room < 0) continue;
    const double half = std::sqrt(room);
    std::int32_t lo = std::clamp(static_cast<std::int32_t>(std::ceil(c - half)), 0, w - 1);
    while (lo > 0 && in(lo - 1)) --lo;
    while (lo < w && !in(lo)) ++lo;
    if (lo >= w) continue;
    std::int32_t hi = std::clamp(static_cast<std::int32_t>(std::floor(c + half)), lo, w - 1);
    while (hi + 1 < w && in(hi + 1)) ++hi;
    while (hi > lo && !in(hi)) --hi;
    disc[static_cast<std::size_t>(j)] = DiscRow{lo - w / 2, hi - w / 2};
  }
  const std::int32_t d0 = -(w / 2), d1 = w - 1 - w / 2;  // disc rows, relative

  const std::int64_t ox = state_.origin.x, oy = state_.origin.y;
  struct Piece {
    Segment seg;
    std::int64_t yMin, yMax;  // rows of its pixels
  };
  std::vector<Piece> pieces;
  std::int64_t top = std::numeric_limits<std::int64_t>::max(), bottom = -top;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Segment seg =
        MakeSegment(points[i - 1].x + ox, points[i - 1].y + oy, points[i].x + ox, points[i].y + oy);
    if (seg.Steps() == 0) continue;
    const std::int64_t yEnd =
        seg.y0 + seg.sy * (seg.xMajor ? seg.MinorAt(seg.major - 1) : seg.major - 1);
    pieces.push_back(Piece{seg, std::min(seg.y0, yEnd), std::max(seg.y0, yEnd)});
    top = std::min(top, pieces.back().yMin);
    bottom = std::max(bottom, pieces.back().yMax);
  }
  const std::int64_t endX = points.back().x + ox, endY = points.back().y + oy;
  top = std::min(top, endY);
  bottom = std::max(bottom, endY);

  const Box box = DrawBounds();
  const PenOp op = raster::MakePenOp(state_.rop2, WordOf(state_.pen.Color));
  const std::int64_t rowFirst = std::max(box.t, top + d0),
                     rowLast = std::min(box.b - 1, bottom + d1);
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;  // inclusive
  for (std::int64_t y = rowFirst; y <= rowLast && box.l < box.r; ++y) {
    runs.clear();
    auto add = [&](std::int64_t a, std::int64_t b, const DiscRow& d) {
      if (d.lo <= d.hi) runs.emplace_back(a + d.lo, b + d.hi);
    };
    for (const Piece& piece : pieces) {
      if (y - d1 > piece.yMax || y - d0 < piece.yMin) continue;
      const Segment& s = piece.seg;
      for (std::int32_t dj = d0; dj <= d1; ++dj) {
        const std::int64_t py = y - dj;  // the path row this disc row comes from
        if (py < piece.yMin || py > piece.yMax) continue;
        const DiscRow& d = disc[static_cast<std::size_t>(dj - d0)];
        const std::int64_t q = (py - s.y0) * s.sy;  // steps along y
        if (s.xMajor) {
          const std::int64_t k0 = s.FirstWithMinorAtLeast(q), k1 = s.LastWithMinorAtMost(q);
          if (k0 > k1) continue;
          const std::int64_t xa = s.x0 + s.sx * k0, xb = s.x0 + s.sx * k1;
          add(std::min(xa, xb), std::max(xa, xb), d);
        } else {
          if (q < 0 || q >= s.major) continue;
          const std::int64_t x = s.x0 + s.sx * s.MinorAt(q);
          add(x, x, d);
        }
      }
    }
    if (y - endY >= d0 && y - endY <= d1)
      add(endX, endX, disc[static_cast<std::size_t>(y - endY - d0)]);
    if (runs.empty()) continue;
    std::sort(runs.begin(), runs.end());
    std::uint32_t* row = Row(y);
    std::int64_t a = runs.front().first, b = runs.front().second;
    auto flush = [&] {
      const std::int64_t l = std::max(a, box.l), r = std::min(b + 1, box.r);
      if (l < r) raster::ApplySpan(row + l, r - l, op);
    };
    for (std::size_t i = 1; i < runs.size(); ++i) {
      if (runs[i].first <= b + 1) {
        b = std::max(b, runs[i].second);
      } else {
        flush();
        a = runs[i].first;
        b = runs[i].second;
      }
    }
    flush();
  }
}

void DeviceContext::FillPolygons(std::span<const Polygon> polygons, std::uint32_t colour) {
  double minY = 1e300, maxY = -1e300;
  for (const Polygon& poly : polygons)
    for (const PointF& p : poly) {
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
  if (minY > maxY) return;
  const Box box = DrawBounds();
  if (box.l >= box.r || box.t >= box.b) return;
  const std::int64_t ox = state_.origin.x, oy = state_.origin.y;
  const PenOp op = raster::MakePenOp(state_.rop2, WordOf(colour));
  // Only the rows and columns that can be seen are scanned.
  const std::int64_t yFirst = std::max<std::int64_t>(Whole(std::floor(minY)), box.t - oy);
  const std::int64_t yLast = std::min<std::int64_t>(Whole(std::ceil(maxY)), box.b - 1 - oy);
  std::vector<double> xs;
  for (std::int64_t y = yFirst; y <= yLast; ++y) {
    const double yc = static_cast<double>(y) + 0.5;
    xs.clear();
    for (const Polygon& poly : polygons) {
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const PointF& a = poly[i];
        const PointF& b = poly[(i + 1) % poly.size()];
        if ((a.Y <= yc && yc < b.Y) || (b.Y <= yc && yc < a.Y))
          xs.push_back(a.X + (yc - a.Y) * (b.X - a.X) / (b.Y - a.Y));
      }
    }
    std::sort(xs.begin(), xs.end());
    std::uint32_t* row = Row(y + oy);
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixels whose centre x + 0.5 lies in [xs[i], xs[i + 1]).
      const std::int64_t x0 = std::max<std::int64_t>(Whole(std::ceil(xs[i] - 0.5)) + ox, box.l);
      const std::int64_t x1 = std::min<std::int64_t>(Whole(std::ceil(xs[i + 1] - 0.5)) + ox, box.r);
      if (x0 < x1) raster::ApplySpan(row + x0, x1 - x0, op);
    }
  }
}

void DeviceContext::Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  const RECT n = Normalised(l, t, r, b);
  if (std::int64_t{n.Right} - n.Left < 1 || std::int64_t{n.Bottom} - n.Top < 1) return;
  const bool pen = state_.pen.Style != PS_NULL;
  const std::int64_t ox = state_.origin.x, oy = state_.origin.y;
  if (!state_.brush.Hollow) {
    // The pixels whose centres lie inside the rectangle less the pen's one-pixel border (for
    // a rectangle one or two pixels thin the inset edges cross, and the span between them
    // is still filled, as a scan of that polygon would).
    const std::int64_t inset = pen ? 1 : 0;
    const std::int64_t x0 = n.Left + inset, x1 = std::int64_t{n.Right} - inset;
    const std::int64_t y0 = n.Top + inset, y1 = std::int64_t{n.Bottom} - inset;
    FillDevice(std::min(x0, x1) + ox, std::min(y0, y1) + oy, std::max(x0, x1) + ox,
               std::max(y0, y1) + oy, raster::MakePenOp(state_.rop2, WordOf(state_.brush.Color)));
  }
  if (pen) {
    if (std::int64_t{n.Right} - n.Left == 1 || std::int64_t{n.Bottom} - n.Top == 1) {
      // A rectangle one pixel thin is its own border.
      FillDevice(n.Left + ox, n.Top + oy, n.Right + ox, n.Bottom + oy,
                 raster::MakePenOp(state_.rop2, WordOf(state_.pen.Color)));
    } else {
      const std::array<POINTAPI, 5> border{POINTAPI{n.Left, n.Top}, POINTAPI{n.Right - 1, n.Top},
                                           POINTAPI{n.Right - 1, n.Bottom - 1},
                                           POINTAPI{n.Left, n.Bottom - 1}, POINTAPI{n.Left, n.Top}};
      Stroke(border, false);
    }
  }
}

void DeviceContext::Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  const RECT n = Normalised(l, t, r, b);
  if (std::int64_t{n.Right} - n.Left < 1 || std::int64_t{n.Bottom} - n.Top < 1) return;
  if (!state_.brush.Hollow) {
    const Polygon inside = EllipsePolygon(n.Left, n.Top, n.Right, n.Bottom);
    FillPolygons(std::span<const Polygon>(&inside, 1), state_.brush.Color);
  }
  if (state_.pen.Style == PS_NULL) return;
  // The outline runs through the centres of the edge pixels.
  const Polygon centres = EllipsePolygon(n.Left, n.Top, n.Right - 1, n.Bottom - 1);
  std::vector<POINTAPI> path;
  for (const PointF& p : centres) {
    const POINTAPI q{Whole(p.X), Whole(p.Y)};
    if (path.empty() || !(path.back() == q)) path.push_back(q);
  }
  path.push_back(path.front());
  Stroke(path, false);
}

void DeviceContext::FillRect(const RECT& r, std::uint32_t colour) {
  const std::int64_t ox = state_.origin.x, oy = state_.origin.y;
  FillDevice(r.Left + ox, r.Top + oy, r.Right + ox, r.Bottom + oy,
             raster::MakePenOp(R2_COPYPEN, WordOf(colour)));
}

void DeviceContext::FrameRect(const RECT& r, std::uint32_t colour) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  FillRect(RECT{r.Left, r.Top, r.Right, r.Top + 1}, colour);
  FillRect(RECT{r.Left, r.Bottom - 1, r.Right, r.Bottom}, colour);
  FillRect(RECT{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, colour);
  FillRect(RECT{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, colour);
}

void DeviceContext::DrawFocusRect(const RECT& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  const Box box = DrawBounds();
  const std::int64_t ox = state_.origin.x, oy = state_.origin.y;
  const std::int64_t l = r.Left + ox, t = r.Top + oy, rt = r.Right + ox, b = r.Bottom + oy;
  // A checker pattern aligned to the image, as the system's focus brush is: pixels whose
  // coordinates add up to an even number are inverted.
  auto row = [&](std::int64_t y) {
    if (y < box.t || y >= box.b) return;
    std::int64_t x = std::max(l, box.l);
    if (((x + y) & 1) != 0) ++x;
    std::uint32_t* p = Row(y);
    for (const std::int64_t end = std::min(rt, box.r); x < end; x += 2) p[x] ^= kRgbMask;
  };
  auto column = [&](std::int64_t x) {
    if (x < box.l || x >= box.r) return;
    for (std::int64_t y = std::max(t + 1, box.t), end = std::min(b - 1, box.b); y < end; ++y)
      if (((x + y) & 1) == 0) Row(y)[x] ^= kRgbMask;
  };
  row(t);
  if (b - 1 > t) row(b - 1);
  column(l);
  if (rt - 1 > l) column(rt - 1);
}

void DeviceContext::TextLine(std::int32_t x, std::int32_t y, const QString& line,
                             const RECT* clip) {
  Image& img = *target_;
  if (img.IsEmpty() || line.isEmpty()) return;
  QRect bounds(0, 0, img.Width(), img.Height());
  if (state_.clipped)
    bounds &= QRect(QPoint(state_.clip.Left, state_.clip.Top),
                    QPoint(state_.clip.Right - 1, state_.clip.Bottom - 1));
  if (clip)
    bounds &= QRect(QPoint(clip->Left + state_.origin.x, clip->Top + state_.origin.y),
                    QPoint(clip->Right - 1 + state_.origin.x, clip->Bottom - 1 + state_.origin.y));
  if (bounds.isEmpty()) return;
  if (!text_) text_ = std::make_unique<TextCache>();
  TextCache& tc = *text_;
  if (tc.bits != img.Bits() || tc.width != img.Width() || tc.height != img.Height()) {
    if (tc.painter.isActive()) tc.painter.end();
    tc.surface = QImage(reinterpret_cast<uchar*>(img.Bits()), img.Width(), img.Height(),
                        static_cast<qsizetype>(img.Width()) * 4, QImage::Format_RGB32);
    tc.bits = img.Bits();
    tc.width = img.Width();
    tc.height = img.Height();
    tc.painter.begin(&tc.surface);
    tc.painter.setRenderHint(QPainter::TextAntialiasing, false);
    tc.painter.setRenderHint(QPainter::Antialiasing, false);
    tc.font.reset();
    tc.clip.reset();
    tc.pen.reset();
  }
  QPainter& p = tc.painter;
  if (!tc.font || !(*tc.font == state_.font)) {
    const QFont font = ToQFont(state_.font);
    p.setFont(font);
    tc.metrics.emplace(font, &tc.surface);
    tc.font = state_.font;
    tc.laidOut.clear();
    tc.nextSlot = 0;
  }
  if (tc.clip != bounds) {
    p.setClipRect(bounds);
    tc.clip = bounds;
  }
  const QFontMetrics& m = *tc.metrics;
  const std::int32_t dx = x + state_.origin.x, dy = y + state_.origin.y;
  if (state_.backMode == OPAQUE)
    p.fillRect(QRect(dx, dy, m.horizontalAdvance(line), m.ascent() + m.descent()),
               ToQColor(state_.backColor));
  const std::uint32_t ink = ResolveColor(state_.textColor);
  if (tc.pen != ink) {
    p.setPen(ToQColor(ink));
    tc.pen = ink;
  }
  if (const TextCache::Kept* kept = tc.LaidOut(line, m)) {
    const QPointF at(dx, dy + m.ascent() - kept->ascent);
    for (const QGlyphRun& run : kept->runs) p.drawGlyphRun(at, run);
  } else {
    p.drawText(QPoint(dx, dy + m.ascent()), line);
  }
}

void DeviceContext::TextOut(std::int32_t x, std::int32_t y, const QString& text) {
  if (!text.contains(QChar(u'\r')) && !text.contains(QChar(u'\n'))) {
    TextLine(x, y, text, nullptr);
    return;
  }
  const std::int32_t h = LineHeight(state_.font);
  std::int32_t row = y;
  for (const QString& line : SplitLines(text)) {
    TextLine(x, row, line, nullptr);
    row += h;
  }
}

namespace {

// A text as drawn: with prefix processing, "&" underlines the next character and "&&" shows
// one "&"; a single-line text loses its line breaks.
struct ShownText {
  QString text;
  std::vector<bool> underlined;  // per character of text
};

ShownText Shown(const QString& text, bool prefixes, bool singleLine) {
  ShownText out;
  out.text.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text.at(i);
    bool mark = false;
    if (prefixes && c == QChar(u'&')) {
      if (i + 1 >= text.size()) break;
      c = text.at(++i);
      mark = c != QChar(u'&');
    }
    if (singleLine && (c == QChar(u'\r') || c == QChar(u'\n'))) continue;
    out.text += c;
    out.underlined.push_back(mark);
  }
  return out;
}

}  // namespace

std::vector<TextLineSpan> WrapText(const Font& font, const QString& text, std::int32_t width,
                                   bool wordBreak) {
  std::vector<TextLineSpan> lines;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (true) {
    qsizetype pe = i;  // the paragraph [i, pe)
    while (pe < n && text.at(pe) != QChar(u'\r') && text.at(pe) != QChar(u'\n')) ++pe;
    if (!wordBreak) {
      lines.push_back(TextLineSpan{i, pe});
    } else {
      // Greedy wrapping at blanks; a word wider than the width keeps a line of its own.
      TextLineSpan current{i, i};
      bool started = false;
      qsizetype ws = i;
      while (true) {
        qsizetype we = ws;
        while (we < pe && text.at(we) != QChar(u' ')) ++we;
        if (!started) {
          current = TextLineSpan{ws, we};
          started = true;
        } else if (current.End > current.Start &&
                   LineWidth(font, text.mid(current.Start, we - current.Start)) > width) {
          lines.push_back(current);
          current = TextLineSpan{ws, we};
        } else {
          current.End = we;
        }
        if (we >= pe) break;
        ws = we + 1;
      }
      lines.push_back(current);
    }
    if (pe >= n) break;
    i = pe + 1;
    if (text.at(pe) == QChar(u'\r') && i < n && text.at(i) == QChar(u'\n')) ++i;
  }
  return lines;
}

std::int32_t DeviceContext::DrawText(const QString& text, RECT& rect, std::uint32_t format) {
  const Font& font = state_.font;
  const std::int32_t lineHeight = LineHeight(font);
  const std::int32_t width = rect.Right - rect.Left;
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const ShownText shown = Shown(text, !(format & DT_NOPREFIX), singleLine);
  const std::vector<TextLineSpan> lines =
      singleLine ? std::vector<TextLineSpan>{TextLineSpan{0, shown.text.size()}}
                 : WrapText(font, shown.text, width, (format & DT_WORDBREAK) != 0);
  auto lineText = [&](const TextLineSpan& s) { return shown.text.mid(s.Start, s.End - s.Start); };
  const std::int32_t height = static_cast<std::int32_t>(lines.size()) * lineHeight;
  if (format & DT_CALCRECT) {
    std::int32_t widest = 0;
    for (const TextLineSpan& s : lines) widest = std::max(widest, LineWidth(font, lineText(s)));
    rect.Right = rect.Left + widest;
    rect.Bottom = rect.Top + height;
    return height;
  }
  std::int32_t y = rect.Top;
  if (singleLine) {
    if (format & DT_VCENTER)
      y = rect.Top + (rect.Bottom - rect.Top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = rect.Bottom - lineHeight;
  }
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : &rect;
  for (const TextLineSpan& s : lines) {
    const QString line = lineText(s);
    const std::int32_t w = LineWidth(font, line);
    std::int32_t x = rect.Left;
    if (format & DT_CENTER)
      x = rect.Left + (width - w) / 2;
    else if (format & DT_RIGHT)
      x = rect.Right - w;
    // Runs of plain and of underlined characters, each drawn in its font.
    qsizetype runStart = s.Start;
    while (runStart < s.End) {
      const bool mark = shown.underlined[static_cast<std::size_t>(runStart)];
      qsizetype runEnd = runStart + 1;
      while (runEnd < s.End && shown.underlined[static_cast<std::size_t>(runEnd)] == mark) ++runEnd;
      const QString run = shown.text.mid(runStart, runEnd - runStart);
      if (runStart == s.Start && runEnd == s.End && !mark) {
        TextLine(x, y, run, clip);
      } else {
        const Font plain = state_.font;
        if (mark) state_.font.Underline = true;
        TextLine(x, y, run, clip);
        state_.font = plain;
        x += LineWidth(plain, run);
      }
      runStart = runEnd;
    }
    y += lineHeight;
  }
  return height;
}

std::uint32_t DeviceContext::GetPixel(std::int32_t x, std::int32_t y) const {
  const std::int32_t dx = x + state_.origin.x, dy = y + state_.origin.y;
  if (!Visible(dx, dy)) return CLR_INVALID;
  return target_->Pixel(dx, dy);
}

void DeviceContext::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  const std::int64_t dx = std::int64_t{x} + state_.origin.x, dy = std::int64_t{y} + state_.origin.y;
  const Box b = DrawBounds();
  if (dx < b.l || dx >= b.r || dy < b.t || dy >= b.b) return;
  Row(dy)[dx] = WordOf(colour);
}

void DeviceContext::BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           const Image& source, std::int32_t sx, std::int32_t sy,
                           std::uint32_t rop) {
  // The destination rectangle in image pixels, cut to the target, the clip and the part
  // that has source pixels; everything outside it stays as it is.
  const std::int64_t dx0 = std::int64_t{x} + state_.origin.x;
  const std::int64_t dy0 = std::int64_t{y} + state_.origin.y;
  const Box box = DrawBounds();
  const std::int64_t left = std::max<std::int64_t>({dx0, box.l, dx0 - sx});
  const std::int64_t top = std::max<std::int64_t>({dy0, box.t, dy0 - sy});
  const std::int64_t right =
      std::min<std::int64_t>({dx0 + std::max(width, 0), box.r, dx0 - sx + source.Width()});
  const std::int64_t bottom =
      std::min<std::int64_t>({dy0 + std::max(height, 0), box.b, dy0 - sy + source.Height()});
  if (left >= right || top >= bottom) return;

  const BlitOp op(rop, WordOf(state_.brush.Color));
  const std::int64_t columns = right - left;
  if (!op.ReadsSource()) {
    FillDevice(left, top, right, bottom, op.AsPenOp());
    return;
  }
  const std::int64_t srcStride = source.Width();
  auto in = [&](std::int64_t row) {
    return source.Bits() + (row - dy0 + sy) * srcStride + (left - dx0 + sx);
  };
  if (&source != target_) {
    // Whole rows of two images of one width lie end to end: one run over all of them.
    if (columns == target_->Width() && columns == srcStride) {
      op.Row(Row(top), in(top), columns * (bottom - top));
      return;
    }
    for (std::int64_t row = top; row < bottom; ++row) op.Row(Row(row) + left, in(row), columns);
    return;
  }
  // Copying an image onto itself reads every pixel before it changes: rows run away from
  // the side they are copied to, and each source row is taken aside first.
  std::vector<std::uint32_t> line(static_cast<std::size_t>(columns));
  const bool down = sy >= dy0;
  for (std::int64_t i = 0; i < bottom - top; ++i) {
    const std::int64_t row = down ? top + i : bottom - 1 - i;
    std::copy_n(in(row), columns, line.data());
    op.Row(Row(row) + left, line.data(), columns);
  }
}

void DeviceContext::BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           const DeviceContext& source, std::int32_t sx, std::int32_t sy,
                           std::uint32_t rop) {
  BitBlt(x, y, width, height, source.Target(), sx + source.state_.origin.x,
         sy + source.state_.origin.y, rop);
}

void DeviceContext::StretchBlt(std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, const Image& source, std::int32_t sx,
                               std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop,
                               bool halftone) {
  if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return;
  const Image copy = (&source == target_) ? source : Image();
  const Image& src = (&source == target_) ? copy : source;
  const std::int64_t srcW = src.Width(), srcH = src.Height();
  // Destination pixel i takes source column sx + i * sw / width (rounded down), and with
  // halftone the columns up to the next pixel's; rows alike. Only visible pixels are mapped.
  const Box box = DrawBounds();
  const std::int64_t dx0 = std::int64_t{x} + state_.origin.x;
  const std::int64_t dy0 = std::int64_t{y} + state_.origin.y;
  std::int64_t i0 = std::max<std::int64_t>(0, box.l - dx0);
  std::int64_t i1 = std::min<std::int64_t>(width, box.r - dx0);
  std::int64_t j0 = std::max<std::int64_t>(0, box.t - dy0);
  std::int64_t j1 = std::min<std::int64_t>(height, box.b - dy0);
  if (i0 >= i1 || j0 >= j1 || src.IsEmpty()) return;
  auto colStart = [&](std::int64_t i) { return sx + i * sw / width; };
  auto rowStart = [&](std::int64_t j) { return sy + j * sh / height; };
  auto colEnd = [&](std::int64_t i) { return std::max(colStart(i) + 1, colStart(i + 1)); };
  auto rowEnd = [&](std::int64_t j) { return std::max(rowStart(j) + 1, rowStart(j + 1)); };
  // The mapping is monotonic, so the pixels that have source pixels form one block: its
  // ends are found by bisection.
  auto firstAtLeast = [](std::int64_t a, std::int64_t b, auto pred) {
    while (a < b) {
      const std::int64_t mid = a + (b - a) / 2;
      if (pred(mid))
        b = mid;
      else
        a = mid + 1;
    }
    return a;
  };
  if (halftone) {
    i0 = firstAtLeast(i0, i1, [&](std::int64_t i) { return colEnd(i) > 0; });
    i1 = firstAtLeast(i0, i1, [&](std::int64_t i) { return colStart(i) >= srcW; });
    j0 = firstAtLeast(j0, j1, [&](std::int64_t j) { return rowEnd(j) > 0; });
    j1 = firstAtLeast(j0, j1, [&](std::int64_t j) { return rowStart(j) >= srcH; });
  } else {
    i0 = firstAtLeast(i0, i1, [&](std::int64_t i) { return colStart(i) >= 0; });
    i1 = firstAtLeast(i0, i1, [&](std::int64_t i) { return colStart(i) >= srcW; });
    j0 = firstAtLeast(j0, j1, [&](std::int64_t j) { return rowStart(j) >= 0; });
    j1 = firstAtLeast(j0, j1, [&](std::int64_t j) { return rowStart(j) >= srcH; });
  }
  if (i0 >= i1 || j0 >= j1) return;
  const std::int64_t n = i1 - i0;
  // Source columns fit 32 bits: they index a row of an image in memory.
  std::vector<std::int32_t> cols(static_cast<std::size_t>(n));
  std::vector<std::int64_t> colsEnd(halftone ? static_cast<std::size_t>(n) : 0);
  for (std::int64_t i = i0; i < i1; ++i) {
    cols[static_cast<std::size_t>(i - i0)] =
        static_cast<std::int32_t>(std::max<std::int64_t>(colStart(i), 0));
    if (halftone) colsEnd[static_cast<std::size_t>(i - i0)] = std::min(colEnd(i), srcW);
  }
  const BlitOp op(rop, WordOf(state_.brush.Color));
  const bool plainCopy = op.ReadsSource() && ((rop >> 16) & 0xFF) == 0xCC;
  const BlitOp copyOp(SRCCOPY, 0);
  std::vector<std::uint32_t> line(plainCopy ? 0 : static_cast<std::size_t>(n));
  std::int64_t lineRow = -1;  // the source row `line` (or the row above, for a copy) holds
  const std::uint32_t* above = nullptr;
  for (std::int64_t j = j0; j < j1; ++j) {
    std::uint32_t* out = Row(dy0 + j) + dx0 + i0;
    const std::int64_t r0 = std::max<std::int64_t>(rowStart(j), 0);
    if (plainCopy && !halftone) {
      // A copy of a row already stretched is the row above once more.
      if (r0 == lineRow && above) {
        copyOp.Row(out, above, n);
      } else {
        const std::uint32_t* in = src.Bits() + r0 * srcW;
        const std::int32_t* col = cols.data();
        for (std::int64_t k = 0; k < n; ++k) out[k] = in[col[k]];
      }
      lineRow = r0;
      above = out;
      continue;
    }
    std::uint32_t* dst = plainCopy ? out : line.data();
    if (halftone) {
      const std::int64_t r1 = std::min(rowEnd(j), srcH);
      for (std::int64_t k = 0; k < n; ++k) {
        std::uint64_t a = 0, g = 0, b = 0;
        const std::int64_t c0 = cols[static_cast<std::size_t>(k)],
                           c1 = colsEnd[static_cast<std::size_t>(k)];
        for (std::int64_t v = r0; v < r1; ++v) {
          const std::uint32_t* p = src.Bits() + v * srcW;
          for (std::int64_t u = c0; u < c1; ++u) {
            a += p[u] & 0xFF;
            g += (p[u] >> 8) & 0xFF;
            b += (p[u] >> 16) & 0xFF;
          }
        }
        const std::uint64_t count = static_cast<std::uint64_t>((r1 - r0) * (c1 - c0));
        dst[k] = raster::kAlpha | static_cast<std::uint32_t>((a + count / 2) / count) |
                 (static_cast<std::uint32_t>((g + count / 2) / count) << 8) |
                 (static_cast<std::uint32_t>((b + count / 2) / count) << 16);
      }
    } else if (r0 != lineRow) {
      const std::uint32_t* in = src.Bits() + r0 * srcW;
      const std::int32_t* col = cols.data();
      for (std::int64_t k = 0; k < n; ++k) dst[k] = in[col[k]];
      lineRow = r0;
    }
    if (!plainCopy) op.Row(out, line.data(), n);
  }
}

}  // namespace platform
