// The magnifier's picture without a window: layout, capture origin, enlargement, overlays
// and rulers, checked pixel by pixel on small images.
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "dialogs/LensModel.h"
#include "platform/CursorImage.h"
#include "platform/DeviceContext.h"
#include "platform/Font.h"

using namespace lens;
using platform::Image;
using platform::POINTAPI;
using platform::RECT;

namespace {

// A capture whose every pixel has its own colour.
Image Pattern(std::int32_t w, std::int32_t h) {
  Image img(w, h);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x)
      img.SetPixel(x, y, static_cast<std::uint32_t>(0x101010 + x * 0x21 + y * 0x2300));
  return img;
}

LensFrame Frame(std::int32_t f, std::int32_t w, std::int32_t h, POINTAPI cursor, POINTAPI origin) {
  LensFrame fr;
  fr.Factor = f;
  fr.LensWidth = w * f;
  fr.LensHeight = h * f;
  fr.Cursor = cursor;
  fr.CaptureOrigin = origin;
  return fr;
}

// The buffer of a lens: W - e by H - e, magnified from the pattern.
Image Magnified(const Image& capture, std::int32_t f, std::int32_t trim) {
  Image buffer(capture.Width() * f - trim, capture.Height() * f - trim, 0);
  Magnify(capture, buffer, f);
  return buffer;
}

// The pixels that differ between two images of the same size.
std::vector<POINTAPI> Changed(const Image& a, const Image& b) {
  std::vector<POINTAPI> out;
  for (std::int32_t y = 0; y < a.Height(); ++y)
    for (std::int32_t x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) out.push_back({x, y});
  return out;
}

bool Contains(const std::vector<POINTAPI>& v, POINTAPI p) {
  return std::find(v.begin(), v.end(), p) != v.end();
}

}  // namespace

TEST(LensLayout, MarginsRulersMultiplesAndMinimum) {
  struct Case {
    const char* what;
    std::int32_t cw, ch;
    std::int16_t f;
    bool grid;
    RulerSwitches rulers;
    std::int32_t W, H;
    RECT lens, top, bottom, left, right;
  };
  const RulerSwitches all{true, true, true, true};
  const Case cases[] = {
      {"default window, factor 4 with grid", 366, 342, 4, true, all, 300, 300,
       {33, 21, 332, 320}, {5, 5, 361, 21}, {5, 320, 361, 336}, {5, 21, 33, 320}, {332, 21, 360, 320}},
      {"leftover stays empty on the right and bottom", 370, 345, 4, false, all, 304, 300,
       {33, 21, 337, 321}, {5, 5, 365, 21}, {5, 321, 365, 337}, {5, 21, 33, 321}, {337, 21, 365, 321}},
      {"no vertical rulers: the lens starts 5 pixels in", 200, 120, 3, false, {true, true, false, false},
       189, 78, {5, 21, 194, 99}, {5, 5, 195, 21}, {5, 99, 195, 115}, {}, {}},
      {"no rulers at all", 100, 100, 1, true, {false, false, false, false}, 90, 90,
       {5, 5, 95, 95}, {}, {}, {}, {}},
      {"too narrow for one magnified pixel: one pixel anyway", 64, 64, 10, true, all, 10, 20,
       {33, 21, 42, 40}, {5, 5, 59, 21}, {5, 40, 59, 56}, {5, 21, 33, 40}, {42, 21, 70, 40}},
  };
  for (const Case& c : cases) {
    const LensLayout l = ArrangeControls(c.cw, c.ch, c.f, c.grid, c.rulers);
    EXPECT_EQ(l.LensWidth, c.W) << c.what;
    EXPECT_EQ(l.LensHeight, c.H) << c.what;
    EXPECT_EQ(l.LensWidth % c.f, 0) << c.what;
    EXPECT_EQ(l.CaptureWidth, c.W / c.f) << c.what;
    EXPECT_EQ(l.CaptureHeight, c.H / c.f) << c.what;
    EXPECT_EQ(l.Trim, (c.grid && c.f > 1) ? 1 : 0) << c.what;
    EXPECT_EQ(l.Lens, c.lens) << c.what;
    EXPECT_EQ(l.RulerTop, c.top) << c.what;
    EXPECT_EQ(l.RulerBottom, c.bottom) << c.what;
    EXPECT_EQ(l.RulerLeft, c.left) << c.what;
    EXPECT_EQ(l.RulerRight, c.right) << c.what;
  }
}

TEST(LensLayout, GridMovesRightAndBottomRulersOnePixelIn) {
  const LensLayout off = ArrangeControls(366, 342, 4, false, {});
  const LensLayout on = ArrangeControls(366, 342, 4, true, {});
  EXPECT_EQ(on.LensWidth, off.LensWidth);
  EXPECT_EQ(on.RulerRight.Left, off.RulerRight.Left - 1);
  EXPECT_EQ(on.RulerBottom.Top, off.RulerBottom.Top - 1);
}

TEST(LensFactor, ClampedToOneToTen) {
  EXPECT_EQ(ClampFactor(0), 1);
  EXPECT_EQ(ClampFactor(-5), 1);
  EXPECT_EQ(ClampFactor(4), 4);
  EXPECT_EQ(ClampFactor(11), 10);
  EXPECT_EQ(ClampFactor(1e300), 10);
  EXPECT_EQ(ClampFactor(2.5), 2);  // halves to even
  EXPECT_EQ(ClampFactor(std::nan("")), 4);
}

TEST(LensCapture, PointerInTheMiddleThenInsideTheScreen) {
  const RECT screen{0, 0, 1280, 1024};
  struct Case {
    const char* what;
    POINTAPI cursor;
    std::int32_t w, h;
    RECT screen;
    POINTAPI origin;
  };
  const Case cases[] = {
      {"odd size: exactly the middle", {640, 512}, 75, 75, screen, {603, 475}},
      {"even size: the right and lower middle pixel", {640, 512}, 4, 6, screen, {638, 509}},
      {"left and top edge", {3, 2}, 75, 75, screen, {0, 0}},
      {"right and bottom edge", {1279, 1023}, 75, 75, screen, {1205, 949}},
      {"monitor left of the primary", {-1277, 5}, 11, 11, {-1280, -10, 1920, 1080}, {-1280, 0}},
      {"wider than the screen: the right clamp wins", {50, 50}, 120, 10, {0, 0, 100, 100}, {-20, 45}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptureOrigin(c.cursor, c.w, c.h, c.screen), c.origin) << c.what;
  }
}

// The area asked for together with the pointer holds the next tick's capture when the pointer
// rests or keeps its pace (also where the capture is held inside the screen), and not when it
// jumps further than the margin.
TEST(LensCapture, ExpectedAreaHoldsTheNextCaptureAtAnEvenPace) {
  const RECT screen{0, 0, 1280, 1024};
  const auto holds = [&](POINTAPI before, POINTAPI now, POINTAPI next) {
    const RECT area = ExpectedCaptureArea(now, before, 75, 75, screen);
    const POINTAPI o = CaptureOrigin(next, 75, 75, screen);
    const RECT wanted{o.x, o.y, o.x + 75, o.y + 75};
    return IntersectRects(area, wanted) == wanted;
  };
  struct Case {
    const char* what;
    POINTAPI before, now, next;
    bool held;
  };
  const Case cases[] = {
      {"resting", {640, 512}, {640, 512}, {640, 512}, true},
      {"a few pixels off a rest", {640, 512}, {640, 512}, {646, 507}, true},
      {"an even pace", {600, 500}, {630, 520}, {660, 540}, true},
      {"speeding up by half", {600, 500}, {620, 500}, {650, 500}, true},
      {"turning back slowly", {600, 500}, {606, 500}, {600, 500}, true},
      {"at the screen's corner", {1270, 1020}, {1279, 1023}, {1279, 1023}, true},
      {"turning back fast", {600, 500}, {620, 500}, {600, 500}, false},
      {"a jump from a rest", {640, 512}, {640, 512}, {700, 512}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(holds(c.before, c.now, c.next), c.held) << c.what;
  // A fast pointer widens the margin only so far: the area stays small.
  const RECT fast = ExpectedCaptureArea({900, 500}, {0, 500}, 75, 75, screen);
  EXPECT_LE(fast.Right - fast.Left, 75 + 2 * 64);
}

TEST(LensMagnify, EveryCapturePixelIsAFactorBlock) {
  for (const std::int32_t f : {1, 2, 4, 7, 10}) {
    const Image capture = Pattern(9, 5);
    const Image buffer = Magnified(capture, f, f > 1 ? 1 : 0);
    for (std::int32_t y = 0; y < buffer.Height(); ++y)
      for (std::int32_t x = 0; x < buffer.Width(); ++x)
        ASSERT_EQ(buffer.Pixel(x, y), capture.Pixel(x / f, y / f)) << f << " " << x << "," << y;
  }
}

TEST(LensGrid, LinesOnTheLastColumnAndRowOfEveryCell) {
  const Image capture = Pattern(5, 4);
  for (const std::int32_t f : {2, 3, 4, 9}) {
    const LensFrame frame = Frame(f, 5, 4, {}, {});
    Image buffer = Magnified(capture, f, 1);
    DrawGrid(buffer, frame, LensDrawMode::Color, 0x0000FF);
    for (std::int32_t y = 0; y < buffer.Height(); ++y)
      for (std::int32_t x = 0; x < buffer.Width(); ++x) {
        const bool line = (x + 1) % f == 0 || (y + 1) % f == 0;
        ASSERT_EQ(buffer.Pixel(x, y), line ? 0x0000FFu : capture.Pixel(x / f, y / f))
            << f << " " << x << "," << y;
      }
  }
}

TEST(LensGrid, DrawModesAndTheirFixedPens) {
  const Image capture = Pattern(4, 4);
  const std::uint32_t d = capture.Pixel(1, 1);
  struct Case {
    LensDrawMode mode;
    std::uint32_t onLine;    // on one line
    std::uint32_t crossing;  // where two lines cross
  };
  const Case cases[] = {
      {LensDrawMode::Inverted, ~d & 0xFFFFFF, d},  // inverted twice shows unchanged
      {LensDrawMode::Restrained, d & 0xEFEFEF, d & 0xEFEFEF},
      {LensDrawMode::Color, 0x123456, 0x123456},
      {LensDrawMode::Xor, d ^ 0x1F1F1F, d},
      {LensDrawMode::Merge, d | 0x3F3F3F, d | 0x3F3F3F},
  };
  for (const Case& c : cases) {
    Image buffer = Magnified(capture, 4, 1);
    DrawGrid(buffer, Frame(4, 4, 4, {}, {}), c.mode, GridPenColor(c.mode, 0x123456));
    EXPECT_EQ(buffer.Pixel(7, 5), c.onLine) << static_cast<int>(c.mode);
    EXPECT_EQ(buffer.Pixel(5, 7), c.onLine) << static_cast<int>(c.mode);
    EXPECT_EQ(buffer.Pixel(7, 7), c.crossing) << static_cast<int>(c.mode);
    EXPECT_EQ(buffer.Pixel(5, 5), d) << static_cast<int>(c.mode);
  }
}

TEST(LensGrid, NoneAtFactorOne) {
  const Image capture = Pattern(4, 4);
  Image buffer = Magnified(capture, 1, 0);
  DrawGrid(buffer, Frame(1, 4, 4, {}, {}), LensDrawMode::Color, 0xFF);
  EXPECT_TRUE(Changed(buffer, capture).empty());
}

TEST(LensHotSpot, SquarePointAndCrossesAroundThePointersCell) {
  const Image capture = Pattern(9, 9);
  const POINTAPI origin{100, 200};
  const POINTAPI cursor{104, 204};  // capture pixel (4, 4)
  auto mark = [&](std::int32_t f, bool grid, HotSpotShape style) {
    const LensFrame frame = Frame(f, 9, 9, cursor, origin);
    const Image before = Magnified(capture, f, grid ? 1 : 0);
    Image after = before;
    DrawHotSpotMark(after, frame, grid, cursor.x, cursor.y, 0xFFFFFF, LensDrawMode::Inverted, style);
    return Changed(before, after);
  };
  // The square: along the grid lines around the cell, or right outside it without a grid.
  for (const bool grid : {true, false}) {
    const std::int32_t f = 4, X0 = 4 * f - 1, s = grid ? f : f + 1;
    const auto changed = mark(f, grid, HotSpotShape::Square);
    EXPECT_EQ(changed.size(), static_cast<std::size_t>(4 * s)) << grid;
    for (std::int32_t i = 0; i <= s; ++i) {
      EXPECT_TRUE(Contains(changed, {X0 + i, X0})) << grid << " top " << i;
      EXPECT_TRUE(Contains(changed, {X0 + i, X0 + s})) << grid << " bottom " << i;
      EXPECT_TRUE(Contains(changed, {X0, X0 + i})) << grid << " left " << i;
      EXPECT_TRUE(Contains(changed, {X0 + s, X0 + i})) << grid << " right " << i;
    }
  }
  // A single point in the middle of what the grid leaves of the cell; at factor 1 without
  // grid, the pointer's own pixel.
  EXPECT_EQ(mark(4, true, HotSpotShape::Point), (std::vector<POINTAPI>{{17, 17}}));
  EXPECT_EQ(mark(5, false, HotSpotShape::Point), (std::vector<POINTAPI>{{22, 22}}));
  EXPECT_EQ(mark(1, false, HotSpotShape::Point), (std::vector<POINTAPI>{{4, 4}}));
  // Factor 1 without grid: the square is the ring of eight pixels around the pointer's pixel.
  EXPECT_EQ(mark(1, false, HotSpotShape::Square).size(), 8u);

  // The open cross stops one pixel short of the square; with the square (style 3) no pixel
  // is drawn twice, so an inverting pen changes every pixel of both.
  const auto open = mark(4, true, HotSpotShape::OpenCross);
  const std::int32_t X0 = 15, c = 2, s = 4, W = 36;
  EXPECT_FALSE(Contains(open, {X0, X0 + c}));
  EXPECT_TRUE(Contains(open, {X0 - 1, X0 + c}));
  EXPECT_TRUE(Contains(open, {0, X0 + c}));
  EXPECT_FALSE(Contains(open, {X0 + s, X0 + c}));
  EXPECT_TRUE(Contains(open, {X0 + s + 1, X0 + c}));
  EXPECT_TRUE(Contains(open, {W - 2, X0 + c}));
  EXPECT_TRUE(Contains(open, {X0 + c, 0}));
  EXPECT_EQ(mark(4, true, HotSpotShape::SquareOpenCross).size(),
            open.size() + mark(4, true, HotSpotShape::Square).size());
  // The full cross: an inverting pen leaves its centre unchanged.
  const auto full = mark(4, true, HotSpotShape::FullCross);
  EXPECT_FALSE(Contains(full, {X0 + c, X0 + c}));
  EXPECT_TRUE(Contains(full, {X0 + c + 1, X0 + c}));
  EXPECT_TRUE(Contains(full, {X0 + c, 0}));
  EXPECT_TRUE(Contains(full, {0, X0 + c}));
  // Diagonals through the centre; the open ones stop at the cell's corners.
  const auto diag = mark(4, true, HotSpotShape::FullDiagonals);
  // The centre itself is on both lines: inverted twice.
  EXPECT_FALSE(Contains(diag, {X0 + c, X0 + c}));
  for (std::int32_t k : {-10, -1, 1, 10}) {
    EXPECT_TRUE(Contains(diag, {X0 + c + k, X0 + c + k})) << k;
    EXPECT_TRUE(Contains(diag, {X0 + c + k, X0 + c - k})) << k;
  }
  const auto rays = mark(4, true, HotSpotShape::OpenDiagonals);
  EXPECT_FALSE(Contains(rays, {X0, X0}));
  EXPECT_TRUE(Contains(rays, {X0 - 1, X0 - 1}));
  EXPECT_FALSE(Contains(rays, {X0 + c, X0 + c}));
  EXPECT_TRUE(Contains(rays, {X0 + s + 1, X0 + s + 1}));
  EXPECT_TRUE(Contains(rays, {0, 0}));
  // Styles outside 0 to 7 draw nothing.
  EXPECT_TRUE(mark(4, true, static_cast<HotSpotShape>(8)).empty());
  EXPECT_TRUE(mark(4, true, static_cast<HotSpotShape>(-1)).empty());
}

TEST(LensCursor, HotSpotOnThePointersCellWithItsOwnHeight) {
  const Image capture = Pattern(10, 10);
  const std::int32_t f = 3;
  // Two columns, three rows: not square. Hot spot at (1, 1).
  const std::vector<std::uint32_t> colours{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000, 0x808080};
  const std::vector<std::uint8_t> alpha{255, 255, 255, 0, 255, 128};
  const platform::CursorImage cursor = platform::MakeCursorImage(2, 3, 1, 1, colours, alpha);
  const POINTAPI origin{50, 60}, pointer{55, 64};  // capture pixel (5, 4)
  const Image before = Magnified(capture, f, 0);
  Image after = before;
  DrawCursor(after, Frame(f, 10, 10, pointer, origin), cursor);
  // The cursor's top-left block lies at ((5 - 1) * 3, (4 - 1) * 3).
  const std::int32_t x = 12, y = 9;
  for (std::int32_t dy = 0; dy < 3 * f; ++dy)
    for (std::int32_t dx = 0; dx < 2 * f; ++dx) {
      const std::size_t i = static_cast<std::size_t>(dy / f) * 2 + static_cast<std::size_t>(dx / f);
      const std::uint32_t got = after.Pixel(x + dx, y + dy);
      if (alpha[i] == 255) {
        EXPECT_EQ(got, colours[i]) << dx << "," << dy;
      } else if (alpha[i] == 0) {
        EXPECT_EQ(got, before.Pixel(x + dx, y + dy)) << dx << "," << dy;
      }
    }
  // Half transparent grey over the capture: between the two.
  const std::uint32_t under = before.Pixel(x + f, y + 2 * f), blended = after.Pixel(x + f, y + 2 * f);
  for (int shift : {0, 8, 16}) {
    const int u = (under >> shift) & 0xFF, b = (blended >> shift) & 0xFF;
    EXPECT_NEAR(b, (u + 0x80) / 2, 2) << shift;
  }
  EXPECT_EQ(Changed(before, after).size(), 5u * f * f);
  // A hidden pointer draws nothing; a pointer off the lens neither.
  Image same = before;
  DrawCursor(same, Frame(f, 10, 10, pointer, origin), platform::CursorImage{});
  DrawCursor(same, Frame(f, 10, 10, {5000, -5000}, origin), cursor);
  EXPECT_TRUE(Changed(before, same).empty());
}

TEST(LensOverlays, OrderDecidesWhatLiesOnTop) {
  const Image capture = Pattern(6, 6);
  LensSettings s;
  s.GridDrawMode = LensDrawMode::Color;
  s.GridColor = 0x00FF00;
  s.HotSpotDrawMode = LensDrawMode::Color;
  s.HotSpotColor = 0x0000FF;
  s.HotSpotStyle = HotSpotShape::Square;
  const platform::CursorImage cursor = platform::MakeCursorImage(
      3, 3, 1, 1, std::vector<std::uint32_t>(9, 0xFF0000), std::vector<std::uint8_t>(9, 255));
  const LensFrame frame = Frame(4, 6, 6, {3, 3}, {0, 0});
  // (11, 11): on the grid and on the square; (15, 12) on the grid under the pointer.
  auto at = [&](std::int32_t order, POINTAPI p) {
    s.CGHZOrder = order;
    Image buffer = Magnified(capture, 4, 1);
    DrawOverlays(buffer, frame, s, cursor);
    return buffer.Pixel(p.x, p.y);
  };
  EXPECT_EQ(at(0, {11, 12}), 0x0000FFu);  // C G H: the mark last
  EXPECT_EQ(at(1, {15, 12}), 0x00FF00u);  // C H G: the grid over the pointer
  EXPECT_EQ(at(3, {15, 12}), 0xFF0000u);  // H G C: the pointer last
  EXPECT_EQ(at(5, {11, 12}), 0xFF0000u);
  EXPECT_EQ(at(4, {11, 12}), 0x0000FFu);
  EXPECT_EQ(at(6, {11, 12}), capture.Pixel(2, 3));  // no overlay
}

TEST(LensRulers, TickLengthsAndSteps) {
  EXPECT_EQ(TickLength(0, 4), 6);
  EXPECT_EQ(TickLength(-20, 4), 6);
  EXPECT_EQ(TickLength(15, 4), 4);
  EXPECT_EQ(TickLength(-5, 1), 4);
  EXPECT_EQ(TickLength(7, 4), 3);
  EXPECT_EQ(TickLength(7, 1), 0);
  EXPECT_EQ(CentreColumn(4, true), 1);
  EXPECT_EQ(CentreColumn(4, false), 1);
  EXPECT_EQ(CentreColumn(5, false), 2);
  EXPECT_EQ(CentreColumn(1, true), 0);
  const std::int32_t tw = platform::LineWidth(platform::Font{QStringLiteral("Tahoma"), 6.75f},
                                              QStringLiteral("-0000 "));
  for (std::int32_t f = 1; f <= 10; ++f) {
    const std::int32_t s = NumberStep(f);
    EXPECT_EQ(s, tw >= 20 * f ? 5 : tw >= 10 * f ? 2 : 1) << f;
  }
}

TEST(LensRulers, OriginsGiveTheNumberOfTheFirstPixel) {
  LensSettings s;
  s.RefPointX = 300;
  s.RefPointY = 40;
  const RECT screen{-1280, -10, 1920, 1080};
  const POINTAPI origin{1000, 500};
  EXPECT_EQ(RulerOffset(RulerOrigin::Worksheet, true, origin, s, screen), 700);
  EXPECT_EQ(RulerOffset(RulerOrigin::Worksheet, false, origin, s, screen), 460);
  EXPECT_EQ(RulerOffset(RulerOrigin::Magnifier, true, origin, s, screen), 0);
  EXPECT_EQ(RulerOffset(RulerOrigin::PrimaryScreen, true, origin, s, screen), 1000);
  EXPECT_EQ(RulerOffset(RulerOrigin::AllScreens, true, origin, s, screen), 2280);
  EXPECT_EQ(RulerOffset(RulerOrigin::AllScreens, false, origin, s, screen), 510);
  EXPECT_EQ(RulerOffset(static_cast<RulerOrigin>(9), true, origin, s, screen), 0);
}

TEST(LensRulers, NumbersMatchTheTextOfTheDeviceContext) {
  const platform::Font font{QStringLiteral("Tahoma"), 6.75f};
  for (const std::int32_t v : {0, 7, 10, -20, 1234, -5060, 98765}) {
    Image viaGlyphs(80, 20, 0x4A4A4A), viaText(80, 20, 0x4A4A4A);
    DrawRulerNumber(viaGlyphs, 3, 2, v, 0xE6FF);
    platform::DeviceContext dc(viaText);
    dc.SetFont(font);
    dc.SetTextColor(0xE6FF);
    dc.TextOut(3, 2, QString::number(v));
    EXPECT_TRUE(viaGlyphs == viaText) << v;
    EXPECT_EQ(RulerNumberWidth(v), platform::LineWidth(font, QString::number(v))) << v;
  }
}

TEST(LensRulers, TopRulerTicksLinesAndNumbers) {
  const LensLayout layout = ArrangeControls(366, 342, 4, true, {});
  const RulerState state = MakeRulerState(RulerSide::Top, layout, 4, true, 1000);
  Image ruler;
  RulerPainter painter;
  ASSERT_TRUE(painter.Paint(ruler, state));
  ASSERT_EQ(ruler.Width(), 356);
  ASSERT_EQ(ruler.Height(), 16);
  // The first magnified pixel's tick lies at the lens's left edge plus the centre column:
  // 1000 is numbered, with its long line, its shadow and its number.
  const std::int32_t q = layout.Lens.Left + 1 - layout.RulerTop.Left;
  for (std::int32_t y = 16 - 5; y < 16; ++y) EXPECT_EQ(ruler.Pixel(q, y), 0xE6FFu) << y;
  for (std::int32_t y = 0; y <= 16 - 6; ++y) EXPECT_EQ(ruler.Pixel(q, y), 0x267780u) << y;
  for (std::int32_t y = 0; y <= 16 - 4; ++y) EXPECT_EQ(ruler.Pixel(q - 1, y), 0x4A4A4Au) << y;
  EXPECT_NE(ruler.Pixel(q - 1, 14), 0x4A4A4Au);  // the two pixels next to the lens stay free
  Image number(60, 16, 0);
  DrawRulerNumber(number, 0, 0, 1000, 0xFFFFFF);
  std::int32_t numberPixels = 0, matching = 0;
  for (std::int32_t y = 0; y < 16; ++y)
    for (std::int32_t x = 0; x < 60 && q + 2 + x < ruler.Width(); ++x)
      if (number.Pixel(x, y) == 0xFFFFFF) {
        ++numberPixels;
        if (ruler.Pixel(q + 2 + x, y) == 0xE6FF) ++matching;
      }
  EXPECT_GT(numberPixels, 10);
  EXPECT_EQ(matching, numberPixels);
  // 1001: a tick of 3 showing 2 pixels; 1005: a tick of 4 showing 3.
  EXPECT_EQ(ruler.Pixel(q + 4, 15), 0xE6FFu);
  EXPECT_EQ(ruler.Pixel(q + 4, 14), 0xE6FFu);
  EXPECT_NE(ruler.Pixel(q + 4, 13), 0xE6FFu);
  EXPECT_EQ(ruler.Pixel(q + 20, 13), 0xE6FFu);
  EXPECT_NE(ruler.Pixel(q + 20, 12), 0xE6FFu);
  // The gradient: the first row &H686868, the last row &H4A4A4A, where nothing is drawn.
  EXPECT_EQ(ruler.Pixel(q - 6, 0), 0x686868u);
  EXPECT_EQ(ruler.Pixel(q - 6, 15), 0x4A4A4Au);
  // Drawn again only when something changed.
  EXPECT_FALSE(painter.Paint(ruler, state));
  RulerState moved = state;
  moved.Offset = 1001;
  EXPECT_TRUE(painter.Paint(ruler, moved));
}

TEST(LensRulers, VerticalRulersAndTheLeftGradient) {
  const LensLayout layout = ArrangeControls(366, 342, 4, false, {});
  Image left, right;
  RulerPainter pl, pr;
  pl.Paint(left, MakeRulerState(RulerSide::Left, layout, 4, false, 0));
  pr.Paint(right, MakeRulerState(RulerSide::Right, layout, 4, false, 0));
  ASSERT_EQ(left.Width(), 28);
  ASSERT_EQ(left.Height(), 300);
  // Column 0 is the gradient's start: &H606060 on the left ruler, &H686868 on the right one.
  EXPECT_EQ(left.Pixel(0, 20), 0x606060u);
  EXPECT_EQ(right.Pixel(27, 20), 0x4A4A4Au);
  EXPECT_EQ(right.Pixel(0, 22), 0x686868u);
  // Value 0 at y = cc = 1: ticks from the lens side, long lines across the ruler.
  EXPECT_EQ(right.Pixel(0, 1), 0xE6FFu);
  EXPECT_EQ(right.Pixel(4, 1), 0xE6FFu);
  EXPECT_EQ(right.Pixel(5, 1), 0x267780u);
  EXPECT_EQ(right.Pixel(27, 1), 0x267780u);
  EXPECT_EQ(left.Pixel(27, 1), 0xE6FFu);
  EXPECT_EQ(left.Pixel(10, 1), 0x267780u);
  EXPECT_EQ(left.Pixel(0, 1), 0x267780u);
  // The next numbered tick, 10 pixels down (40 lens pixels), has its number right-aligned
  // below the line: 6 pixels off the lens side on the left ruler, 1 on the right one.
  const std::int32_t w10 = RulerNumberWidth(10);
  Image expected(28, 300, 0);
  DrawRulerNumber(expected, 28 - w10 - 1, 41, 10, 0xFFFFFF);
  for (std::int32_t y = 42; y < 52; ++y)
    for (std::int32_t x = 0; x < 28; ++x)
      if (expected.Pixel(x, y) == 0xFFFFFF) {
        EXPECT_EQ(right.Pixel(x, y), 0xE6FFu) << x << "," << y;
      }
}

TEST(LensCompose, SamePixelsAsEnlargementThenOverlays) {
  const Image capture = Pattern(13, 11);
  const std::vector<std::uint8_t> alpha{255, 0, 128, 255, 255, 64, 0, 255, 200};
  const platform::CursorImage cursor = platform::MakeCursorImage(
      3, 3, 1, 2, std::vector<std::uint32_t>{0xFF, 0xFF00, 0xFF0000, 0, 0xFFFFFF, 0x808080, 1, 2, 3},
      alpha);
  const LensDrawMode modes[] = {LensDrawMode::Inverted, LensDrawMode::Restrained,
                                LensDrawMode::Color, LensDrawMode::Xor, LensDrawMode::Merge,
                                static_cast<LensDrawMode>(10)};
  const POINTAPI pointers[] = {{6, 5}, {0, 0}, {12, 10}, {1, 9}};
  for (const std::int32_t f : {1, 2, 3, 4, 7})
    for (const std::int32_t order : {0, 1, 2, 3, 4, 5, 6})
      for (const LensDrawMode mode : modes)
        for (const POINTAPI p : pointers)
          for (const bool cursorOn : {true, false}) {
            LensSettings s;
            s.CGHZOrder = order;
            s.GridDrawMode = mode;
            s.HotSpotDrawMode = mode;
            s.GridColor = 0x3366CC;
            s.CursorOn = cursorOn;
            s.HotSpotStyle = static_cast<HotSpotShape>((order + f) % 8);
            const LensFrame frame = Frame(f, 13, 11, p, {0, 0});
            Image expected = Magnified(capture, f, f > 1 ? 1 : 0);
            DrawOverlays(expected, frame, s, cursor);
            Image got(expected.Width(), expected.Height(), 0);
            ComposeLens(capture, got, frame, s, cursor);
            ASSERT_TRUE(got == expected) << "factor " << f << " order " << order << " mode "
                                         << static_cast<int>(mode) << " pointer " << p.x << ","
                                         << p.y << " cursor " << cursorOn;
          }
}
