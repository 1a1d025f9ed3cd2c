#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>

#include "platform/Colors.h"
#include "platform/DeviceContext.h"
#include "platform/Font.h"
#include "platform/Image.h"

using namespace platform;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;

struct Surface {
  explicit Surface(std::int32_t w = 40, std::int32_t h = 40, std::uint32_t c = kWhite)
      : image(w, h, c), dc(image) {}
  Image image;
  DeviceContext dc;
  bool On(std::int32_t x, std::int32_t y, std::uint32_t colour = kBlack) const {
    return image.Pixel(x, y) == colour;
  }
};

}  // namespace

TEST(Image, PixelsOutsideAreInvalidAndResizeKeepsOverlap) {
  Image img(3, 2, kRed);
  EXPECT_EQ(img.Pixel(2, 1), kRed);
  EXPECT_EQ(img.Pixel(3, 0), CLR_INVALID);
  EXPECT_EQ(img.Pixel(-1, 0), CLR_INVALID);
  img.SetPixel(1, 1, 0x123456);
  img.SetPixel(7, 7, 0x123456);  // ignored
  img.Resize(4, 3, kWhite);
  EXPECT_EQ(img.Pixel(1, 1), 0x123456u);
  EXPECT_EQ(img.Pixel(3, 2), kWhite);
  img.SetPixel(0, 0, 0x80000000u | COLOR_BTNFACE);  // system colours are resolved
  EXPECT_EQ(img.Pixel(0, 0), GetSysColor(COLOR_BTNFACE));
}

// The program's rectangles and line ends exclude their last pixel, unlike a QRect's right().
TEST(DeviceContext, LineLeavesOutItsLastPixelInAllEightDirections) {
  const std::array<POINTAPI, 8> ends{POINTAPI{15, 10}, {15, 15}, {10, 15}, {5, 15},
                                     {5, 10},          {5, 5},   {10, 5},  {15, 5}};
  for (const POINTAPI& e : ends) {
    Surface s;
    s.dc.MoveTo(10, 10);
    s.dc.LineTo(e.x, e.y);
    const std::int32_t sx = (e.x > 10) - (e.x < 10), sy = (e.y > 10) - (e.y < 10);
    SCOPED_TRACE(testing::Message() << "to " << e.x << "," << e.y);
    EXPECT_TRUE(s.On(10, 10));
    EXPECT_TRUE(s.On(e.x - sx, e.y - sy));
    EXPECT_FALSE(s.On(e.x, e.y));
    EXPECT_FALSE(s.On(e.x + sx, e.y + sy));
  }
}

TEST(DeviceContext, DottedAndDashedPatterns) {
  Surface s(60, 4);
  s.dc.SetPen(PS_DOT, 5, kBlack);  // patterned pens stay one pixel wide
  EXPECT_EQ(s.dc.State().pen.Width, 1);
  s.dc.MoveTo(0, 1);
  s.dc.LineTo(60, 1);
  for (std::int32_t x = 0; x < 12; ++x) EXPECT_EQ(s.On(x, 1), (x % 6) < 3) << x;
  EXPECT_FALSE(s.On(0, 0));
  EXPECT_FALSE(s.On(0, 2));

  s.dc.SetPen(PS_DASH, 1, kBlack);
  s.dc.MoveTo(0, 3);
  s.dc.LineTo(60, 3);
  for (std::int32_t x : {0, 17, 24, 41, 48}) EXPECT_TRUE(s.On(x, 3)) << x;
  for (std::int32_t x : {18, 23, 42, 47}) EXPECT_FALSE(s.On(x, 3)) << x;
}

TEST(DeviceContext, PatternKeepsItsPhaseAlongAPolylineAndRestartsAtMoveTo) {
  Surface poly;
  poly.dc.SetPen(PS_DOT, 1, kBlack);
  const std::array<POINTAPI, 3> path{POINTAPI{0, 0}, {4, 0}, {4, 10}};
  poly.dc.Polyline(path);
  // Pixels 0..3 on the first segment, then (4,0) is the fifth pixel of the pattern: off.
  EXPECT_TRUE(poly.On(2, 0));
  EXPECT_FALSE(poly.On(3, 0));
  EXPECT_FALSE(poly.On(4, 0));
  EXPECT_FALSE(poly.On(4, 1));
  EXPECT_TRUE(poly.On(4, 2));

  Surface split;
  split.dc.SetPen(PS_DOT, 1, kBlack);
  split.dc.MoveTo(0, 0);
  split.dc.LineTo(4, 0);
  split.dc.MoveTo(4, 0);
  split.dc.LineTo(4, 10);
  EXPECT_TRUE(split.On(4, 0));  // a new line starts the pattern again

  Surface chained;  // LineTo after LineTo continues like a polyline
  chained.dc.SetPen(PS_DOT, 1, kBlack);
  chained.dc.MoveTo(0, 0);
  chained.dc.LineTo(4, 0);
  chained.dc.LineTo(4, 10);
  EXPECT_FALSE(chained.On(4, 0));
  EXPECT_TRUE(chained.On(4, 2));
}

TEST(DeviceContext, OpaqueBackgroundFillsPatternGaps) {
  Surface s(10, 1);
  s.dc.SetPen(PS_DOT, 1, kBlack);
  s.dc.SetBkMode(OPAQUE);
  s.dc.SetBkColor(kRed);
  s.dc.MoveTo(0, 0);
  s.dc.LineTo(10, 0);
  EXPECT_TRUE(s.On(0, 0, kBlack));
  EXPECT_TRUE(s.On(3, 0, kRed));
}

// Every pen raster operation on a 2 x 2 image: destination black/white by column, pen
// black/white by row; the operation's code less one is its truth table over (pen, dest).
TEST(DeviceContext, EachPenRasterOperationOnATwoByTwoImage) {
  for (std::int32_t rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    Image img(2, 2, kBlack);
    img.SetPixel(1, 0, kWhite);
    img.SetPixel(1, 1, kWhite);
    DeviceContext dc(img);
    dc.SetRop2(rop);
    for (std::int32_t row = 0; row < 2; ++row) {
      dc.SetPen(PS_SOLID, 1, row ? kWhite : kBlack);
      dc.MoveTo(0, row);
      dc.LineTo(2, row);
    }
    for (std::int32_t p = 0; p < 2; ++p)
      for (std::int32_t d = 0; d < 2; ++d) {
        const bool expected = ((rop - 1) >> (p * 2 + d)) & 1;
        EXPECT_EQ(img.Pixel(d, p), expected ? kWhite : kBlack) << "rop " << rop << " P" << p << " D" << d;
      }
  }
}

TEST(DeviceContext, BlitRasterOperations) {
  constexpr std::uint32_t S = 0x00F0CC, D = 0x0FAA33, P = 0x3C5A96;
  struct Case {
    std::uint32_t rop;
    std::uint32_t expected;
  };
  const std::array<Case, 11> cases{{
      {SRCCOPY, S},
      {NOTSRCCOPY, ~S & 0xFFFFFF},
      {SRCAND, S & D},
      {SRCPAINT, S | D},
      {SRCINVERT, S ^ D},
      {SRCERASE, S & ~D & 0xFFFFFF},
      {DSTINVERT, ~D & 0xFFFFFF},
      {PATCOPY, P},
      {PATINVERT, P ^ D},
      {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF},
  }};
  for (const Case& c : cases) {
    Image src(2, 2, S);
    Image dst(2, 2, D);
    DeviceContext dc(dst);
    dc.SetBrush(P);
    dc.BitBlt(1, 0, 1, 2, src, 0, 0, c.rop | CAPTUREBLT);
    EXPECT_EQ(dst.Pixel(1, 1), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dst.Pixel(0, 0), D);  // outside the block
  }
}

TEST(DeviceContext, StretchBltRepeatsPixelsAndAveragesInHalftone) {
  Image src(2, 1, kBlack);
  src.SetPixel(1, 0, kWhite);
  Image dst(4, 2, kRed);
  DeviceContext dc(dst);
  dc.StretchBlt(0, 0, 4, 2, src, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.Pixel(1, 1), kBlack);
  EXPECT_EQ(dst.Pixel(2, 0), kWhite);
  Image small(1, 1, kRed);
  DeviceContext sdc(small);
  sdc.StretchBlt(0, 0, 1, 1, src, 0, 0, 2, 1, SRCCOPY, true);
  EXPECT_EQ(small.Pixel(0, 0), 0x808080u);
}

TEST(DeviceContext, WideSolidPenIsADiscAlongThePath) {
  Surface s;
  s.dc.SetPen(PS_SOLID, 3, kBlack);
  s.dc.MoveTo(5, 10);
  s.dc.LineTo(20, 10);
  for (std::int32_t y : {9, 10, 11}) EXPECT_TRUE(s.On(12, y));
  EXPECT_FALSE(s.On(12, 8));
  EXPECT_FALSE(s.On(12, 12));
  // XOR through a wide pen changes every covered pixel exactly once.
  Surface x(10, 10, kBlack);
  x.dc.SetRop2(R2_XORPEN);
  x.dc.SetPen(PS_SOLID, 4, kWhite);
  x.dc.MoveTo(2, 5);
  x.dc.LineTo(7, 5);
  EXPECT_TRUE(x.On(4, 5, kWhite));
  EXPECT_TRUE(x.On(4, 4, kWhite));
}

TEST(DeviceContext, RectangleCoversLeftTopToRightBottomExclusive) {
  Surface s(10, 10);
  s.dc.SetPen(PS_SOLID, 1, kBlack);
  s.dc.SetBrush(kRed);
  s.dc.Rectangle(2, 2, 6, 6);
  EXPECT_TRUE(s.On(2, 2));
  EXPECT_TRUE(s.On(5, 5));
  EXPECT_TRUE(s.On(5, 2));
  EXPECT_TRUE(s.On(3, 3, kRed));
  EXPECT_TRUE(s.On(6, 6, kWhite));
  EXPECT_TRUE(s.On(6, 3, kWhite));

  s.dc.FillRect(RECT{0, 0, 2, 1}, kBlack);
  EXPECT_TRUE(s.On(1, 0));
  EXPECT_TRUE(s.On(2, 0, kWhite));
}

TEST(DeviceContext, EllipseFillsInsideItsBox) {
  Surface s(20, 20);
  s.dc.SetPen(PS_SOLID, 1, kBlack);
  s.dc.SetBrush(kRed);
  s.dc.Ellipse(0, 0, 11, 11);
  EXPECT_TRUE(s.On(5, 5, kRed));
  EXPECT_TRUE(s.On(5, 0));
  EXPECT_TRUE(s.On(10, 5));
  EXPECT_TRUE(s.On(0, 0, kWhite));
  EXPECT_TRUE(s.On(11, 5, kWhite));
}

TEST(DeviceContext, BezierRunsFromFirstToLastPoint) {
  Surface s(120, 120);
  s.dc.SetPen(PS_SOLID, 1, kBlack);
  const std::array<POINTAPI, 4> pts{POINTAPI{10, 100}, {10, 10}, {100, 10}, {100, 100}};
  s.dc.PolyBezier(pts);
  EXPECT_TRUE(s.On(10, 100));
  EXPECT_TRUE(s.On(55, 32));  // the curve's top: y = 100 - 0.75 * 90 = 32.5
  EXPECT_FALSE(s.On(55, 10));
}

TEST(DeviceContext, FocusRectangleDrawnTwiceVanishes) {
  Surface s(10, 10);
  s.dc.DrawFocusRect(RECT{1, 1, 8, 8});
  EXPECT_NE(s.image.Pixel(2, 1), s.image.Pixel(3, 1));  // every other pixel
  s.dc.DrawFocusRect(RECT{1, 1, 8, 8});
  EXPECT_EQ(s.image, Image(10, 10, kWhite));
}

TEST(DeviceContext, SaverRestoresStateAndOriginShiftsDrawing) {
  Surface s(10, 10);
  {
    StateSaver keep(s.dc);
    s.dc.SetPen(PS_DASH, 1, kRed);
    s.dc.SetOrigin(3, 4);
    s.dc.IntersectClip(RECT{0, 0, 2, 2});
    s.dc.SetPixel(1, 1, kBlack);
    s.dc.SetPixel(2, 1, kBlack);  // clipped
  }
  EXPECT_TRUE(s.On(4, 5));
  EXPECT_TRUE(s.On(5, 5, kWhite));
  EXPECT_EQ(s.dc.State().pen, Pen{});
  EXPECT_FALSE(s.dc.State().clipped);
  EXPECT_EQ(s.dc.State().origin, (POINTAPI{0, 0}));
}

TEST(Font, SizesInPointsAt96DpiAndTheInstalledFace) {
  EXPECT_EQ(PointsToPixels(8.25f), 11);
  EXPECT_EQ(PointsToPixels(9.0f), 12);
  EXPECT_EQ(PointsToPixels(12.0f), 16);
  const QString family = ResolvedFamily(QStringLiteral("Tahoma"));
  if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
    EXPECT_TRUE(family.contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) << family.toStdString();
  else
    EXPECT_EQ(family, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(ResolvedFamily(QStringLiteral("No Such Face")), QStringLiteral("DejaVu Sans"));
}

TEST(Font, MultiLineTextMeasuresWidestLineAndSumOfHeights) {
  const Font f;
  const TextSize one = MeasureText(f, QStringLiteral("ab"));
  const TextSize wide = MeasureText(f, QStringLiteral("abcdef"));
  const TextSize two = MeasureText(f, QStringLiteral("ab\r\nabcdef"));
  EXPECT_GT(one.Width, 0);
  EXPECT_EQ(two.Width, wide.Width);
  EXPECT_EQ(two.Height, 2 * one.Height);
  EXPECT_EQ(one.Height, LineHeight(f));
}

TEST(DeviceContext, TextIsDrawnInsideItsMeasuredExtentInTheTextColour) {
  Surface s(80, 30);
  s.dc.SetTextColor(kRed);
  const QString text = QStringLiteral("Wg8");
  const TextSize size = s.dc.TextExtent(text);
  s.dc.TextOut(5, 5, text);
  std::int32_t inside = 0, outside = 0, blended = 0;
  for (std::int32_t y = 0; y < 30; ++y)
    for (std::int32_t x = 0; x < 80; ++x) {
      const std::uint32_t c = s.image.Pixel(x, y);
      if (c == kWhite) continue;
      if (c != kRed) ++blended;
      const bool in = x >= 5 && y >= 5 && x < 5 + size.Width && y < 5 + size.Height;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(blended, 0);  // one-colour glyphs
}

TEST(DeviceContext, DrawTextAlignsAndMeasures) {
  Surface s(100, 40);
  s.dc.SetTextColor(kBlack);
  RECT calc{0, 0, 0, 0};
  const std::int32_t h = s.dc.DrawText(QStringLiteral("ab\r\ncd"), calc, DT_CALCRECT);
  EXPECT_EQ(h, 2 * LineHeight(Font{}));
  EXPECT_EQ(calc.Bottom, h);
  RECT right{0, 0, 100, 20};
  s.dc.DrawText(QStringLiteral("x"), right, DT_RIGHT);
  std::int32_t minX = 100;
  for (std::int32_t y = 0; y < 20; ++y)
    for (std::int32_t x = 0; x < 100; ++x)
      if (s.On(x, y)) minX = std::min(minX, x);
  EXPECT_GE(minX, 100 - s.dc.TextExtent(QStringLiteral("x")).Width);
}

// A blit touches exactly the pixels that lie in the target, in the clip and over the source:
// checked against a pixel-by-pixel reference for copies and a raster operation.
TEST(DeviceContext, BitBltCutsToTargetClipAndSourceLikeAPixelLoop) {
  struct Case {
    int x, y, w, h, sx, sy;
    bool clip;
    std::uint32_t rop;
  };
  const std::vector<Case> cases = {
      {0, 0, 8, 6, 0, 0, false, SRCCOPY},   {-3, -2, 8, 6, 0, 0, false, SRCCOPY},
      {4, 3, 8, 6, 0, 0, false, SRCCOPY},   {1, 1, 8, 6, 3, 2, false, SRCCOPY},
      {0, 0, 8, 6, -2, -1, false, SRCCOPY}, {0, 0, 8, 6, 0, 0, true, SRCCOPY},
      {-1, 2, 5, 5, 1, -1, true, SRCINVERT}, {0, 0, -4, 3, 0, 0, false, SRCCOPY},
  };
  Image source(6, 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) source.SetPixel(x, y, static_cast<std::uint32_t>(0x10 * x + 0x1000 * y + 7));
  for (const Case& c : cases) {
    Image target(8, 6, 0x0A0B0C);
    DeviceContext dc(target);
    dc.SetOrigin(1, 0);
    if (c.clip) dc.IntersectClip(RECT{1, 1, 5, 4});
    Image expected = target;
    for (int j = 0; j < c.h; ++j)
      for (int i = 0; i < c.w; ++i) {
        const int tx = c.x + i + 1, ty = c.y + j;
        const bool inClip = !c.clip || (tx >= 2 && tx < 6 && ty >= 1 && ty < 4);
        const std::uint32_t s = source.Pixel(c.sx + i, c.sy + j);
        if (!expected.Contains(tx, ty) || !inClip || s == CLR_INVALID) continue;
        expected.SetPixel(tx, ty, c.rop == SRCCOPY ? s : (s ^ expected.Pixel(tx, ty)));
      }
    dc.BitBlt(c.x, c.y, c.w, c.h, source, c.sx, c.sy, c.rop);
    EXPECT_EQ(target, expected) << "case " << c.x << "," << c.y << " from " << c.sx << "," << c.sy;
  }
}

TEST(DeviceContext, BitBltOntoItselfReadsBeforeWriting) {
  Image image(4, 1, 0);
  for (int x = 0; x < 4; ++x) image.SetPixel(x, 0, static_cast<std::uint32_t>(x + 1));
  DeviceContext dc(image);
  dc.BitBlt(1, 0, 3, 1, image, 0, 0, SRCCOPY);
  EXPECT_EQ(image.Pixel(0, 0), 1u);
  EXPECT_EQ(image.Pixel(1, 0), 1u);
  EXPECT_EQ(image.Pixel(2, 0), 2u);
  EXPECT_EQ(image.Pixel(3, 0), 3u);
}

// Shapes far larger than the image draw only what can be seen, and where it must be: the
// closed form that enters a clipped line gives the pixels and the pattern phase a walk from
// the line's start would give.
TEST(DeviceContext, ShapesFarLargerThanTheImage) {
  constexpr std::int32_t kFar = 1000000000;
  Surface frame(20, 20);
  frame.dc.SetPen(PS_SOLID, 1, kBlack);
  frame.dc.SetBrush(kRed);
  frame.dc.Rectangle(2, 2, kFar, kFar);
  EXPECT_TRUE(frame.On(2, 2));
  EXPECT_TRUE(frame.On(2, 19));
  EXPECT_TRUE(frame.On(19, 2));
  EXPECT_TRUE(frame.On(3, 3, kRed));
  EXPECT_TRUE(frame.On(19, 19, kRed));

  Surface diagonal(20, 20);
  diagonal.dc.SetPen(PS_SOLID, 1, kBlack);
  diagonal.dc.MoveTo(-kFar, -kFar);
  diagonal.dc.LineTo(kFar, kFar);
  for (std::int32_t i = 0; i < 20; ++i) EXPECT_TRUE(diagonal.On(i, i)) << i;
  EXPECT_TRUE(diagonal.On(1, 0, kWhite));

  Surface steep(20, 20);  // one column over two billion rows
  steep.dc.SetPen(PS_SOLID, 1, kBlack);
  steep.dc.MoveTo(3, -2 * kFar);
  steep.dc.LineTo(4, 2 * kFar);
  for (std::int32_t y = 0; y < 20; ++y) EXPECT_TRUE(steep.On(3, y) != steep.On(4, y)) << y;

  Surface dotted(12, 1);
  dotted.dc.SetPen(PS_DOT, 1, kBlack);
  dotted.dc.MoveTo(-999999, 0);  // 999999 pixels before x = 0: three into the period
  dotted.dc.LineTo(kFar, 0);
  for (std::int32_t x = 0; x < 12; ++x) EXPECT_EQ(dotted.On(x, 0), ((x + 3) % 6) < 3) << x;

  Surface wide(20, 20);
  wide.dc.SetPen(PS_SOLID, 3, kBlack);
  wide.dc.MoveTo(-kFar, 10);
  wide.dc.LineTo(kFar, 10);
  for (std::int32_t y : {9, 10, 11}) EXPECT_TRUE(wide.On(0, y) && wide.On(19, y)) << y;
  EXPECT_TRUE(wide.On(5, 8, kWhite));
  EXPECT_TRUE(wide.On(5, 12, kWhite));

  Image src(2, 1, kBlack);
  src.SetPixel(1, 0, kWhite);
  Surface stretched(4, 2, kRed);
  stretched.dc.StretchBlt(-kFar, 0, 2 * kFar, 2, src, 0, 0, 2, 1, SRCCOPY);
  EXPECT_TRUE(stretched.On(0, 1, kWhite));  // the right half of the source
  EXPECT_TRUE(stretched.On(3, 0, kWhite));
  Image ramp(1, 2, kBlack);  // a gradient two billion pixels high, seen from its middle
  ramp.SetPixel(0, 1, kWhite);
  Surface tall(2, 4, kRed);
  tall.dc.StretchBlt(0, -kFar, 2, 2 * kFar, ramp, 0, 0, 1, 2, SRCCOPY);
  EXPECT_TRUE(tall.On(1, 0, kWhite));
  EXPECT_TRUE(tall.On(0, 3, kWhite));

  Surface focus(10, 10);
  focus.dc.DrawFocusRect(RECT{-kFar, 4, kFar, 6});
  EXPECT_NE(focus.image.Pixel(2, 4), focus.image.Pixel(3, 4));
  EXPECT_TRUE(focus.On(2, 5, kWhite) != focus.On(3, 5, kWhite));
}

// Pixels are kept in the toolkit's window format, red and blue swapped against a colour.
TEST(Image, WordsAreInTheNativeWindowOrder) {
  Image img(1, 1, 0x0000FF);  // red
  EXPECT_EQ(img.Bits()[0], 0xFFFF0000u);
  EXPECT_EQ(img.Pixel(0, 0), 0x0000FFu);
}

// Numbers keep their layout between calls; the pixels must be those a fresh layout gives.
TEST(DeviceContext, NumbersDrawnAgainMatchTheFirstDrawing) {
  for (const char* text : {"0", "125", "-3,5", "45\u00B0", "12:30", "+100 %"}) {
    Surface once(60, 20), twice(60, 20);
    once.dc.TextOut(2, 3, QString::fromUtf8(text));
    twice.dc.TextOut(2, 3, QStringLiteral("9"));  // another text laid out first
    twice.dc.FillRect(RECT{0, 0, 60, 20}, kWhite);
    twice.dc.TextOut(2, 3, QString::fromUtf8(text));
    twice.dc.FillRect(RECT{0, 0, 60, 20}, kWhite);
    twice.dc.TextOut(2, 3, QString::fromUtf8(text));  // from the kept layout
    EXPECT_EQ(once.image, twice.image) << text;
    // and the same glyphs as the text drawn without a kept layout (a text with a letter)
    Surface plain(60, 20);
    plain.dc.TextOut(2, 3, QString::fromUtf8(text) + QStringLiteral("x"));
    Image cut = plain.image;
    const std::int32_t w = once.dc.TextExtent(QString::fromUtf8(text)).Width;
    for (std::int32_t y = 0; y < 20; ++y)
      for (std::int32_t x = 0; x < 60; ++x)
        if (x >= 2 + w) cut.SetPixel(x, y, kWhite);
    EXPECT_EQ(once.image, cut) << text;
  }
}

// Latin texts keep their layout too (a drag's read-out is drawn ten times a paint for its
// halo): drawn from the kept layout, in any style of the program's faces, they show the very
// pixels of the toolkit's own drawing of the text, which lays it out at each call. A glyph
// above the face's ascent (the macron in bold) once moved a kept line's baseline.
TEST(DeviceContext, KeptTextLayoutsDrawTheToolkitsOwnPixels) {
  const QString texts[] = {
      QStringLiteral("X = 123  Y = 456"), QStringLiteral("AVAWATAYTeToVaWaYo LTLV"),
      QString::fromUtf8("L\u00E4nge: 12,5 mm \u00DF"), QString::fromUtf8("A\u00AF \u00AF"),
      QStringLiteral("office fi fl \"Q\" {x}|~^")};
  std::vector<Font> fonts(4);
  fonts[1].Size = 12;
  fonts[1].Bold = true;
  fonts[2].Size = 9;
  fonts[2].Italic = true;
  fonts[3].Name = QStringLiteral("Arial");  // not installed: the fallback face
  fonts[3].Underline = true;
  for (const Font& font : fonts) {
    for (const QString& text : texts) {
      Surface kept(300, 30);
      kept.dc.SetFont(font);
      kept.dc.SetBkMode(TRANSPARENT);
      kept.dc.TextOut(3, 5, text);
      kept.dc.FillRect(RECT{0, 0, 300, 30}, kWhite);
      kept.dc.TextOut(3, 5, text);  // from the kept layout
      QImage fresh(300, 30, QImage::Format_RGB32);
      fresh.fill(Qt::white);
      {
        QPainter p(&fresh);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        const QFont q = ToQFont(font);
        p.setFont(q);
        p.setPen(Qt::black);
        p.drawText(QPoint(3, 5 + QFontMetrics(q, &fresh).ascent()), text);
      }
      EXPECT_TRUE(ImageView(kept.image) == fresh)
          << font.Name.toStdString() << " " << font.Size << " " << text.toStdString();
    }
  }
}

TEST(DeviceContext, WrapTextBreaksAtBlanksAndLineBreaks) {
  const Font f;
  const std::int32_t ab = LineWidth(f, QStringLiteral("ab"));
  struct Case {
    const char* text;
    std::int32_t width;
    bool wordBreak;
    std::vector<TextLineSpan> lines;
  };
  const std::vector<Case> cases = {
      {"ab ab", ab, true, {{0, 2}, {3, 5}}},
      {"ab ab", 1000, true, {{0, 5}}},
      {"ab ab", ab, false, {{0, 5}}},
      {"abab ab", 1, true, {{0, 4}, {5, 7}}},  // a word wider than the width keeps its line
      {"ab\r\nab\nab\rab", 1000, false, {{0, 2}, {4, 6}, {7, 9}, {10, 12}}},
      {"", 10, true, {{0, 0}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapText(f, QString::fromLatin1(c.text), c.width, c.wordBreak), c.lines) << c.text;
}

// "&" underlines the next character unless DT_NOPREFIX is given; "&&" draws one "&".
TEST(DeviceContext, DrawTextPrefixes) {
  Surface s(80, 20);
  auto ink = [](const QString& text, std::uint32_t format) {
    Surface s(80, 20);
    RECT r{0, 0, 80, 20};
    s.dc.DrawText(text, r, format);
    return s.image;
  };
  const Image marked = ink(QStringLiteral("&ab"), 0);
  Font underlined;
  underlined.Underline = true;
  Surface expected(80, 20);
  expected.dc.SetFont(underlined);
  expected.dc.TextOut(0, 0, QStringLiteral("a"));
  expected.dc.SetFont(Font{});
  expected.dc.TextOut(LineWidth(Font{}, QStringLiteral("a")), 0, QStringLiteral("b"));
  EXPECT_EQ(marked, expected.image);
  Surface plain(80, 20);
  plain.dc.TextOut(0, 0, QStringLiteral("&ab"));
  EXPECT_EQ(ink(QStringLiteral("&ab"), DT_NOPREFIX), plain.image);
  Surface amp(80, 20);
  amp.dc.TextOut(0, 0, QStringLiteral("a&b"));
  EXPECT_EQ(ink(QStringLiteral("a&&b"), 0), amp.image);
  RECT calc{0, 0, 100, 0};
  s.dc.DrawText(QStringLiteral("&ab"), calc, DT_CALCRECT);
  EXPECT_EQ(calc.Right, LineWidth(Font{}, QStringLiteral("ab")));
}

TEST(DeviceContext, PolygonWithANonNumberDrawsWithoutFault) {
  Surface s(10, 10);
  const std::vector<Polygon> polys{{{1, 1}, {8, 1}, {std::nan(""), 8}}};
  s.dc.FillPolygons(polys, kBlack);  // must not convert the non-number undefinedly
  SUCCEED();
}
