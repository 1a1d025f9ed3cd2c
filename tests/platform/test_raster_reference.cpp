// The device context's spans against the per-pixel reference: many random small cases of
// every primitive, pen style, raster operation, stretch factor, clip and rectangle partly
// or wholly outside the image must give identical pixels. Curves are flattened by the
// reference's own plain evaluation, so the context's faster one is compared too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "platform/Colors.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/Picture.h"
#include "platform/PictureDraw.h"
#include "platform/ReferenceRaster.h"

using namespace platform;
using reference::ReferenceDc;

namespace {

class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  std::int32_t In(std::int32_t lo, std::int32_t hi) {  // inclusive
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(engine_);
  }
  bool Chance(std::int32_t percent) { return In(0, 99) < percent; }
  std::uint32_t Colour() {
    // A few fixed colours make raster operations meet equal and inverse bits often.
    static constexpr std::array<std::uint32_t, 6> kCommon{0,        0xFFFFFF, 0x0000FF,
                                                          0x00FF00, 0x808080, 0x123456};
    if (Chance(50)) return kCommon[static_cast<std::size_t>(In(0, 5))];
    return static_cast<std::uint32_t>(In(0, 0xFFFFFF));
  }

 private:
  std::mt19937 engine_;
};

Image RandomImage(Random& rnd, std::int32_t w, std::int32_t h) {
  Image img(w, h, rnd.Colour());
  for (std::int32_t i = 0; i < w * h / 3; ++i)
    img.SetPixel(rnd.In(0, w - 1), rnd.In(0, h - 1), rnd.Colour());
  return img;
}

// A random drawing state set through the context's own setters.
void RandomState(Random& rnd, DeviceContext& dc, std::ostringstream& log) {
  const std::int32_t style = rnd.In(PS_SOLID, PS_NULL);
  const std::int32_t width = rnd.Chance(60) ? 1 : rnd.In(2, 7);
  dc.SetPen(style, width, rnd.Colour());
  dc.SetBrush(rnd.Colour());
  if (rnd.Chance(20)) dc.SetHollowBrush();
  dc.SetRop2(rnd.In(R2_BLACK, R2_WHITE));
  dc.SetBkMode(rnd.Chance(50) ? OPAQUE : TRANSPARENT);
  dc.SetBkColor(rnd.Colour());
  dc.SetOrigin(rnd.In(-6, 6), rnd.In(-6, 6));
  if (rnd.Chance(40)) {
    const RECT clip{rnd.In(-8, 20), rnd.In(-8, 16), rnd.In(-4, 36), rnd.In(-4, 30)};
    dc.IntersectClip(clip);
  }
  const DrawState& s = dc.State();
  log << "pen " << s.pen.Style << "/" << s.pen.Width << " rop2 " << s.rop2 << " bk " << s.backMode
      << " origin " << s.origin.x << "," << s.origin.y << " clip " << s.clipped << " "
      << s.clip.Left << "," << s.clip.Top << "," << s.clip.Right << "," << s.clip.Bottom << "; ";
}

POINTAPI RandomPoint(Random& rnd, std::int32_t reach) {
  return POINTAPI{rnd.In(-reach, 32 + reach), rnd.In(-reach, 28 + reach)};
}

RECT RandomRect(Random& rnd) {
  return RECT{rnd.In(-12, 36), rnd.In(-12, 32), rnd.In(-12, 40), rnd.In(-12, 36)};
}

// One random drawing call on both contexts.
void RandomCall(Random& rnd, DeviceContext& fast, ReferenceDc& ref, const Image& source,
                std::ostringstream& log) {
  switch (rnd.In(0, 12)) {
    case 0: {  // a chain of lines: the pattern runs on from LineTo to LineTo
      POINTAPI p = RandomPoint(rnd, 10);
      fast.MoveTo(p.x, p.y);
      ref.MoveTo(p.x, p.y);
      log << "lines " << p.x << "," << p.y;
      // Some lines are long, to check where a clipped line is entered.
      const std::int32_t reach = rnd.Chance(20) ? 3000 : 12;
      for (std::int32_t i = rnd.In(1, 4); i > 0; --i) {
        p = RandomPoint(rnd, reach);
        log << " " << p.x << "," << p.y;
        fast.LineTo(p.x, p.y);
        ref.LineTo(p.x, p.y);
      }
      break;
    }
    case 1: {
      if (rnd.Chance(30)) {  // independent lines in one call, as MoveTo and LineTo each
        std::vector<POINTAPI> pts(static_cast<std::size_t>(2 * rnd.In(1, 5)));
        for (POINTAPI& p : pts) p = RandomPoint(rnd, rnd.Chance(20) ? 3000 : 12);
        if (rnd.Chance(20)) pts[1] = pts[0];
        log << "lines in one call " << pts.size() / 2;
        fast.Lines(pts);
        for (std::size_t i = 0; i < pts.size(); i += 2) {
          ref.MoveTo(pts[i].x, pts[i].y);
          ref.LineTo(pts[i + 1].x, pts[i + 1].y);
        }
        // What follows carries on from the last line: its end and its pattern position.
        const POINTAPI next = RandomPoint(rnd, 12);
        fast.LineTo(next.x, next.y);
        ref.LineTo(next.x, next.y);
        break;
      }
      std::vector<POINTAPI> pts(static_cast<std::size_t>(rnd.In(2, 6)));
      for (POINTAPI& p : pts) p = RandomPoint(rnd, 12);
      if (rnd.Chance(20)) pts.push_back(pts.front());
      log << "polyline " << pts.size();
      fast.Polyline(pts);
      ref.Polyline(pts);
      break;
    }
    case 2: {
      std::vector<POINTAPI> pts(static_cast<std::size_t>(1 + 3 * rnd.In(1, 2)));
      for (POINTAPI& p : pts) p = RandomPoint(rnd, 10);
      log << "bezier";
      fast.PolyBezier(pts);
      ref.PolyBezier(pts);
      break;
    }
    case 3: {
      const RECT r = RandomRect(rnd);
      log << "rectangle " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
      fast.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
      ref.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
      break;
    }
    case 4: {
      const RECT r = RandomRect(rnd);
      log << "ellipse " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
      fast.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
      ref.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
      break;
    }
    case 5: {
      const RECT r = RandomRect(rnd);
      const std::uint32_t c = rnd.Chance(10) ? (0x80000000u | COLOR_BTNFACE) : rnd.Colour();
      const std::int32_t kind = rnd.In(0, 2);
      log << "fill/frame/focus " << kind << " " << r.Left << "," << r.Top << "," << r.Right << ","
          << r.Bottom;
      if (kind == 0) {
        fast.FillRect(r, c);
        ref.FillRect(r, c);
      } else if (kind == 1) {
        fast.FrameRect(r, c);
        ref.FrameRect(r, c);
      } else {
        fast.DrawFocusRect(r);
        ref.DrawFocusRect(r);
      }
      break;
    }
    case 6: {
      std::vector<Polygon> polys(static_cast<std::size_t>(rnd.In(1, 2)));
      for (Polygon& poly : polys) {
        poly.resize(static_cast<std::size_t>(rnd.In(3, 6)));
        for (PointF& p : poly) p = PointF{rnd.In(-100, 400) / 10.0, rnd.In(-100, 360) / 10.0};
      }
      const std::uint32_t c = rnd.Colour();
      log << "polygons";
      fast.FillPolygons(polys, c);
      ref.FillPolygons(polys, c);
      break;
    }
    case 7: {
      const POINTAPI p = RandomPoint(rnd, 4);
      const std::uint32_t c = rnd.Colour();
      log << "pixel " << p.x << "," << p.y;
      fast.SetPixel(p.x, p.y, c);
      ref.SetPixel(p.x, p.y, c);
      break;
    }
    case 8:
    case 9: {  // every ternary raster operation, from another image or from the target
      const std::uint32_t rop = static_cast<std::uint32_t>(rnd.In(0, 255)) << 16;
      const bool self = rnd.Chance(25);
      const Image& src = self ? fast.Target() : source;
      const Image srcCopy = src;
      const std::int32_t x = rnd.In(-10, 30), y = rnd.In(-10, 26), w = rnd.In(-2, 30),
                         h = rnd.In(-2, 26), sx = rnd.In(-8, 20), sy = rnd.In(-8, 20);
      log << "bitblt " << std::hex << rop << std::dec << (self ? " self " : " ") << x << "," << y
          << " " << w << "x" << h << " from " << sx << "," << sy;
      ref.BitBlt(x, y, w, h, srcCopy, sx, sy, rop);
      fast.BitBlt(x, y, w, h, src, sx, sy, rop);
      break;
    }
    case 11: {  // a long chain of short steps, as a spiral or a flattened curve gives
      std::vector<POINTAPI> pts(static_cast<std::size_t>(rnd.In(8, 120)));
      POINTAPI p = RandomPoint(rnd, 6);
      for (POINTAPI& q : pts) {
        q = p;
        p = POINTAPI{p.x + rnd.In(-3, 3), p.y + rnd.In(-3, 3)};
      }
      log << "chain " << pts.size() << " from " << pts.front().x << "," << pts.front().y;
      fast.Polyline(pts);
      ref.Polyline(pts);
      break;
    }
    case 12: {  // curves leaving the image and coming back
      std::vector<POINTAPI> pts(static_cast<std::size_t>(1 + 3 * rnd.In(1, 4)));
      for (POINTAPI& p : pts) p = RandomPoint(rnd, 60);
      log << "wide bezier";
      for (const POINTAPI& p : pts) log << " " << p.x << "," << p.y;
      fast.PolyBezier(pts);
      ref.PolyBezier(pts);
      break;
    }
    default: {
      static constexpr std::array<std::uint32_t, 6> kRops{SRCCOPY,    SRCINVERT, SRCAND,
                                                          NOTSRCCOPY, PATINVERT, MERGECOPY};
      const std::uint32_t rop = kRops[static_cast<std::size_t>(rnd.In(0, 5))];
      const bool halftone = rnd.Chance(30);
      const std::int32_t x = rnd.In(-10, 30), y = rnd.In(-10, 26), w = rnd.In(-1, 40),
                         h = rnd.In(-1, 36), sx = rnd.In(-6, 14), sy = rnd.In(-6, 12),
                         sw = rnd.In(-1, 24), sh = rnd.In(-1, 20);
      log << "stretch " << std::hex << rop << std::dec << " ht " << halftone << " " << x << "," << y
          << " " << w << "x" << h << " from " << sx << "," << sy << " " << sw << "x" << sh;
      fast.StretchBlt(x, y, w, h, source, sx, sy, sw, sh, rop, halftone);
      ref.StretchBlt(x, y, w, h, source, sx, sy, sw, sh, rop, halftone);
      break;
    }
  }
}

}  // namespace

TEST(RasterAgainstReference, RandomCallsGiveIdenticalPixels) {
  constexpr std::int32_t kCases = 6000;
  std::int32_t failures = 0;
  for (std::int32_t n = 0; n < kCases && failures < 5; ++n) {
    Random rnd(static_cast<std::uint32_t>(n) * 7919u + 17u);
    const std::int32_t w = rnd.In(1, 32), h = rnd.In(1, 28);
    Image fastImage = RandomImage(rnd, w, h);
    Image refImage = fastImage;
    const Image source = RandomImage(rnd, rnd.In(1, 18), rnd.In(1, 16));
    DeviceContext fast(fastImage);
    std::ostringstream log;
    RandomState(rnd, fast, log);
    ReferenceDc ref(refImage, fast.State());
    // A few calls in a row, so that state carried between calls (the pattern) counts too.
    for (std::int32_t call = rnd.In(1, 3); call > 0; --call) {
      RandomCall(rnd, fast, ref, source, log);
      log << "; ";
    }
    if (fastImage != refImage) {
      ++failures;
      std::ostringstream where;
      for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
          if (fastImage.Pixel(x, y) != refImage.Pixel(x, y)) {
            where << " first difference at " << x << "," << y << ": " << std::hex
                  << fastImage.Pixel(x, y) << " vs " << refImage.Pixel(x, y);
            y = h;
            break;
          }
      ADD_FAILURE() << "case " << n << " (" << w << "x" << h << "): " << log.str() << where.str();
    }
  }
}

// The picture primitives of owner-drawn controls against their per-pixel reference.
// Blits of whole rows between two images of one width run as one span over all the rows;
// every raster operation, with the rows cut by the target's edges, the clip and the source.
TEST(RasterAgainstReference, WholeRowBlitsGiveIdenticalPixels) {
  struct Case {
    std::int32_t y, h, sy;
    bool clipped;
  };
  const Case cases[] = {{0, 20, 0, false}, {3, 9, 0, false}, {-4, 30, 2, false},
                        {5, 20, -3, false}, {0, 20, 0, true}};
  for (std::uint32_t code = 0; code < 256; code += 5) {
    const std::uint32_t rop = code << 16;
    for (const Case& c : cases) {
      Random rnd(code * 31u + static_cast<std::uint32_t>(c.y + 10));
      Image fastImage = RandomImage(rnd, 24, 20);
      Image refImage = fastImage;
      const Image source = RandomImage(rnd, 24, 16);
      DeviceContext fast(fastImage);
      fast.SetBrush(rnd.Colour());
      if (c.clipped) fast.IntersectClip(RECT{0, 4, 24, 13});
      ReferenceDc ref(refImage, fast.State());
      fast.BitBlt(0, c.y, 24, c.h, source, 0, c.sy, rop);
      ref.BitBlt(0, c.y, 24, c.h, source, 0, c.sy, rop);
      EXPECT_TRUE(fastImage == refImage) << std::hex << rop << std::dec << " rows " << c.y << "+"
                                         << c.h << " from " << c.sy << (c.clipped ? " clipped" : "");
    }
  }
}

TEST(RasterAgainstReference, PicturePrimitivesGiveIdenticalPixels) {
  constexpr std::int32_t kCases = 3000;
  std::int32_t failures = 0;
  for (std::int32_t n = 0; n < kCases && failures < 5; ++n) {
    Random rnd(static_cast<std::uint32_t>(n) * 104729u + 3u);
    const std::int32_t w = rnd.In(1, 24), h = rnd.In(1, 20);
    Image fastImage = RandomImage(rnd, w, h);
    Image refImage = fastImage;
    Image source = RandomImage(rnd, rnd.In(1, 14), rnd.In(1, 12));
    const std::uint32_t key = source.Pixel(0, 0);  // a colour that occurs
    const std::int32_t x = rnd.In(-8, 20), y = rnd.In(-8, 18), bw = rnd.In(0, 26),
                       bh = rnd.In(0, 22);
    std::ostringstream log;
    switch (rnd.In(0, 4)) {
      case 0: {
        Image mask(source.Width(), source.Height(), 0);
        for (std::int32_t i = 0; i < source.Width() * source.Height() / 2; ++i)
          mask.SetPixel(rnd.In(0, source.Width() - 1), rnd.In(0, source.Height() - 1), 0xFFFFFF);
        const PictureRef icon =
            rnd.Chance(20) ? Picture::Bitmap(source) : Picture::Icon(source, mask);
        const std::uint32_t flags = static_cast<std::uint32_t>(rnd.In(0, 3));
        log << "icon flags " << flags;
        DrawIconEx(fastImage, x, y, *icon, std::max(bw, 1), std::max(bh, 1), flags);
        reference::DrawIconEx(refImage, x, y, *icon, std::max(bw, 1), std::max(bh, 1), flags);
        break;
      }
      case 1: {
        log << "stretch and " << bw << "x" << bh;
        fastImage = StretchAnd(source, bw, bh);
        refImage = reference::StretchAnd(source, bw, bh);
        break;
      }
      case 2: {
        DeviceContext fast(fastImage);
        RandomState(rnd, fast, log);
        ReferenceDc ref(refImage, fast.State());
        const std::int32_t sx = rnd.In(-4, 10), sy = rnd.In(-4, 10);
        log << "transparent " << sx << "," << sy;
        TransparentBlt(fast, x, y, bw, bh, source, sx, sy, key);
        reference::TransparentBlt(ref, x, y, bw, bh, source, sx, sy, key);
        break;
      }
      case 3: {
        const std::optional<std::uint32_t> k =
            rnd.Chance(50) ? std::optional<std::uint32_t>(key) : std::nullopt;
        const GreyLook look = rnd.Chance(50) ? GreyLook::Blend : GreyLook::Grey;
        if (!k)  // an icon's look leaves out pixels equal to the surface: make some equal
          for (std::int32_t i = 0; i < source.Width(); ++i)
            source.SetPixel(i, 0, fastImage.Pixel(std::max(x + i, 0) % w, std::max(y, 0) % h));
        log << "grey key " << k.has_value() << " look " << static_cast<int>(look);
        GreyBlt(fastImage, x, y, bw, bh, source, k, look);
        reference::GreyBlt(refImage, x, y, bw, bh, source, k, look);
        break;
      }
      default: {
        const std::uint32_t c = rnd.Chance(20) ? (0x80000000u | COLOR_BTNSHADOW) : rnd.Colour();
        log << "ink";
        DrawInk(fastImage, source, x, y, c);
        reference::DrawInk(refImage, source, x, y, c);
        break;
      }
    }
    if (fastImage != refImage) {
      ++failures;
      ADD_FAILURE() << "case " << n << ": " << log.str() << " at " << x << "," << y << " " << bw
                    << "x" << bh;
    }
  }
}

// The context's curve points against the plain evaluation, also for control points near and
// beyond the range where coordinates are clamped, and for ones that are not numbers.
// Long lines wholly inside a screen-sized image, in every direction and with each kind of
// pen: where the minor steps fall along thousands of pixels, and the pattern across lines.
TEST(RasterAgainstReference, LongVisibleLinesGiveIdenticalPixels) {
  constexpr std::int32_t w = 2600, h = 1500;
  Random rnd(2024);
  Image fastImage(w, h, 0x102030);
  Image refImage = fastImage;
  for (std::int32_t round = 0; round < 6; ++round) {
    DeviceContext fast(fastImage);
    const std::int32_t styles[] = {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOTDOT};
    fast.SetPen(styles[round % 4], 1, rnd.Colour());
    fast.SetRop2(round < 3 ? R2_COPYPEN : R2_XORPEN);
    fast.SetBkMode(round == 2 ? OPAQUE : TRANSPARENT);
    fast.SetBkColor(rnd.Colour());
    ReferenceDc ref(refImage, fast.State());
    std::vector<POINTAPI> pts;
    for (std::int32_t i = 0; i < 40; ++i) pts.push_back({rnd.In(0, w - 1), rnd.In(0, h - 1)});
    pts.push_back({0, 0});  // corner to corner and along the edges
    pts.push_back({w - 1, h - 1});
    pts.push_back({w - 1, 0});
    pts.push_back({0, h - 1});
    fast.Polyline(pts);
    ref.Polyline(pts);
    fast.Lines(pts);
    for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
      ref.MoveTo(pts[i].x, pts[i].y);
      ref.LineTo(pts[i + 1].x, pts[i + 1].y);
    }
    ASSERT_TRUE(fastImage == refImage) << "round " << round;
  }
  // Lines longer than 32768 steps, walked the other way.
  Image wideFast(33000, 5, 0x405060);
  Image wideRef = wideFast;
  for (const std::int32_t style : {PS_SOLID, PS_DASHDOT}) {
    DeviceContext fast(wideFast);
    fast.SetPen(style, 1, 0x00FFFF);
    ReferenceDc ref(wideRef, fast.State());
    const std::vector<POINTAPI> pts{{0, 0}, {32999, 4}, {1, 3}, {32900, 1}};
    fast.Polyline(pts);
    ref.Polyline(pts);
  }
  EXPECT_TRUE(wideFast == wideRef);
}

TEST(RasterAgainstReference, CurvePointsMatchPlainEvaluation) {
  const double kSpecial[] = {1.0e8 - 1,  1.0e8 - 0.5,  1.0e8, 1.0e8 + 0.5, -1.0e8 + 0.5,
                             2.0e9,      -3.0e12,      0.5,   -0.5,        2.5,
                             std::nan(""), HUGE_VAL,   -HUGE_VAL};
  Random rnd(4242);
  std::int32_t failures = 0;
  for (std::int32_t n = 0; n < 3000 && failures < 5; ++n) {
    std::vector<PointF> pts(static_cast<std::size_t>(1 + 3 * rnd.In(1, 3)));
    for (PointF& p : pts) {
      auto coordinate = [&] {
        const std::int32_t last = static_cast<std::int32_t>(std::size(kSpecial)) - 1;
        if (rnd.Chance(15)) return kSpecial[rnd.In(0, last)];
        // Halves and quarters meet the rounding's ties.
        return rnd.In(-4000, 4000) / 4.0 + (rnd.Chance(20) ? 1.0e8 - 200 : 0.0);
      };
      p = PointF{coordinate(), coordinate()};
    }
    const std::vector<POINTAPI> fast = FlattenBezier(pts);
    const std::vector<POINTAPI> plain = reference::FlattenPlainly(pts);
    if (fast != plain) {
      ++failures;
      std::ostringstream log;
      for (const PointF& p : pts) log << " " << p.X << "," << p.Y;
      ADD_FAILURE() << "case " << n << ":" << log.str() << " gives " << fast.size() << " points, "
                    << "the plain evaluation " << plain.size();
    }
  }
}
