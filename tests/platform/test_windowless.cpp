#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/PropertyBag.h"
#include "platform/Windowless.h"

using namespace platform;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

// A control that takes the mouse on its whole extent and records what it receives.
class Probe : public WindowlessControl {
 public:
  explicit Probe(std::uint32_t colour = kRed) : colour_(colour) {}
  bool HitTest(float x, float y) const override {
    return x >= 0 && y >= 0 && x < Width() && y < Height();
  }
  void MouseDown(std::int16_t b, std::int16_t, float x, float y) override { Log("down", b, x, y); }
  void MouseMove(std::int16_t b, std::int16_t, float x, float y) override { Log("move", b, x, y); }
  void MouseUp(std::int16_t b, std::int16_t, float x, float y) override { Log("up", b, x, y); }
  std::vector<std::string> log;

 protected:
  void Paint(DeviceContext& dc) override {
    dc.FillRect(RECT{0, 0, 100, 100}, colour_);  // clipped to the control
  }

 private:
  void Log(const char* what, std::int16_t b, float x, float y) {
    log.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(int(x)) +
                  "," + std::to_string(int(y)));
  }
  std::uint32_t colour_;
};

}  // namespace

TEST(Windowless, PressKeepsTheMouseWithTheControlUntilRelease) {
  WindowlessContainer scene;
  Probe a;
  a.Move(10, 10, 10, 10);
  scene.Add(a);
  EXPECT_EQ(scene.MouseMove(0, 0, 50, 50), nullptr);  // over the host's own surface
  EXPECT_EQ(scene.MouseDown(vbLeftButton, 0, 12, 13), &a);
  EXPECT_EQ(scene.CaptureHolder(), &a);
  EXPECT_EQ(scene.MouseMove(vbLeftButton, 0, 50, 60), &a);
  EXPECT_EQ(scene.MouseDown(vbRightButton, 0, 70, 70), &a);  // a second button while held
  EXPECT_EQ(scene.MouseUp(vbRightButton, 0, 70, 70), &a);
  EXPECT_EQ(scene.CaptureHolder(), &a);
  EXPECT_EQ(scene.MouseUp(vbLeftButton, 0, 55, 5), &a);
  EXPECT_EQ(scene.CaptureHolder(), nullptr);
  EXPECT_EQ(scene.MouseMove(0, 0, 55, 5), nullptr);
  // Local coordinates, also outside the control.
  EXPECT_EQ(a.log, (std::vector<std::string>{"down 1 2,3", "move 1 40,50", "down 2 60,60",
                                             "up 2 60,60", "up 1 45,-5"}));
}

TEST(Windowless, PressOnTheBackgroundCapturesNothing) {
  WindowlessContainer scene;
  Probe a;
  a.Move(10, 10, 10, 10);
  scene.Add(a);
  EXPECT_EQ(scene.MouseDown(vbLeftButton, 0, 0, 0), nullptr);
  EXPECT_EQ(scene.MouseMove(vbLeftButton, 0, 12, 12), nullptr);  // the host keeps the mouse
  EXPECT_EQ(scene.MouseUp(vbLeftButton, 0, 12, 12), nullptr);
  EXPECT_TRUE(a.log.empty());
}

TEST(Windowless, BringToFrontChangesDrawingOrderButNotCollectionOrder) {
  WindowlessContainer scene;
  Probe a(kRed), b(kBlue);
  a.Move(0, 0, 10, 10);
  b.Move(5, 5, 10, 10);
  scene.Add(a);
  scene.Add(b);
  Image img(20, 20, kWhite);
  DeviceContext dc(img);
  scene.Paint(dc);
  EXPECT_EQ(img.Pixel(7, 7), kBlue);
  EXPECT_EQ(scene.ControlAt(7, 7), &b);

  a.ZOrder(vbBringToFront);
  scene.Paint(dc);
  EXPECT_EQ(img.Pixel(7, 7), kRed);
  EXPECT_EQ(img.Pixel(12, 12), kBlue);
  EXPECT_EQ(scene.ControlAt(7, 7), &a);
  EXPECT_EQ(scene.Controls(), (std::vector<WindowlessControl*>{&a, &b}));
  EXPECT_EQ(scene.DrawingOrder(), (std::vector<WindowlessControl*>{&b, &a}));
  a.ZOrder(vbSendToBack);
  EXPECT_EQ(scene.DrawingOrder(), (std::vector<WindowlessControl*>{&a, &b}));
}

TEST(Windowless, InvisibleOrDisabledControlIsNeverHitAndIsNotDrawn) {
  WindowlessContainer scene;
  Probe below(kRed), top(kBlue);
  below.Move(0, 0, 10, 10);
  top.Move(0, 0, 10, 10);
  scene.Add(below);
  scene.Add(top);
  top.setVisible(false);
  EXPECT_EQ(scene.ControlAt(5, 5), &below);
  EXPECT_EQ(scene.MouseDown(vbLeftButton, 0, 5, 5), &below);
  scene.MouseUp(vbLeftButton, 0, 5, 5);
  Image img(10, 10, kWhite);
  DeviceContext dc(img);
  scene.Paint(dc);
  EXPECT_EQ(img.Pixel(5, 5), kRed);
  top.setVisible(true);
  top.setEnabled(false);
  EXPECT_EQ(scene.ControlAt(5, 5), &below);
  below.setVisible(false);
  EXPECT_EQ(scene.ControlAt(5, 5), nullptr);
}

TEST(Windowless, HidingOrDestroyingTheCapturedControlReleasesTheCapture) {
  WindowlessContainer scene;
  Probe a;
  a.Move(0, 0, 10, 10);
  scene.Add(a);
  scene.MouseDown(vbLeftButton, 0, 1, 1);
  a.setVisible(false);
  EXPECT_EQ(scene.CaptureHolder(), nullptr);
  {
    Probe b;
    b.Move(0, 0, 10, 10);
    scene.Add(b);
    scene.MouseDown(vbLeftButton, 0, 1, 1);
    EXPECT_EQ(scene.CaptureHolder(), &b);
  }
  EXPECT_EQ(scene.CaptureHolder(), nullptr);
  EXPECT_EQ(scene.Controls().size(), 1u);
}

TEST(Windowless, ShapesAndLinesLetClicksThrough) {
  WindowlessContainer scene;
  Shape s;
  Line l;
  s.Move(0, 0, 10, 10);
  scene.Add(s);
  scene.Add(l);
  EXPECT_EQ(scene.ControlAt(5, 5), nullptr);
}

TEST(Windowless, ShapeBorderLiesInsideItsBounds) {
  struct Case {
    std::int16_t kind;
    std::int16_t width;
  };
  for (const Case c : {Case{vbShapeRectangle, 1}, Case{vbShapeRectangle, 3}, Case{vbShapeCircle, 1},
                       Case{vbShapeCircle, 3}, Case{vbShapeRoundedRectangle, 3}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.width);
    WindowlessContainer scene;
    Shape s;
    s.setShape(c.kind);
    s.setBorderWidth(c.width);
    s.setBorderColor(kBlack);
    s.setBackStyle(vbOpaque);
    s.setBackColor(kRed);
    s.Move(5, 5, 21, 21);
    scene.Add(s);
    Image img(31, 31, kWhite);
    DeviceContext dc(img);
    scene.Paint(dc);
    for (std::int32_t y = 0; y < 31; ++y)
      for (std::int32_t x = 0; x < 31; ++x)
        if (x < 5 || y < 5 || x >= 26 || y >= 26) {
          ASSERT_EQ(img.Pixel(x, y), kWhite) << x << "," << y;
        }
    // The edge midpoints carry the border, exactly `width` pixels deep.
    EXPECT_EQ(img.Pixel(15, 5), kBlack);
    EXPECT_EQ(img.Pixel(25, 15), kBlack);
    EXPECT_EQ(img.Pixel(15, 5 + c.width - 1), kBlack);
    EXPECT_EQ(img.Pixel(15, 5 + c.width), kRed);
    EXPECT_EQ(img.Pixel(15, 15), kRed);
    if (c.kind == vbShapeCircle) {
      EXPECT_EQ(img.Pixel(5, 5), kWhite);  // outside the circle
    }
    if (c.kind == vbShapeRectangle) {
      EXPECT_EQ(img.Pixel(25, 25), kBlack);
    }
  }
}

TEST(Windowless, DottedShapeBorderAndTransparentShape) {
  WindowlessContainer scene;
  Shape s;
  s.setBorderStyle(vbBSDot);
  s.setBorderWidth(3);  // patterned borders stay one pixel wide
  s.setBorderColor(kBlack);
  s.Move(0, 0, 20, 10);
  scene.Add(s);
  Image img(20, 10, kWhite);
  DeviceContext dc(img);
  scene.Paint(dc);
  EXPECT_EQ(img.Pixel(0, 0), kBlack);
  EXPECT_EQ(img.Pixel(3, 0), kWhite);
  EXPECT_EQ(img.Pixel(6, 0), kBlack);
  EXPECT_EQ(img.Pixel(6, 1), kWhite);
  EXPECT_EQ(img.Pixel(10, 5), kWhite);  // transparent inside
}

TEST(Windowless, ShapeDrawModeCombinesItsPenWithWhatLiesBeneath) {
  // Pen AND NOT destination: black over white, the pen itself over black, and an unknown
  // code keeps the mode.
  WindowlessContainer scene;
  Shape s;
  s.setBorderColor(0x30A0F0);
  s.setDrawMode(R2_MASKPENNOT);
  s.setDrawMode(99);
  EXPECT_EQ(s.DrawMode(), R2_MASKPENNOT);
  s.Move(0, 0, 10, 10);
  scene.Add(s);
  Image img(10, 10, kWhite);
  for (std::int32_t y = 0; y < 10; ++y) img.SetPixel(5, y, kBlack);
  DeviceContext dc(img);
  scene.Paint(dc);
  EXPECT_EQ(img.Pixel(0, 0), kBlack);
  EXPECT_EQ(img.Pixel(5, 0), 0x30A0F0u);
  EXPECT_EQ(img.Pixel(3, 3), kWhite);  // the inside is left alone
}

TEST(Windowless, LineControlLeavesOutItsLastPixel) {
  WindowlessContainer scene;
  Line l;
  l.setBorderColor(kBlack);
  l.setX1(2);
  l.setY1(3);
  l.setX2(3);
  l.setY2(3);
  scene.Add(l);
  Image img(6, 6, kWhite);
  DeviceContext dc(img);
  scene.Paint(dc);
  EXPECT_EQ(img.Pixel(2, 3), kBlack);
  EXPECT_EQ(img.Pixel(3, 3), kWhite);
}

TEST(Windowless, UserControlPaintsItselfThenItsChildrenAndPassesRepaints) {
  class Host : public WindowlessUserControl {
   public:
    Host() {
      child.setBackStyle(vbOpaque);
      child.setBackColor(kBlue);
      child.setBorderStyle(vbBSNone);
      child.Move(2, 2, 3, 3);
      Children().Add(child);
    }
    Shape child;

   protected:
    void Paint(DeviceContext& dc) override { dc.FillRect(RECT{0, 0, 10, 10}, kRed); }
  };
  WindowlessContainer scene;
  Host h;
  h.Move(10, 10, 10, 10);
  scene.Add(h);
  int repaints = 0;
  auto sub = scene.Invalidated.Subscribe([&] { ++repaints; });
  h.child.setBackColor(kBlack);
  EXPECT_GT(repaints, 0);
  Image img(30, 30, kWhite);
  DeviceContext dc(img);
  scene.Paint(dc);
  EXPECT_EQ(img.Pixel(10, 10), kRed);
  EXPECT_EQ(img.Pixel(12, 12), kBlack);
  EXPECT_EQ(img.Pixel(15, 15), kRed);
  EXPECT_EQ(img.Pixel(20, 20), kWhite);
  EXPECT_EQ(dc.State().origin, (POINTAPI{0, 0}));
}

TEST(PropertyBag, KeepsOnlyValuesThatDifferFromTheirDefault) {
  PropertyBag bag;
  bag.WriteLong(QStringLiteral("Alignment"), 0, 0);
  bag.WriteString(QStringLiteral("Caption"), QStringLiteral("Hi"), QStringLiteral("Label"));
  bag.WriteDouble(QStringLiteral("Size"), 8.25, 9);
  EXPECT_FALSE(bag.Contains(QStringLiteral("Alignment")));
  EXPECT_EQ(bag.ReadString(QStringLiteral("caption"), QString()), QStringLiteral("Hi"));
  EXPECT_EQ(bag.ReadLong(QStringLiteral("Alignment"), 2), 2);
  EXPECT_EQ(bag.ReadLong(QStringLiteral("Size"), 0), 8);
  EXPECT_EQ(bag.ReadString(QStringLiteral("Size"), QString()), QStringLiteral("8.25"));
  bag.WriteString(QStringLiteral("CAPTION"), QStringLiteral("Label"), QStringLiteral("Label"));
  EXPECT_FALSE(bag.Contains(QStringLiteral("Caption")));
  bag.WriteBool(QStringLiteral("On"), true, false);
  EXPECT_EQ(bag.ReadLong(QStringLiteral("On"), 0), -1);
  bag.WriteString(QStringLiteral("Text"), QStringLiteral("abc"), QString());
  EXPECT_EQ(bag.ReadLong(QStringLiteral("Text"), 7), 7);  // not a number: the default
  EXPECT_EQ(bag.Keys(), (std::vector<QString>{QStringLiteral("Size"), QStringLiteral("On"),
                                               QStringLiteral("Text")}));
}

TEST(Input, OverridesAndTheCaptureRecord) {
  int a = 0, b = 0;
  SetCursorOverride(POINTAPI{5, 6});
  EXPECT_EQ(GetCursorPos(), (POINTAPI{5, 6}));
  SetCursorPos(7, 8);
  EXPECT_EQ(GetCursorPos(), (POINTAPI{7, 8}));
  SetCursorOverride(std::nullopt);
  SetWindowFromPointOverride([&](POINTAPI p) { return p.x < 10 ? WindowHandle(&a) : WindowHandle(); });
  EXPECT_EQ(WindowFromPoint(POINTAPI{3, 0}), WindowHandle(&a));
  EXPECT_FALSE(WindowFromPoint(POINTAPI{30, 0}));
  SetWindowFromPointOverride(nullptr);
  SetCapture(WindowHandle(&a));
  ReleaseCapture(WindowHandle(&b));  // not the holder: no change
  EXPECT_EQ(GetCapture(), WindowHandle(&a));
  ReleaseCapture();
  EXPECT_FALSE(GetCapture());
}
