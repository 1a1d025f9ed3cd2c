#include "dialogs/LensModel.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/Rounding.h"
#include "core/modAPI_colors.h"
#include "platform/DeviceContext.h"
#include "platform/Font.h"
#include "platform/PixelFormat.h"

namespace lens {
namespace {

using platform::Image;
using platform::POINTAPI;
using platform::RECT;

constexpr std::int32_t kRulerGradientStart = 0x686868;
constexpr std::int32_t kLeftRulerGradientStart = 0x606060;
constexpr std::int32_t kRulerGradientEnd = 0x4A4A4A;
constexpr std::int32_t kRulerTextColor = 0xE6FF;
constexpr std::int32_t kRulerLongLineColor = 0x267780;
constexpr std::int32_t kRulerShadowColor = 0x4A4A4A;

const platform::Font& RulerFont() {
  static const platform::Font font{QStringLiteral("Tahoma"), 6.75f};
  return font;
}

// --- raster operations on image words: the colour bits only, the alpha byte kept ---

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kAlpha = 0xFF000000u;

inline std::uint32_t Rop2Word(std::int32_t rop, std::uint32_t pen, std::uint32_t d) {
  std::uint32_t r;
  switch (rop) {
    case 1: r = 0; break;
    case 2: r = ~(pen | d); break;
    case 3: r = d & ~pen; break;
    case 4: r = ~pen; break;
    case 5: r = pen & ~d; break;
    case 6: r = ~d; break;
    case 7: r = pen ^ d; break;
    case 8: r = ~(pen & d); break;
    case 9: r = pen & d; break;
    case 10: r = ~(pen ^ d); break;
    case 11: r = d; break;
    case 12: r = d | ~pen; break;
    case 13: r = pen; break;
    case 14: r = pen | ~d; break;
    case 15: r = pen | d; break;
    case 16: r = kColourBits; break;
    default: r = d; break;
  }
  return (r & kColourBits) | kAlpha;
}

// A raster operation with its pen, applied to spans of one row.
struct Pen {
  std::int32_t rop;
  std::uint32_t word;
  void Apply(std::uint32_t& d) const { d = Rop2Word(rop, word, d); }
  void Span(std::uint32_t* row, std::int32_t from, std::int32_t to) const {
    switch (rop) {
      case 6:
        for (std::int32_t x = from; x < to; ++x) row[x] = (~row[x] & kColourBits) | kAlpha;
        break;
      case 9:
        for (std::int32_t x = from; x < to; ++x) row[x] &= word;
        break;
      case 13: std::fill(row + from, row + to, word); break;
      default:
        for (std::int32_t x = from; x < to; ++x) Apply(row[x]);
        break;
    }
  }
};

Pen MakePen(std::int32_t rop, std::int32_t colour) {
  return Pen{rop, platform::WordFromColor(static_cast<std::uint32_t>(colour))};
}

// A line as MoveTo/LineTo draws it with a one-pixel pen, for the lines the magnifier uses:
// horizontal, vertical or at 45 degrees. The end point is left out; clipped to the image.
void DrawLine(Image& img, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              const Pen& pen) {
  const std::int32_t dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
  const std::int32_t n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  const std::int32_t w = img.Width(), h = img.Height();
  if (n == 0 || w <= 0 || h <= 0) return;
  // The steps i that fall inside the image, from each axis.
  std::int64_t lo = 0, hi = n - 1;
  auto limit = [&](std::int32_t start, std::int32_t step, std::int32_t size) {
    if (step == 0) {
      if (start < 0 || start >= size) hi = -1;
      return;
    }
    // start + i * step within [0, size - 1]
    std::int64_t a = step > 0 ? -static_cast<std::int64_t>(start)
                              : static_cast<std::int64_t>(start) - (size - 1);
    std::int64_t b = step > 0 ? static_cast<std::int64_t>(size - 1) - start
                              : static_cast<std::int64_t>(start);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  };
  limit(x1, dx, w);
  limit(y1, dy, h);
  if (lo > hi) return;
  std::uint32_t* bits = img.Bits();
  if (dy == 0) {
    pen.Span(bits + static_cast<std::size_t>(y1) * w,
             static_cast<std::int32_t>(std::min(x1 + lo * dx, x1 + hi * dx)),
             static_cast<std::int32_t>(std::max(x1 + lo * dx, x1 + hi * dx)) + 1);
    return;
  }
  for (std::int64_t i = lo; i <= hi; ++i) {
    const std::int64_t x = x1 + i * dx, y = y1 + i * dy;
    pen.Apply(bits[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]);
  }
}

// --- the ruler's digits: drawn once with the ruler font, then copied as pixel lists ---

struct Glyph {
  std::int32_t advance = 0;
  std::vector<std::pair<std::int16_t, std::int16_t>> pixels;  // offsets from the text origin
};

struct Glyphs {
  std::array<Glyph, 11> glyph;  // "0" to "9", then "-"
  const Glyph& Of(QChar c) const { return c == u'-' ? glyph[10] : glyph[c.unicode() - u'0']; }
};

const Glyphs& RulerGlyphs() {
  static const Glyphs glyphs = [] {
    Glyphs g;
    const platform::Font& font = RulerFont();
    const std::int32_t lineHeight = platform::LineHeight(font);
    constexpr std::int32_t pad = 8;
    for (int i = 0; i < 11; ++i) {
      const QString text = i < 10 ? QString(QChar(u'0' + i)) : QStringLiteral("-");
      Glyph& glyph = g.glyph[static_cast<std::size_t>(i)];
      glyph.advance = platform::LineWidth(font, text);
      Image img(glyph.advance + 2 * pad, lineHeight + 2 * pad, 0);
      platform::DeviceContext dc(img);
      dc.SetFont(font);
      dc.SetTextColor(0xFFFFFF);
      dc.TextOut(pad, pad, text);
      for (std::int32_t y = 0; y < img.Height(); ++y) {
        for (std::int32_t x = 0; x < img.Width(); ++x) {
          if (img.Pixel(x, y) != 0) {
            glyph.pixels.emplace_back(static_cast<std::int16_t>(x - pad),
                                      static_cast<std::int16_t>(y - pad));
          }
        }
      }
    }
    return g;
  }();
  return glyphs;
}

std::int32_t TextWidthOfStep() {
  static const std::int32_t width = platform::LineWidth(RulerFont(), QStringLiteral("-0000 "));
  return width;
}

bool IsWhole(std::int32_t value, std::int32_t divisor) { return value % divisor == 0; }

}  // namespace

// --- layout ---

std::int16_t ClampFactor(double factor) {
  if (!std::isfinite(factor)) return 4;
  return vb::CInt(std::clamp(factor, static_cast<double>(kMinFactor),
                             static_cast<double>(kMaxFactor)));
}

LensLayout ArrangeControls(std::int32_t clientWidth, std::int32_t clientHeight,
                           std::int16_t factor, bool gridOn, RulerSwitches rulers) {
  const std::int32_t f = std::clamp<std::int32_t>(factor, kMinFactor, kMaxFactor);
  LensLayout l;
  l.Trim = (gridOn && f > 1) ? 1 : 0;
  const std::int32_t mL = rulers.Left ? kRulerWidth + kMargin : kMargin;
  const std::int32_t mR = rulers.Right ? kRulerWidth + kMargin : kMargin;
  const std::int32_t mT = rulers.Top ? kRulerHeight + kMargin : kMargin;
  const std::int32_t mB = rulers.Bottom ? kRulerHeight + kMargin : kMargin;
  l.LensWidth = vb::CInt(vb::Int(static_cast<double>(clientWidth - (mL + mR)) / f) * f);
  l.LensHeight = vb::CInt(vb::Int(static_cast<double>(clientHeight - (mT + mB)) / f) * f);
  if (l.LensWidth < f) l.LensWidth = f;
  if (l.LensHeight < f) l.LensHeight = f;
  l.CaptureWidth = l.LensWidth / f;
  l.CaptureHeight = l.LensHeight / f;
  const std::int32_t lw = l.LensWidth - l.Trim, lh = l.LensHeight - l.Trim;
  l.Lens = RECT{mL, mT, mL + lw, mT + lh};
  const std::int32_t across = std::max(clientWidth - 2 * kMargin, 0);
  if (rulers.Left) l.RulerLeft = RECT{kMargin, mT, kMargin + kRulerWidth, mT + lh};
  if (rulers.Right) l.RulerRight = RECT{mL + lw, mT, mL + lw + kRulerWidth, mT + lh};
  if (rulers.Top) l.RulerTop = RECT{kMargin, kMargin, kMargin + across, kMargin + kRulerHeight};
  if (rulers.Bottom) l.RulerBottom = RECT{kMargin, mT + lh, kMargin + across, mT + lh + kRulerHeight};
  return l;
}

POINTAPI CaptureOrigin(POINTAPI cursor, std::int32_t w, std::int32_t h, const RECT& screen) {
  std::int32_t x0 = static_cast<std::int32_t>(std::floor(cursor.x - (w - 1) / 2.0));
  std::int32_t y0 = static_cast<std::int32_t>(std::floor(cursor.y - (h - 1) / 2.0));
  x0 = std::max(x0, screen.Left);
  y0 = std::max(y0, screen.Top);
  x0 = std::min(x0, screen.Right - w);
  y0 = std::min(y0, screen.Bottom - h);
  return POINTAPI{x0, y0};
}

RECT ExpectedCaptureArea(POINTAPI now, POINTAPI before, std::int32_t w, std::int32_t h,
                         const RECT& screen) {
  // The pointer mostly rests or goes on at the same pace. A second capture costs a round
  // trip, a wider one only a few more pixels copied: the margin is generous, and grows with
  // the pace, for a pointer that speeds up or turns.
  constexpr std::int32_t kMargin = 16;
  constexpr std::int32_t kMaxStep = 48;
  const std::int32_t dx = std::clamp(now.x - before.x, -kMaxStep, kMaxStep);
  const std::int32_t dy = std::clamp(now.y - before.y, -kMaxStep, kMaxStep);
  const std::int32_t margin = kMargin + std::max(std::abs(dx), std::abs(dy));
  const POINTAPI at = CaptureOrigin(POINTAPI{now.x + dx, now.y + dy}, w, h, screen);
  return RECT{at.x - margin, at.y - margin, at.x + w + margin, at.y + h + margin};
}

void Magnify(const Image& capture, Image& buffer, std::int32_t factor) {
  if (factor < 1 || buffer.IsEmpty()) return;
  const std::int32_t bw = buffer.Width(), bh = buffer.Height();
  const std::int32_t cols = std::min(capture.Width(), (bw + factor - 1) / factor);
  const std::int32_t rows = std::min(capture.Height(), (bh + factor - 1) / factor);
  const std::int32_t filled = std::min(cols * factor, bw);
  std::uint32_t* out = buffer.Bits();
  for (std::int32_t sy = 0; sy < rows; ++sy) {
    const std::uint32_t* src = capture.Bits() + static_cast<std::size_t>(sy) * capture.Width();
    const std::int32_t top = sy * factor;
    std::uint32_t* first = out + static_cast<std::size_t>(top) * bw;
    if (factor == 1) {
      std::memcpy(first, src, static_cast<std::size_t>(filled) * 4);
    } else {
      std::uint32_t* p = first;
      for (std::int32_t sx = 0; sx < cols; ++sx) {
        const std::int32_t n = std::min(factor, bw - sx * factor);
        std::fill_n(p, n, src[sx]);
        p += n;
      }
    }
    const std::int32_t last = std::min(top + factor, bh);
    for (std::int32_t y = top + 1; y < last; ++y) {
      std::memcpy(out + static_cast<std::size_t>(y) * bw, first,
                  static_cast<std::size_t>(filled) * 4);
    }
  }
}

// --- overlays ---

std::int32_t GridPenColor(LensDrawMode mode, std::int32_t gridColor) {
  switch (mode) {
    case LensDrawMode::Xor: return modAPI::RGB(31, 31, 31);
    case LensDrawMode::Restrained: return modAPI::RGB(239, 239, 239);
    case LensDrawMode::Color: return gridColor;
    case LensDrawMode::Merge: return modAPI::RGB(63, 63, 63);
    default: return 0;  // the back buffer's own pen, black
  }
}

std::int32_t HotSpotPenColor(LensDrawMode mode, std::int32_t hotSpotColor) {
  switch (mode) {
    case LensDrawMode::Xor: return modAPI::RGB(31, 31, 31);
    case LensDrawMode::Restrained: return modAPI::RGB(192, 192, 192);
    case LensDrawMode::Merge: return modAPI::RGB(63, 63, 63);
    default: return hotSpotColor;
  }
}

namespace {

// The grid with one raster operation, its pen word fixed: `op` maps a destination word.
template <typename Op>
void GridRows(Image& buffer, std::int32_t f, const RECT& r, Op op) {
  const std::int32_t bw = buffer.Width();
  std::uint32_t* bits = buffer.Bits();
  const std::int32_t firstColumn = r.Left + (f - 1 - r.Left % f + f) % f;
  // Per pixel the vertical lines come first, then the horizontal ones, as when all
  // vertical lines are drawn before the first horizontal one.
  for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
    std::uint32_t* row = bits + static_cast<std::size_t>(y) * bw;
    for (std::int32_t x = firstColumn; x < r.Right; x += f) row[x] = op(row[x]);
    if ((y + 1) % f == 0) {
      for (std::int32_t x = r.Left; x < r.Right; ++x) row[x] = op(row[x]);
    }
  }
}

// The factors a lens can have, for which the first row of a band is built with the cell's
// width known to the compiler: each cell is then a few stores, not a loop.
using FixedFactors = std::integer_sequence<std::int32_t, 2, 3, 4, 5, 6, 7, 8, 9, 10>;

// The first row of a band: every capture pixel as f words of `out`, the last of them
// through the grid's operation where the cell lies whole in the row and in the grid's
// width. F is f when the compiler is to know it, 0 otherwise.
template <std::int32_t F, typename Op>
void BandRow(const std::uint32_t* src, std::uint32_t* out, std::int32_t f, std::int32_t cols,
             std::int32_t bw, std::int32_t width, Op op) {
  const std::int32_t n = F > 0 ? F : f;
  const std::int32_t whole = std::min(cols, std::max(std::min(bw, width), 0) / n);
  std::int32_t sx = 0;
  for (; sx < whole; ++sx, out += n) {
    const std::uint32_t v = src[sx];
    for (std::int32_t k = 0; k < n - 1; ++k) out[k] = v;
    out[n - 1] = op(v);
  }
  for (; sx < cols; ++sx) {
    const std::int32_t m = std::min(n, bw - sx * n);
    std::fill_n(out, m, src[sx]);
    if (m == n && sx * n + n - 1 < width) out[n - 1] = op(src[sx]);
    out += m;
  }
}

template <typename Op, std::int32_t... F>
void BandRowOf(std::integer_sequence<std::int32_t, F...>, const std::uint32_t* src,
               std::uint32_t* out, std::int32_t f, std::int32_t cols, std::int32_t bw,
               std::int32_t width, Op op) {
  const bool fixed = ((f == F && (BandRow<F>(src, out, f, cols, bw, width, op), true)) || ...);
  if (!fixed) BandRow<0>(src, out, f, cols, bw, width, op);
}

// The enlargement with the grid drawn in the same pass: in each band of rows of one capture
// row, the first row is built once (grid columns through the operation) and copied to the
// others, and the band's last row gets the operation everywhere.
template <typename Op>
void MagnifyGridRows(const Image& capture, Image& buffer, std::int32_t f, std::int32_t width,
                     std::int32_t height, Op op) {
  const std::int32_t bw = buffer.Width(), bh = buffer.Height();
  const std::int32_t cols = std::min(capture.Width(), (bw + f - 1) / f);
  const std::int32_t rows = std::min(capture.Height(), (bh + f - 1) / f);
  const std::int32_t filled = std::min(cols * f, bw);
  std::uint32_t* out = buffer.Bits();
  for (std::int32_t sy = 0; sy < rows; ++sy) {
    const std::uint32_t* src = capture.Bits() + static_cast<std::size_t>(sy) * capture.Width();
    const std::int32_t top = sy * f;
    const std::int32_t last = std::min(top + f, bh);
    std::uint32_t* first = out + static_cast<std::size_t>(top) * bw;
    BandRowOf(FixedFactors{}, src, first, f, cols, bw, width, op);
    for (std::int32_t y = top + 1; y < last; ++y) {
      std::uint32_t* row = out + static_cast<std::size_t>(y) * bw;
      std::memcpy(row, first, static_cast<std::size_t>(filled) * 4);
      if ((y + 1) % f == 0 && y < height) {
        for (std::int32_t sx = 0; sx < cols; ++sx) {
          const std::int32_t from = sx * f, to = std::min({from + f, filled, width});
          if (to <= from) break;
          // The grid column already holds op(pixel); the line over it applies op again.
          const std::int32_t gridColumn = from + f - 1;
          std::fill(row + from, row + std::min(to, gridColumn), op(src[sx]));
          if (gridColumn < to) row[gridColumn] = op(row[gridColumn]);
        }
      }
    }
  }
}

// Calls fn with the grid's operation as a callable on words, resolved once.
template <typename Fn>
void WithGridOp(LensDrawMode mode, const Pen& pen, Fn fn) {
  const std::uint32_t p = pen.word;
  switch (mode) {
    case LensDrawMode::Inverted: fn([](std::uint32_t d) { return ~d | kAlpha; }); break;
    case LensDrawMode::Xor: fn([p](std::uint32_t d) { return (d ^ p) | kAlpha; }); break;
    case LensDrawMode::Restrained: fn([p](std::uint32_t d) { return d & p; }); break;
    case LensDrawMode::Color: fn([p](std::uint32_t) { return p; }); break;
    case LensDrawMode::Merge: fn([p](std::uint32_t d) { return d | p; }); break;
    default:
      fn([&pen](std::uint32_t d) {
        pen.Apply(d);
        return d;
      });
      break;
  }
}

void GridRect(Image& buffer, const LensFrame& frame, LensDrawMode mode, std::int32_t colour,
              const RECT& r) {
  const Pen pen = MakePen(static_cast<std::int32_t>(mode), colour);
  WithGridOp(mode, pen, [&](auto op) { GridRows(buffer, frame.Factor, r, op); });
}

// Capture pixels enlarged into a rectangle of the buffer only: a run per capture pixel, and
// the rows after the first of a capture row copied from the one above.
void MagnifyRect(const Image& capture, Image& buffer, std::int32_t f, const RECT& r) {
  const std::int32_t bw = buffer.Width();
  const std::int32_t right = std::min(r.Right, capture.Width() * f);
  if (right <= r.Left) return;
  const auto width = static_cast<std::size_t>(right - r.Left);
  for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
    const std::int32_t sy = y / f;
    if (sy >= capture.Height()) break;
    std::uint32_t* row = buffer.Bits() + static_cast<std::size_t>(y) * bw;
    if (y > r.Top && (y - 1) / f == sy) {
      std::memcpy(row + r.Left, row - bw + r.Left, width * 4);
      continue;
    }
    const std::uint32_t* src = capture.Bits() + static_cast<std::size_t>(sy) * capture.Width();
    for (std::int32_t x = r.Left; x < right;) {
      const std::int32_t end = std::min(right, (x / f + 1) * f);
      std::fill(row + x, row + end, src[x / f]);
      x = end;
    }
  }
}

}  // namespace

void DrawGrid(Image& buffer, const LensFrame& frame, LensDrawMode mode, std::int32_t colour) {
  const std::int32_t f = frame.Factor;
  if (f < 2 || buffer.IsEmpty()) return;
  const RECT all{0, 0, std::min(frame.LensWidth, buffer.Width()),
                 std::min(frame.LensHeight, buffer.Height())};
  GridRect(buffer, frame, mode, colour, all);
}

void DrawCursor(Image& buffer, const LensFrame& frame, const platform::CursorImage& cursor) {
  if (cursor.IsEmpty()) return;
  const std::int32_t f = frame.Factor;
  // A pointer that is not square is drawn with its own height.
  const std::int64_t x = (std::int64_t{frame.Cursor.x} - frame.CaptureOrigin.x - cursor.HotX) * f;
  const std::int64_t y = (std::int64_t{frame.Cursor.y} - frame.CaptureOrigin.y - cursor.HotY) * f;
  if (x > buffer.Width() || y > buffer.Height() || x < -(std::int64_t{cursor.Width} * f) ||
      y < -(std::int64_t{cursor.Height} * f)) {
    return;
  }
  platform::DrawCursorMagnified(buffer, cursor, static_cast<std::int32_t>(x),
                                static_cast<std::int32_t>(y), f);
}

void DrawHotSpotMark(Image& buffer, const LensFrame& frame, bool gridOn, std::int32_t x,
                     std::int32_t y, std::int32_t colour, LensDrawMode mode, HotSpotShape style) {
  const auto st = static_cast<std::int32_t>(style);
  if (st < 0 || st > 7) return;
  const std::int32_t f = frame.Factor;
  const std::int32_t W = frame.LensWidth, H = frame.LensHeight;
  const std::int32_t X0 = (x - frame.CaptureOrigin.x) * f - 1;
  const std::int32_t Y0 = (y - frame.CaptureOrigin.y) * f - 1;
  const bool grid = gridOn && f > 1;
  const std::int32_t s = grid ? f : f + 1;
  const std::int32_t c = grid ? f / 2 : (f + 1) / 2;
  const Pen pen = MakePen(static_cast<std::int32_t>(mode), colour);
  auto line = [&](std::int32_t a, std::int32_t b, std::int32_t c2, std::int32_t d) {
    DrawLine(buffer, a, b, c2, d, pen);
  };
  if (style == HotSpotShape::Point) {
    if (buffer.Contains(X0 + c, Y0 + c)) {
      pen.Apply(buffer.Bits()[static_cast<std::size_t>(Y0 + c) * buffer.Width() + (X0 + c)]);
    }
  }
  if (st == 0 || st == 3 || st == 7) {
    line(X0, Y0, X0 + s, Y0);
    line(X0 + s, Y0, X0 + s, Y0 + s);
    line(X0 + s, Y0 + s, X0, Y0 + s);
    line(X0, Y0 + s, X0, Y0);
  }
  if (st == 1) {
    line(0, Y0 + c, W, Y0 + c);
    line(X0 + c, 0, X0 + c, H);
  }
  if (st == 2 || st == 3) {
    line(-1, Y0 + c, X0, Y0 + c);
    line(W, Y0 + c, X0 + s, Y0 + c);
    line(X0 + c, -1, X0 + c, Y0);
    line(X0 + c, H, X0 + c, Y0 + s);
  }
  if (st == 5) {
    line(c - f, Y0 - X0 - f + c, W + c, Y0 - X0 + W + c);
    line(c - f, Y0 + X0 + c + f, W + c, Y0 + X0 - W + c);
  }
  if (st == 6 || st == 7) {
    line(c - f - 1, Y0 - X0 - f + c - 1, X0, Y0);
    line(W + c, Y0 - X0 + W + c, X0 + s, Y0 + s);
    line(-1, Y0 + X0 + s + 1, X0, Y0 + s);
    line(W + s, Y0 + X0 - W, X0 + s, Y0);
  }
}

void DrawOverlays(Image& buffer, const LensFrame& frame, const LensSettings& settings,
                  const platform::CursorImage& cursor) {
  auto C = [&] {
    if (settings.CursorOn) DrawCursor(buffer, frame, cursor);
  };
  auto G = [&] {
    if (settings.GridOn && frame.Factor >= 2) {
      DrawGrid(buffer, frame, settings.GridDrawMode,
               GridPenColor(settings.GridDrawMode, settings.GridColor));
    }
  };
  auto H = [&] {
    if (settings.HotSpotOn) {
      DrawHotSpotMark(buffer, frame, settings.GridOn, frame.Cursor.x, frame.Cursor.y,
                      HotSpotPenColor(settings.HotSpotDrawMode, settings.HotSpotColor),
                      settings.HotSpotDrawMode, settings.HotSpotStyle);
    }
  };
  switch (settings.CGHZOrder) {
    case 0: C(); G(); H(); break;
    case 1: C(); H(); G(); break;
    case 2: H(); C(); G(); break;
    case 3: H(); G(); C(); break;
    case 4: G(); C(); H(); break;
    case 5: G(); H(); C(); break;
    default: break;
  }
}

void ComposeLens(const Image& capture, Image& buffer, const LensFrame& frame,
                 const LensSettings& settings, const platform::CursorImage& cursor) {
  const std::int32_t f = frame.Factor;
  const bool grid = settings.GridOn && f >= 2;
  const std::int32_t order = settings.CGHZOrder;
  // The grid can join the enlargement when nothing that spans the lens comes before it:
  // orders C G H, G C H and G H C. Under C G H the pointer's rectangle is enlarged again,
  // the pointer drawn and the grid laid over that rectangle alone.
  if (!grid || !(order == 0 || order == 4 || order == 5) || buffer.IsEmpty()) {
    Magnify(capture, buffer, f);
    DrawOverlays(buffer, frame, settings, cursor);
    return;
  }
  const LensDrawMode mode = settings.GridDrawMode;
  const Pen pen = MakePen(static_cast<std::int32_t>(mode), GridPenColor(mode, settings.GridColor));
  const std::int32_t width = std::min(frame.LensWidth, buffer.Width());
  const std::int32_t height = std::min(frame.LensHeight, buffer.Height());
  WithGridOp(mode, pen, [&](auto op) { MagnifyGridRows(capture, buffer, f, width, height, op); });
  auto hotSpot = [&] {
    if (settings.HotSpotOn) {
      DrawHotSpotMark(buffer, frame, settings.GridOn, frame.Cursor.x, frame.Cursor.y,
                      HotSpotPenColor(settings.HotSpotDrawMode, settings.HotSpotColor),
                      settings.HotSpotDrawMode, settings.HotSpotStyle);
    }
  };
  auto pointer = [&] {
    if (settings.CursorOn) DrawCursor(buffer, frame, cursor);
  };
  if (order == 4) {
    pointer();
    hotSpot();
  } else if (order == 5) {
    hotSpot();
    pointer();
  } else {
    if (settings.CursorOn && !cursor.IsEmpty()) {
      const std::int64_t x = (std::int64_t{frame.Cursor.x} - frame.CaptureOrigin.x - cursor.HotX) * f;
      const std::int64_t y = (std::int64_t{frame.Cursor.y} - frame.CaptureOrigin.y - cursor.HotY) * f;
      const RECT r{static_cast<std::int32_t>(std::clamp<std::int64_t>(x, 0, buffer.Width())),
                   static_cast<std::int32_t>(std::clamp<std::int64_t>(y, 0, buffer.Height())),
                   static_cast<std::int32_t>(std::clamp<std::int64_t>(x + std::int64_t{cursor.Width} * f, 0, buffer.Width())),
                   static_cast<std::int32_t>(std::clamp<std::int64_t>(y + std::int64_t{cursor.Height} * f, 0, buffer.Height()))};
      if (r.Right > r.Left && r.Bottom > r.Top) {
        MagnifyRect(capture, buffer, f, r);
        DrawCursor(buffer, frame, cursor);
        const RECT inGrid{r.Left, r.Top, std::min(r.Right, width), std::min(r.Bottom, height)};
        if (inGrid.Right > inGrid.Left && inGrid.Bottom > inGrid.Top) {
          GridRect(buffer, frame, mode, GridPenColor(mode, settings.GridColor), inGrid);
        }
      }
    }
    hotSpot();
  }
}

// --- rulers ---

std::int32_t CentreColumn(std::int32_t factor, bool gridOn) {
  return (gridOn && factor > 1) ? factor / 2 - 1 : (factor + 1) / 2 - 1;
}

std::int32_t NumberStep(std::int32_t factor) {
  const std::int32_t tw = TextWidthOfStep();
  if (tw >= 20 * factor) return 5;
  if (tw >= 10 * factor) return 2;
  return 1;
}

std::int32_t TickLength(std::int32_t value, std::int32_t factor) {
  if (IsWhole(value, 10)) return 6;
  if (IsWhole(value, 5)) return 4;
  return factor < 2 ? 0 : 3;
}

std::int32_t RulerOffset(RulerOrigin origin, bool horizontal, POINTAPI captureOrigin,
                         const LensSettings& settings, const RECT& virtualScreen) {
  const std::int32_t first = horizontal ? captureOrigin.x : captureOrigin.y;
  switch (origin) {
    case RulerOrigin::Worksheet: return first - (horizontal ? settings.RefPointX : settings.RefPointY);
    case RulerOrigin::PrimaryScreen: return first;
    case RulerOrigin::AllScreens: return first - (horizontal ? virtualScreen.Left : virtualScreen.Top);
    case RulerOrigin::Magnifier:
    default: return 0;
  }
}

RulerState MakeRulerState(RulerSide side, const LensLayout& layout, std::int32_t factor,
                        bool gridOn, std::int32_t offset) {
  RulerState s;
  s.Side = side;
  s.Factor = factor;
  s.Offset = offset;
  s.Step = NumberStep(factor);
  const std::int32_t cc = CentreColumn(factor, gridOn);
  const RECT& r = side == RulerSide::Top      ? layout.RulerTop
                  : side == RulerSide::Bottom ? layout.RulerBottom
                  : side == RulerSide::Left   ? layout.RulerLeft
                                              : layout.RulerRight;
  s.Width = r.Right - r.Left;
  s.Height = r.Bottom - r.Top;
  if (side == RulerSide::Top || side == RulerSide::Bottom) {
    s.Shift = layout.Lens.Left + cc - r.Left;
    s.From = -20 * s.Step * factor;
    s.To = s.Width - (layout.Lens.Right - layout.Lens.Left) + layout.LensWidth;
  } else {
    s.Shift = cc;
    s.From = -10 * factor;
    s.To = layout.LensHeight;
  }
  return s;
}

void DrawRulerNumber(Image& target, std::int32_t x, std::int32_t y, std::int32_t value,
                     std::int32_t colour) {
  const Glyphs& glyphs = RulerGlyphs();
  const std::uint32_t word = platform::WordFromColor(static_cast<std::uint32_t>(colour));
  const QString text = QString::number(value);
  const std::int32_t w = target.Width(), h = target.Height();
  std::uint32_t* bits = target.Bits();
  std::int32_t pen = x;
  for (const QChar ch : text) {
    const Glyph& g = glyphs.Of(ch);
    for (const auto& [gx, gy] : g.pixels) {
      const std::int32_t px = pen + gx, py = y + gy;
      if (px >= 0 && py >= 0 && px < w && py < h) bits[static_cast<std::size_t>(py) * w + px] = word;
    }
    pen += g.advance;
  }
}

std::int32_t RulerNumberWidth(std::int32_t value) {
  const Glyphs& glyphs = RulerGlyphs();
  std::int32_t width = 0;
  for (const QChar ch : QString::number(value)) width += glyphs.Of(ch).advance;
  return width;
}

void RulerPainter::FillGradient(const RulerState& state) {
  gradient_.Resize(state.Width, state.Height, 0);
  gradientSide_ = state.Side;
  if (gradient_.IsEmpty()) return;
  const std::int32_t from = state.Side == RulerSide::Left ? kLeftRulerGradientStart
                                                         : kRulerGradientStart;
  const bool rows = state.Side == RulerSide::Top || state.Side == RulerSide::Bottom;
  const std::int32_t n = rows ? state.Height : state.Width;
  std::uint32_t* bits = gradient_.Bits();
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint32_t word = platform::WordFromColor(static_cast<std::uint32_t>(
        modAPI::BlendColor(i, n, from, kRulerGradientEnd, 100)));
    if (rows) {
      std::fill_n(bits + static_cast<std::size_t>(i) * state.Width, state.Width, word);
    } else {
      for (std::int32_t y = 0; y < state.Height; ++y) bits[static_cast<std::size_t>(y) * state.Width + i] = word;
    }
  }
}

bool RulerPainter::Paint(Image& target, const RulerState& state) {
  if (target.Width() != state.Width || target.Height() != state.Height) {
    target.Resize(state.Width, state.Height, 0);
    valid_ = false;
  }
  if (valid_ && state == last_) return false;
  last_ = state;
  valid_ = true;
  if (gradient_.Width() != state.Width || gradient_.Height() != state.Height ||
      gradientSide_ != state.Side) {
    FillGradient(state);
  }
  if (target.IsEmpty()) return true;
  std::memcpy(target.Bits(), gradient_.Bits(),
              static_cast<std::size_t>(state.Width) * static_cast<std::size_t>(state.Height) * 4);

  const Pen tick = MakePen(platform::R2_COPYPEN, kRulerTextColor);
  const Pen longLine = MakePen(platform::R2_COPYPEN, kRulerLongLineColor);
  const Pen shadow = MakePen(platform::R2_COPYPEN, kRulerShadowColor);
  const std::int32_t W = state.Width, H = state.Height, f = std::max(state.Factor, 1);
  const std::int32_t every = 10 * state.Step;
  for (std::int32_t p = state.From; p <= state.To; p += f) {
    const std::int32_t v = p / f + state.Offset;
    const std::int32_t t = TickLength(v, f);
    if (t <= 0) continue;
    const std::int32_t q = p + state.Shift;
    const bool numbered = IsWhole(v, every);
    switch (state.Side) {
      case RulerSide::Top:
        DrawLine(target, q, H, q, H - t, tick);
        if (numbered) {
          DrawLine(target, q, H - t, q, -1, longLine);
          DrawLine(target, q - 1, H - 3, q - 1, -1, shadow);
          DrawRulerNumber(target, q + 2, 0, v, kRulerTextColor);
        }
        break;
      case RulerSide::Bottom:
        DrawLine(target, q, 0, q, t - 1, tick);
        if (numbered) {
          DrawLine(target, q, t - 1, q, H, longLine);
          DrawLine(target, q - 1, 2, q - 1, H, shadow);
          DrawRulerNumber(target, q + 2, 5, v, kRulerTextColor);
        }
        break;
      case RulerSide::Right:
        DrawLine(target, 0, q, t - 1, q, tick);
        if (numbered) {
          DrawLine(target, t - 1, q, W, q, longLine);
          DrawLine(target, 2, q - 1, W, q - 1, shadow);
          DrawRulerNumber(target, W - RulerNumberWidth(v) - 1, q, v, kRulerTextColor);
        }
        break;
      case RulerSide::Left:
        DrawLine(target, W, q, W - t, q, tick);
        if (numbered) {
          DrawLine(target, W - t, q, -1, q, longLine);
          DrawLine(target, W - 3, q - 1, -1, q - 1, shadow);
          DrawRulerNumber(target, W - RulerNumberWidth(v) - 6, q, v, kRulerTextColor);
        }
        break;
    }
  }
  return true;
}

}  // namespace lens
