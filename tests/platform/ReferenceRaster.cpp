#include "platform/ReferenceRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/Colors.h"

using namespace platform;

namespace reference {
namespace {

struct DashPattern {
  std::array<std::int32_t, 6> runs{};
  std::int32_t count = 0;
  std::int32_t period = 0;
};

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

bool PatternOn(const DashPattern& p, std::int32_t counter) {
  std::int32_t pos = counter % p.period;
  for (std::int32_t i = 0; i < p.count; ++i) {
    if (pos < p.runs[static_cast<std::size_t>(i)]) return (i % 2) == 0;
    pos -= p.runs[static_cast<std::size_t>(i)];
  }
  return false;
}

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
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(v, -1.0e8, 1.0e8)));
}

RECT Normalised(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

}  // namespace

bool ReferenceDc::Visible(std::int32_t x, std::int32_t y) const {
  if (!target_->Contains(x, y)) return false;
  if (!state_.clipped) return true;
  return x >= state_.clip.Left && x < state_.clip.Right && y >= state_.clip.Top &&
         y < state_.clip.Bottom;
}

void ReferenceDc::Plot(std::int32_t x, std::int32_t y, std::uint32_t colour, std::int32_t rop) {
  if (!Visible(x, y)) return;
  const std::uint32_t d = target_->Pixel(x, y);
  target_->SetPixel(x, y, ApplyRop2(rop, ResolveColor(colour), d));
}

void ReferenceDc::MoveTo(std::int32_t x, std::int32_t y) {
  state_.position = POINTAPI{x, y};
  styleCounter_ = 0;
}

void ReferenceDc::LineTo(std::int32_t x, std::int32_t y) {
  const std::array<POINTAPI, 2> pts{state_.position, POINTAPI{x, y}};
  Stroke(pts, true);
  state_.position = POINTAPI{x, y};
}

void ReferenceDc::Polyline(std::span<const POINTAPI> points) {
  Stroke(points, false);
}

// The curve's points the plain way: each segment in steps of about two pixels of its control
// polygon, every point rounded half to even by the library, consecutive duplicates dropped.
std::vector<POINTAPI> FlattenPlainly(std::span<const PointF> pts) {
  if (pts.empty()) return {};
  auto whole = [](double v) {
    if (std::isnan(v)) return 0;
    return static_cast<std::int32_t>(std::nearbyint(std::clamp(v, -1.0e8, 1.0e8)));
  };
  std::vector<POINTAPI> out;
  auto push = [&](double x, double y) {
    const POINTAPI p{whole(x), whole(y)};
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
    const std::int32_t steps = std::clamp(whole(len / 2 + 1), 1, 2048);
    for (std::int32_t s = 1; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps, u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      push(a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y);
    }
  }
  return out;
}

void ReferenceDc::PolyBezier(std::span<const POINTAPI> points) {
  if (points.size() < 4 || (points.size() - 1) % 3 != 0) return;
  std::vector<PointF> f;
  for (const POINTAPI& p : points) f.push_back(PointF{double(p.x), double(p.y)});
  const std::vector<POINTAPI> flat = FlattenPlainly(f);
  Stroke(flat, false);
}

void ReferenceDc::Stroke(std::span<const POINTAPI> points, bool continuePattern) {
  if (points.size() < 2 || state_.pen.Style == PS_NULL) return;
  if (!continuePattern) styleCounter_ = 0;
  const Pen& pen = state_.pen;
  const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
  if (pen.Width <= 1) {
    const DashPattern* pattern = PatternOf(pen.Style);
    for (std::size_t i = 1; i < points.size(); ++i) {
      WalkLine(points[i - 1], points[i], [&](std::int32_t x, std::int32_t y) {
        if (!pattern || PatternOn(*pattern, styleCounter_)) {
          Plot(x + ox, y + oy, pen.Color, state_.rop2);
        } else if (state_.backMode == OPAQUE) {
          Plot(x + ox, y + oy, state_.backColor, state_.rop2);
        }
        ++styleCounter_;
      });
    }
    return;
  }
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
  for (const POINTAPI& p : cover) Plot(p.x + ox, p.y + oy, pen.Color, state_.rop2);
}

void ReferenceDc::FillPolygons(std::span<const Polygon> polygons, std::uint32_t colour) {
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
      const std::int32_t x0 = Whole(std::ceil(xs[i] - 0.5));
      const std::int32_t x1 = Whole(std::ceil(xs[i + 1] - 0.5));
      for (std::int32_t x = x0; x < x1; ++x) Plot(x + ox, y + oy, colour, state_.rop2);
    }
  }
}

void ReferenceDc::Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  const RECT n = Normalised(l, t, r, b);
  if (n.Right - n.Left < 1 || n.Bottom - n.Top < 1) return;
  const bool pen = state_.pen.Style != PS_NULL;
  if (!state_.brush.Hollow) {
    const double inset = pen ? 1.0 : 0.0;
    const Polygon inside{{n.Left + inset, n.Top + inset},
                         {n.Right - inset, n.Top + inset},
                         {n.Right - inset, n.Bottom - inset},
                         {n.Left + inset, n.Bottom - inset}};
    FillPolygons(std::span<const Polygon>(&inside, 1), state_.brush.Color);
  }
  if (pen) {
    const std::array<POINTAPI, 5> border{POINTAPI{n.Left, n.Top}, POINTAPI{n.Right - 1, n.Top},
                                         POINTAPI{n.Right - 1, n.Bottom - 1},
                                         POINTAPI{n.Left, n.Bottom - 1}, POINTAPI{n.Left, n.Top}};
    if (n.Right - n.Left == 1 || n.Bottom - n.Top == 1) {
      const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
      for (std::int32_t y = n.Top; y < n.Bottom; ++y)
        for (std::int32_t x = n.Left; x < n.Right; ++x)
          Plot(x + ox, y + oy, state_.pen.Color, state_.rop2);
    } else {
      Stroke(border, false);
    }
  }
}

void ReferenceDc::Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  const RECT n = Normalised(l, t, r, b);
  if (n.Right - n.Left < 1 || n.Bottom - n.Top < 1) return;
  if (!state_.brush.Hollow) {
    const Polygon inside = EllipsePolygon(n.Left, n.Top, n.Right, n.Bottom);
    FillPolygons(std::span<const Polygon>(&inside, 1), state_.brush.Color);
  }
  if (state_.pen.Style == PS_NULL) return;
  const Polygon centres = EllipsePolygon(n.Left, n.Top, n.Right - 1, n.Bottom - 1);
  std::vector<POINTAPI> path;
  for (const PointF& p : centres) {
    const POINTAPI q{Whole(p.X), Whole(p.Y)};
    if (path.empty() || !(path.back() == q)) path.push_back(q);
  }
  path.push_back(path.front());
  Stroke(path, false);
}

void ReferenceDc::FillRect(const RECT& r, std::uint32_t colour) {
  const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
  for (std::int32_t y = r.Top; y < r.Bottom; ++y)
    for (std::int32_t x = r.Left; x < r.Right; ++x) Plot(x + ox, y + oy, colour, R2_COPYPEN);
}

void ReferenceDc::FrameRect(const RECT& r, std::uint32_t colour) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  FillRect(RECT{r.Left, r.Top, r.Right, r.Top + 1}, colour);
  FillRect(RECT{r.Left, r.Bottom - 1, r.Right, r.Bottom}, colour);
  FillRect(RECT{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, colour);
  FillRect(RECT{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, colour);
}

void ReferenceDc::DrawFocusRect(const RECT& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  const std::int32_t ox = state_.origin.x, oy = state_.origin.y;
  auto dot = [&](std::int32_t x, std::int32_t y) {
    if (((x + ox + y + oy) & 1) == 0) Plot(x + ox, y + oy, 0, R2_NOT);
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

void ReferenceDc::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  Plot(x + state_.origin.x, y + state_.origin.y, colour, R2_COPYPEN);
}

void ReferenceDc::BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         const Image& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
  const Image src = source;  // read before any pixel changes, also when source is the target
  const std::uint32_t pattern = ResolveColor(state_.brush.Color);
  for (std::int32_t j = 0; j < height; ++j)
    for (std::int32_t i = 0; i < width; ++i) {
      const std::int32_t dx = x + i + state_.origin.x, dy = y + j + state_.origin.y;
      const std::uint32_t s = src.Pixel(sx + i, sy + j);
      if (!Visible(dx, dy) || s == CLR_INVALID) continue;
      target_->SetPixel(dx, dy, ApplyRop3(rop, pattern, s, target_->Pixel(dx, dy)));
    }
}

void ReferenceDc::StretchBlt(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, const Image& source, std::int32_t sx,
                             std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop,
                             bool halftone) {
  if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return;
  const std::uint32_t pattern = ResolveColor(state_.brush.Color);
  const Image src = source;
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
        const std::int32_t x1 =
            std::max(x0 + 1, sx + static_cast<std::int32_t>(std::int64_t(i + 1) * sw / width));
        const std::int32_t y0 = sy + static_cast<std::int32_t>(std::int64_t(j) * sh / height);
        const std::int32_t y1 =
            std::max(y0 + 1, sy + static_cast<std::int32_t>(std::int64_t(j + 1) * sh / height));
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

Image StretchAnd(const Image& source, std::int32_t width, std::int32_t height) {
  Image out(width, height, 0);
  const std::int64_t sw = source.Width(), sh = source.Height();
  if (sw <= 0 || sh <= 0) return out;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::int64_t y0 = y * sh / height;
    const std::int64_t y1 = std::max(y0 + 1, (y + 1) * sh / height);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int64_t x0 = x * sw / width;
      const std::int64_t x1 = std::max(x0 + 1, (x + 1) * sw / width);
      std::uint32_t v = 0xFFFFFF;
      for (std::int64_t j = y0; j < y1; ++j)
        for (std::int64_t i = x0; i < x1; ++i)
          v &= source.Pixel(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
      out.SetPixel(x, y, v & 0xFFFFFF);
    }
  }
  return out;
}

void DrawIconEx(Image& target, std::int32_t x, std::int32_t y, const Picture& icon,
                std::int32_t width, std::int32_t height, std::uint32_t flags) {
  const std::int64_t iw = icon.PixelWidth(), ih = icon.PixelHeight();
  if (iw <= 0 || ih <= 0) return;
  for (std::int32_t j = 0; j < height; ++j) {
    const auto sy = static_cast<std::int32_t>(j * ih / height);
    for (std::int32_t i = 0; i < width; ++i) {
      const auto sx = static_cast<std::int32_t>(i * iw / width);
      const std::uint32_t mask = icon.Opaque(sx, sy) ? 0u : 0xFFFFFFu;
      const std::uint32_t colour = icon.Bits().Pixel(sx, sy) & 0xFFFFFF;
      const std::int32_t dx = x + i, dy = y + j;
      if (!target.Contains(dx, dy)) continue;
      const std::uint32_t d = target.Pixel(dx, dy) & 0xFFFFFF;
      std::uint32_t v = d;
      if ((flags & DI_NORMAL) == DI_NORMAL)
        v = (d & mask) ^ colour;
      else if (flags & DI_MASK)
        v = mask;
      else if (flags & DI_IMAGE)
        v = colour;
      target.SetPixel(dx, dy, v);
    }
  }
}

void TransparentBlt(ReferenceDc& dest, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, const Image& source, std::int32_t xSrc, std::int32_t ySrc,
                    std::uint32_t key) {
  for (std::int32_t j = 0; j < height; ++j) {
    for (std::int32_t i = 0; i < width; ++i) {
      const std::uint32_t s = source.Pixel(xSrc + i, ySrc + j);
      if (s == CLR_INVALID) continue;
      if ((s & 0xFFFFFF) == (key & 0xFFFFFF)) continue;
      dest.SetPixel(x + i, y + j, s & 0xFFFFFF);
    }
  }
}

void GreyBlt(Image& surface, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height, const Image& source, std::optional<std::uint32_t> key,
             GreyLook look) {
  auto halfEven = [](double v) {  // the conversion to a whole number, halves to even
    double whole = std::floor(v);
    const double fraction = v - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int32_t>(whole);
  };
  for (std::int32_t j = 0; j < height; ++j) {
    for (std::int32_t i = 0; i < width; ++i) {
      if (!surface.Contains(x + i, y + j) || !source.Contains(i, j)) continue;
      const std::uint32_t p = source.Pixel(i, j) & 0xFFFFFF;
      const std::uint32_t q = surface.Pixel(x + i, y + j) & 0xFFFFFF;
      if (key ? p == (*key & 0xFFFFFF) : p == q) continue;
      const std::int32_t pr = p & 0xFF, pg = (p >> 8) & 0xFF, pb = (p >> 16) & 0xFF;
      std::uint32_t v = 0;
      if (look == GreyLook::Blend) {
        const std::int32_t qr = q & 0xFF, qg = (q >> 8) & 0xFF, qb = (q >> 16) & 0xFF;
        v = static_cast<std::uint32_t>((2 * pr + qr) / 3) |
            (static_cast<std::uint32_t>((2 * pg + qg) / 3) << 8) |
            (static_cast<std::uint32_t>((2 * pb + qb) / 3) << 16);
      } else {
        const std::int32_t grey =
            std::clamp(halfEven(halfEven(0.3 * pr) + 0.59 * pg + 0.11 * pb), 0, 255);
        const auto g = static_cast<std::uint32_t>(grey);
        v = g | (g << 8) | (g << 16);
      }
      surface.SetPixel(x + i, y + j, v);
    }
  }
}

void DrawInk(Image& surface, const Image& image, std::int32_t x, std::int32_t y,
             std::uint32_t colour) {
  for (std::int32_t j = 0; j < image.Height(); ++j)
    for (std::int32_t i = 0; i < image.Width(); ++i)
      if ((image.Pixel(i, j) & 0xFFFFFF) != 0xFFFFFF) surface.SetPixel(x + i, y + j, colour);
}

}  // namespace reference
