#include <gtest/gtest.h>

#include "controls/ctlFrame.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/PropertyBag.h"

namespace {

struct Box {
  float l, t, w, h;
};

void ExpectBox(const platform::WindowlessControl& c, Box b) {
  EXPECT_EQ(c.Left(), b.l);
  EXPECT_EQ(c.Top(), b.t);
  EXPECT_EQ(c.Width(), b.w);
  EXPECT_EQ(c.Height(), b.h);
}

void ExpectLine(const platform::Line& l, float x1, float y1, float x2, float y2) {
  EXPECT_EQ(l.X1(), x1);
  EXPECT_EQ(l.Y1(), y1);
  EXPECT_EQ(l.X2(), x2);
  EXPECT_EQ(l.Y2(), y2);
}

constexpr std::uint32_t kBand = 0xBCD0, kBright = 0x20EAFF, kDark = 0x7390, kBlack = 0;

}  // namespace

TEST(ctlFrame, Style3LaysOutOutlinesBandAndLines) {
  ctlFrame f;
  f.Move(0, 0, 100, 60);
  f.setFrameStyle(3);
  EXPECT_TRUE(f.shpBorderOuter().Visible());
  EXPECT_TRUE(f.shpBorderInner().Visible());
  ExpectBox(f.shpBorderOuter(), {0, 0, 100, 60});
  ExpectBox(f.shpBorder(), {2, 2, 96, 56});
  EXPECT_EQ(f.shpBorder().BorderWidth(), 3);
  ExpectBox(f.shpBorderInner(), {4, 4, 92, 52});
  ExpectLine(f.lineBorderBright(0), 1, 1, 98, 1);
  ExpectLine(f.lineBorderDark(3), 98, 2, 98, 59);
}

TEST(ctlFrame, Style1HasNoOutlinesAndAThinnerBand) {
  ctlFrame f;
  f.setFrameStyle(3);
  f.Move(0, 0, 100, 60);
  f.setFrameStyle(1);  // at run time: recoloured, hidden and laid out again at once
  EXPECT_FALSE(f.shpBorderOuter().Visible());
  EXPECT_FALSE(f.shpBorderInner().Visible());
  ExpectBox(f.shpBorder(), {0, 0, 100, 60});
  EXPECT_EQ(f.shpBorder().BorderWidth(), 2);
  ExpectLine(f.lineBorderBright(2), 2, 58, 99, 58);
  ExpectLine(f.lineBorderDark(0), 1, 1, 98, 1);
  f.setFrameStyle(2);
  EXPECT_EQ(f.shpBorder().BorderColor(), 0x222Bu);
  EXPECT_EQ(f.lineBorderBright(1).BorderColor(), 0u);
  EXPECT_EQ(f.lineBorderDark(2).BorderColor(), 0x4556u);
}

TEST(ctlFrame, UnknownStyleKeepsTheLookAndLaysOutOnlyTheLinesFlush) {
  ctlFrame f;
  f.Move(0, 0, 100, 60);
  f.setFrameStyle(3);
  f.setFrameStyle(7);
  f.Move(0, 0, 50, 40);
  EXPECT_TRUE(f.shpBorderOuter().Visible());
  EXPECT_EQ(f.shpBorder().BorderWidth(), 3);
  ExpectBox(f.shpBorder(), {2, 2, 96, 56});  // not moved
  ExpectLine(f.lineBorderDark(0), -1, -1, 50, -1);  // m = k = 0
  ExpectLine(f.lineBorderBright(3), 50, 0, 50, 41);
}

TEST(ctlFrame, RenderedStyle3ShowsTheGrooveAndLetsTheParentThrough) {
  constexpr std::uint32_t kParent = 0x123456;
  platform::Image img(100, 60, kParent);
  platform::DeviceContext dc(img);
  ctlFrame f;
  f.Move(0, 0, 100, 60);
  f.setFrameStyle(3);
  f.Draw(dc);
  // A column through the middle of the top and bottom edges, outside in.
  const std::uint32_t top[] = {kBlack, kBright, kBand, kDark, kBlack};
  const std::uint32_t bottom[] = {kBlack, kDark, kBand, kBright, kBlack};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(img.Pixel(50, i), top[i]) << "row " << i;
    EXPECT_EQ(img.Pixel(50, 59 - i), bottom[i]) << "row " << 59 - i;
    EXPECT_EQ(img.Pixel(i, 30), top[i]) << "column " << i;  // left edge like the top
    EXPECT_EQ(img.Pixel(99 - i, 30), bottom[i]) << "column " << 99 - i;
  }
  for (int y = 5; y < 55; ++y)
    for (int x = 5; x < 95; ++x) ASSERT_EQ(img.Pixel(x, y), kParent) << x << "," << y;
}

TEST(ctlFrame, BagKeepsTheStyleOnlyWhenNotZero) {
  ctlFrame f;
  f.InitProperties();
  EXPECT_EQ(f.FrameStyle(), 0);
  platform::PropertyBag bag;
  f.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 0u);
  f.setFrameStyle(3);
  f.WriteProperties(bag);
  ctlFrame g;
  g.ReadProperties(bag);
  EXPECT_EQ(g.FrameStyle(), 3);
  EXPECT_TRUE(g.shpBorderOuter().Visible());
}

// Too small for its band: the shapes get no size rather than a negative one.
TEST(ctlFrame, ATinyFrameDrawsNothingOutsideItself) {
  constexpr std::uint32_t kParent = 0x123456;
  for (const std::int32_t style : {0, 1, 3}) {
    for (const float size : {0.0f, 1.0f, 3.0f, 5.0f, 7.0f}) {
      SCOPED_TRACE(testing::Message() << "style " << style << " size " << size);
      platform::Image img(40, 40, kParent);
      platform::DeviceContext dc(img);
      platform::WindowlessContainer scene;
      ctlFrame f;
      f.setFrameStyle(style);
      f.Move(10, 10, size, size);
      scene.Add(f);
      scene.Paint(dc);
      for (const platform::Shape* s : {&f.shpBorderOuter(), &f.shpBorder(), &f.shpBorderInner()}) {
        EXPECT_GE(s->Width(), 0.0f);
        EXPECT_GE(s->Height(), 0.0f);
      }
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          if (x < 10 || y < 10 || x >= 10 + size || y >= 10 + size) {
            ASSERT_EQ(img.Pixel(x, y), kParent) << x << "," << y;
          }
        }
      }
    }
  }
}
