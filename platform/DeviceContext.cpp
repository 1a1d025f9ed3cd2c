#include "platform/DeviceContext.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/Colors.h"

namespace platform {
namespace {

constexpr std::uint32_t kRgbMask = 0xFFFFFFu;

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
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
  }
}

bool PatternOn(const DashPattern& p, std::int32_t counter) {
  std::int32_t pos = counter % p.period;
  for (std::int32_t i = 0; i < p.count; ++i) {
    if (pos < p.runs[static_cast<std::size_t>(i)]) return (i % 2) == 0;
    pos -= p.runs[static_cast<std::size_t>(i)];
  }
  return false;
}

// Bresenham from a to b; the last point is left out.
template <typename F>
void WalkLine(POINTAPI a, POINTAPI b, F&& visit) {
  std::int32_t x = a.x, y = a.y;
  const std::int32_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const std::int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  std::int32_t err = dx + dy;
  while (x != b.x || y != b.y) {
    visit(x, y);
    const std::int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

std::int32_t Whole(double v) {
  // Drawing coordinates are clamped to a range no surface exceeds, then rounded to even.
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
  const std::int32_t steps = std::clamp(Whole(std::max(std::fabs(rx), std::fabs(ry)) * 4), 16, 4096);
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

std::vector<POINTAPI> FlattenBezier(std::span<const PointF> pts) {
  std::vector<POINTAPI> out;
  if (pts.empty()) return out;
  auto push = [&](double x, double y) {
    const POINTAPI p{Whole(x), Whole(y)};
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  };
  push(pts[0].X, pts[0].Y);
  for (std::size_t i = 1; i + 2 < pts.size(); i += 3) {
    const PointF& p0 = pts[i - 1];
    const PointF& p1 = pts[i];
    const PointF& p2 = pts[i + 1];
    const PointF& p3 = pts[i + 2];
    const double len = std::hypot(p1.X - p0.X, p1.Y - p0.Y) + std::hypot(p2.X - p1.X, p2.Y - p1.Y) +
                       std::hypot(p3.X - p2.X, p3.Y - p2.Y);
    const std::int32_t steps = std::clamp(Whole(len / 2 + 1), 1, 2048);
    for (std::int32_t s = 1; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps, u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      push(a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y);
    }
  }
  return out;
}

DeviceContext::DeviceContext(Image& target) : target_(&target) {}

void DeviceContext::Save() { saved_.push_back(state_); }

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

bool DeviceContext::Visible(std::int32_t x, std::int32_t y) const {
  if (!target_->Contains(x, y)) return false;
  if (!state_.clipped) return true;
  return x >= state_.clip.Left && x < state_.clip.Right && y >= state_.clip.Top &&
         y < state_.clip.Bottom;
}

void DeviceContext::PlotDevice(std::int32_t x, std::int32_t y, std::uint32_t colour,
                               std::int32_t rop) {
  if (!Visible(x, y)) return;
  const std::uint32_t d = target_->Pixel(x, y);
  target_->SetPixel(x, y, ApplyRop2(rop, ResolveColor(colour), d));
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

void DeviceContext::Polyline(std::span<const POINTAPI> points) { Stroke(points, false); }

void DeviceContext::PolyBezier(std::span<const POINTAPI> points) {
  if (points.size() < 4 || (points.size() - 1) % 3 != 0) return;
  std::vector<PointF> f;
  f.reserve(points.size());
  for (const POINTAPI& p : points) f.push_back(PointF{double(p.x), double(p.y)});
  const std::vector<POINTAPI> flat = FlattenBezier(f);
  Stroke(flat, false);
}

void DeviceContext::Stroke(std::span<const POINTAPI> points, bool continuePattern) {
  if (points.size() < 2 || state_.pen.Style == PS_NULL) return;
  if (!continuePattern) styleCounter_ = 0;
  const Pen& pen = state_.pen;
  const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
  if (pen.Width <= 1) {
    const DashPattern* pattern = PatternOf(pen.Style);
    for (std::size_t i = 1; i < points.size(); ++i) {
      WalkLine(points[i - 1], points[i], [&](std::int32_t x, std::int32_t y) {
        if (!pattern || PatternOn(*pattern, styleCounter_)) {
          PlotDevice(x + ox, y + oy, pen.Color, state_.rop2);
        } else if (state_.backMode == OPAQUE) {
          PlotDevice(x + ox, y + oy, state_.backColor, state_.rop2);
        }
        ++styleCounter_;
      });
    }
    return;
  }
  // A wide pen is a disc swept along the path, end points included; every pixel it covers
  // is changed once, so XOR and NOT pens are not undone where the disc overlaps itself.
  std::vector<POINTAPI> disc;
  const double c = (pen.Width - 1) / 2.0, r2 = (pen.Width / 2.0) * (pen.Width / 2.0) + 0.25;
  for (std::int32_t j = 0; j < pen.Width; ++j)
    for (std::int32_t i = 0; i < pen.Width; ++i)
      if ((i - c) * (i - c) + (j - c) * (j - c) <= r2)
        disc.push_back(POINTAPI{i - pen.Width / 2, j - pen.Width / 2});
  std::vector<POINTAPI> cover;
  auto stamp = [&](std::int32_t x, std::int32_t y) {
    for (const POINTAPI& d : disc) cover.push_back(POINTAPI{x + d.x, y + d.y});
  };
  for (std::size_t i = 1; i < points.size(); ++i) WalkLine(points[i - 1], points[i], stamp);
  stamp(points.back().x, points.back().y);
  std::sort(cover.begin(), cover.end(), [](const POINTAPI& a, const POINTAPI& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  cover.erase(std::unique(cover.begin(), cover.end()), cover.end());
  for (const POINTAPI& p : cover) PlotDevice(p.x + ox, p.y + oy, pen.Color, state_.rop2);
}

void DeviceContext::FillPolygons(std::span<const Polygon> polygons, std::uint32_t colour) {
  double minY = 1e300, maxY = -1e300;
  for (const Polygon& poly : polygons)
    for (const PointF& p : poly) {
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
  if (minY > maxY) return;
  const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
  std::vector<double> xs;
  for (std::int32_t y = Whole(std::floor(minY)); y <= Whole(std::ceil(maxY)); ++y) {
    const double yc = y + 0.5;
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
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixels whose centre x + 0.5 lies in [xs[i], xs[i + 1]).
      const std::int32_t x0 = Whole(std::ceil(xs[i] - 0.5));
      const std::int32_t x1 = Whole(std::ceil(xs[i + 1] - 0.5));
      for (std::int32_t x = x0; x < x1; ++x) PlotDevice(x + ox, y + oy, colour, state_.rop2);
    }
  }
}

void DeviceContext::Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  const RECT n = Normalised(l, t, r, b);
  if (n.Right - n.Left < 1 || n.Bottom - n.Top < 1) return;
  const bool pen = state_.pen.Style != PS_NULL;
  if (!state_.brush.Hollow) {
    const double inset = pen ? 1.0 : 0.0;
    const Polygon inside{{n.Left + inset, n.Top + inset}, {n.Right - inset, n.Top + inset},
                         {n.Right - inset, n.Bottom - inset}, {n.Left + inset, n.Bottom - inset}};
    FillPolygons(std::span<const Polygon>(&inside, 1), state_.brush.Color);
  }
  if (pen) {
    const std::array<POINTAPI, 5> border{POINTAPI{n.Left, n.Top}, POINTAPI{n.Right - 1, n.Top},
                                         POINTAPI{n.Right - 1, n.Bottom - 1},
                                         POINTAPI{n.Left, n.Bottom - 1}, POINTAPI{n.Left, n.Top}};
    if (n.Right - n.Left == 1 || n.Bottom - n.Top == 1) {
      // A rectangle one pixel thin is its own border.
      const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
      for (std::int32_t y = n.Top; y < n.Bottom; ++y)
        for (std::int32_t x = n.Left; x < n.Right; ++x)
          PlotDevice(x + ox, y + oy, state_.pen.Color, state_.rop2);
    } else {
      Stroke(border, false);
    }
  }
}

void DeviceContext::Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  const RECT n = Normalised(l, t, r, b);
  if (n.Right - n.Left < 1 || n.Bottom - n.Top < 1) return;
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
  const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
  for (std::int32_t y = r.Top; y < r.Bottom; ++y)
    for (std::int32_t x = r.Left; x < r.Right; ++x) PlotDevice(x + ox, y + oy, colour, R2_COPYPEN);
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
  const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
  auto dot = [&](std::int32_t x, std::int32_t y) {
    // A checker pattern aligned to the image, as the system's focus brush is.
    if (((x + ox + y + oy) & 1) == 0) PlotDevice(x + ox, y + oy, 0, R2_NOT);
  };
  for (std::int32_t x = r.Left; x < r.Right; ++x) {
    dot(x, r.Top);
    if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
  }
  for (std::int32_t y = r.Top + 1; y < r.Bottom - 1; ++y) {
    dot(r.Left, y);
    if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
  }
}

void DeviceContext::TextLine(std::int32_t x, std::int32_t y, const QString& line,
                             const RECT* clip) {
  Image& img = *target_;
  if (img.IsEmpty() || line.isEmpty()) return;
  QImage surface(reinterpret_cast<uchar*>(img.Bits()), img.Width(), img.Height(),
                 img.Width() * 4, QImage::Format_RGBX8888);
  QPainter p(&surface);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setRenderHint(QPainter::Antialiasing, false);
  QRect bounds(0, 0, img.Width(), img.Height());
  if (state_.clipped)
    bounds &= QRect(QPoint(state_.clip.Left, state_.clip.Top),
                    QPoint(state_.clip.Right - 1, state_.clip.Bottom - 1));
  if (clip)
    bounds &= QRect(QPoint(clip->Left + state_.origin.x, clip->Top + state_.origin.y),
                    QPoint(clip->Right - 1 + state_.origin.x, clip->Bottom - 1 + state_.origin.y));
  if (bounds.isEmpty()) return;
  p.setClipRect(bounds);
  const QFont font = ToQFont(state_.font);
  p.setFont(font);
  const QFontMetrics m(font, &surface);
  const std::int32_t dx = x + state_.origin.x, dy = y + state_.origin.y;
  if (state_.backMode == OPAQUE)
    p.fillRect(QRect(dx, dy, m.horizontalAdvance(line), m.ascent() + m.descent()),
               ToQColor(state_.backColor));
  p.setPen(ToQColor(state_.textColor));
  p.drawText(QPoint(dx, dy + m.ascent()), line);
}

void DeviceContext::TextOut(std::int32_t x, std::int32_t y, const QString& text) {
  const std::int32_t h = LineHeight(state_.font);
  std::int32_t row = y;
  for (const QString& line : SplitLines(text)) {
    TextLine(x, row, line, nullptr);
    row += h;
  }
}

std::int32_t DeviceContext::DrawText(const QString& text, RECT& rect, std::uint32_t format) {
  const Font& font = state_.font;
  const std::int32_t lineHeight = LineHeight(font);
  const std::int32_t width = rect.Right - rect.Left;
  QStringList lines;
  if (format & DT_SINGLELINE) {
    QString one = text;
    one.remove(QChar(u'\r'));
    one.remove(QChar(u'\n'));
    lines << one;
  } else {
    for (const QString& paragraph : SplitLines(text)) {
      if (!(format & DT_WORDBREAK)) {
        lines << paragraph;
        continue;
      }
      // Greedy wrapping at blanks; a word wider than the rectangle keeps a line of its own.
      const QStringList words = paragraph.split(QChar(u' '));
      QString current;
      for (const QString& word : words) {
        const QString candidate = current.isEmpty() ? word : current + QChar(u' ') + word;
        if (!current.isEmpty() && LineWidth(font, candidate) > width) {
          lines << current;
          current = word;
        } else {
          current = candidate;
        }
      }
      lines << current;
    }
  }
  std::int32_t widest = 0;
  for (const QString& line : lines) widest = std::max(widest, LineWidth(font, line));
  const std::int32_t height = static_cast<std::int32_t>(lines.size()) * lineHeight;
  if (format & DT_CALCRECT) {
    rect.Right = rect.Left + ((format & DT_WORDBREAK) ? std::max(widest, 0) : widest);
    rect.Bottom = rect.Top + height;
    return height;
  }
  std::int32_t y = rect.Top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect.Top + (rect.Bottom - rect.Top - lineHeight) / 2;
    else if (format & DT_BOTTOM) y = rect.Bottom - lineHeight;
  }
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : &rect;
  for (const QString& line : lines) {
    const std::int32_t w = LineWidth(font, line);
    std::int32_t x = rect.Left;
    if (format & DT_CENTER) x = rect.Left + (width - w) / 2;
    else if (format & DT_RIGHT) x = rect.Right - w;
    TextLine(x, y, line, clip);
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
  PlotDevice(x + state_.origin.x, y + state_.origin.y, colour, R2_COPYPEN);
}

void DeviceContext::BitBlt(std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, const Image& source, std::int32_t sx,
                           std::int32_t sy, std::uint32_t rop) {
  // The destination rectangle in image pixels, cut to the target, the clip and the part
  // that has source pixels; everything outside it stays as it is.
  const std::int64_t dx0 = std::int64_t{x} + state_.origin.x;
  const std::int64_t dy0 = std::int64_t{y} + state_.origin.y;
  std::int64_t left = std::max<std::int64_t>({dx0, 0, dx0 - sx});
  std::int64_t top = std::max<std::int64_t>({dy0, 0, dy0 - sy});
  std::int64_t right = std::min<std::int64_t>(
      {dx0 + std::max(width, 0), target_->Width(), dx0 - sx + source.Width()});
  std::int64_t bottom = std::min<std::int64_t>(
      {dy0 + std::max(height, 0), target_->Height(), dy0 - sy + source.Height()});
  if (state_.clipped) {
    left = std::max<std::int64_t>(left, state_.clip.Left);
    top = std::max<std::int64_t>(top, state_.clip.Top);
    right = std::min<std::int64_t>(right, state_.clip.Right);
    bottom = std::min<std::int64_t>(bottom, state_.clip.Bottom);
  }
  if (left >= right || top >= bottom) return;

  // Copying an image onto itself reads the pixels before any of them changes.
  const Image snapshot = (&source == target_) ? source : Image();
  const Image& src = (&source == target_) ? snapshot : source;
  const std::int64_t columns = right - left;
  const std::int64_t srcStride = src.Width(), dstStride = target_->Width();
  const std::uint32_t pattern = ResolveColor(state_.brush.Color);
  for (std::int64_t row = top; row < bottom; ++row) {
    const std::uint32_t* in = src.Bits() + (row - dy0 + sy) * srcStride + (left - dx0 + sx);
    std::uint32_t* out = target_->Bits() + row * dstStride + left;
    if (rop == SRCCOPY) {
      // Both images keep their words in one format, so a copy is a copy of memory.
      std::copy(in, in + columns, out);
      continue;
    }
    for (std::int64_t i = 0; i < columns; ++i) {
      out[i] = ApplyRop3(rop, pattern, in[i] & kRgbMask, out[i] & kRgbMask) | 0xFF000000u;
    }
  }
}

void DeviceContext::BitBlt(std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, const DeviceContext& source, std::int32_t sx,
                           std::int32_t sy, std::uint32_t rop) {
  BitBlt(x, y, width, height, source.Target(), sx + source.state_.origin.x,
         sy + source.state_.origin.y, rop);
}

void DeviceContext::StretchBlt(std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, const Image& source, std::int32_t sx,
                               std::int32_t sy, std::int32_t sw, std::int32_t sh,
                               std::uint32_t rop, bool halftone) {
  if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return;
  const std::uint32_t pattern = ResolveColor(state_.brush.Color);
  const Image snapshot = (&source == target_) ? source : Image();
  const Image& src = (&source == target_) ? snapshot : source;
  for (std::int32_t j = 0; j < height; ++j) {
    for (std::int32_t i = 0; i < width; ++i) {
      const std::int32_t dx = x + i + state_.origin.x, dy = y + j + state_.origin.y;
      if (!Visible(dx, dy)) continue;
      std::uint32_t s;
      if (!halftone) {
        s = src.Pixel(sx + static_cast<std::int32_t>(std::int64_t(i) * sw / width),
                      sy + static_cast<std::int32_t>(std::int64_t(j) * sh / height));
        if (s == CLR_INVALID) continue;
      } else {
        const std::int32_t x0 = sx + static_cast<std::int32_t>(std::int64_t(i) * sw / width);
        const std::int32_t x1 = std::max(x0 + 1, sx + static_cast<std::int32_t>(std::int64_t(i + 1) * sw / width));
        const std::int32_t y0 = sy + static_cast<std::int32_t>(std::int64_t(j) * sh / height);
        const std::int32_t y1 = std::max(y0 + 1, sy + static_cast<std::int32_t>(std::int64_t(j + 1) * sh / height));
        std::uint64_t r = 0, g = 0, b = 0, n = 0;
        for (std::int32_t v = y0; v < y1; ++v)
          for (std::int32_t u = x0; u < x1; ++u) {
            const std::uint32_t c = src.Pixel(u, v);
            if (c == CLR_INVALID) continue;
            r += c & 0xFF;
            g += (c >> 8) & 0xFF;
            b += (c >> 16) & 0xFF;
            ++n;
          }
        if (n == 0) continue;
        s = static_cast<std::uint32_t>((r + n / 2) / n) |
            (static_cast<std::uint32_t>((g + n / 2) / n) << 8) |
            (static_cast<std::uint32_t>((b + n / 2) / n) << 16);
      }
      target_->SetPixel(dx, dy, ApplyRop3(rop, pattern, s, target_->Pixel(dx, dy)));
    }
  }
}

}  // namespace platform
