#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/modAPI_hover.h"
#include "platform/Input.h"
#include "platform/Windowless.h"

using platform::POINTAPI;
using platform::RECT;
using platform::WindowHandle;

namespace {

// A button whose window lies on the screen at its own position.
class FakeButton : public modAPI::HoverButton {
 public:
  FakeButton(float l, float t, float w, float h) : l_(l), t_(t), w_(w), h_(h) {}
  bool Visible() const override { return visible; }
  bool Enabled() const override { return enabled; }
  WindowHandle hWnd() const override { return WindowHandle(this); }
  RECT ScreenRect() const override {
    return RECT{std::int32_t(l_), std::int32_t(t_), std::int32_t(l_ + w_), std::int32_t(t_ + h_)};
  }
  float Left() const override { return l_; }
  float Top() const override { return t_; }
  float Width() const override { return w_; }
  float Height() const override { return h_; }
  void Move(float l, float t, float w, float h) override {
    l_ = l;
    t_ = t;
    w_ = w;
    h_ = h;
  }
  void ZOrder(std::int32_t) override { ++raised; }
  void setUseCornerStyle(bool on) override { cornerStyle = on; }
  bool Contains(POINTAPI p) const {
    const RECT r = ScreenRect();
    return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom;
  }
  bool visible = true, enabled = true, cornerStyle = true;
  int raised = 0;

 private:
  float l_, t_, w_, h_;
};

class Hover : public testing::Test {
 protected:
  void SetUp() override {
    // The window under a point: the frontmost button containing it, else the form.
    platform::SetWindowFromPointOverride([this](POINTAPI p) {
      for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->Contains(p)) return (*it)->hWnd();
      return WindowHandle(&form);
    });
  }
  void TearDown() override {
    platform::SetWindowFromPointOverride(nullptr);
    platform::SetCursorOverride(std::nullopt);
    platform::ReleaseCapture();
  }
  FakeButton* Add(float l, float t, float w = 20, float h = 20) {
    buttons.push_back(std::make_unique<FakeButton>(l, t, w, h));
    stack.push_back(buttons.back().get());
    return buttons.back().get();
  }
  void Tick(POINTAPI cursor, bool reset = false) {
    platform::SetCursorOverride(cursor);
    std::vector<modAPI::HoverButton*> all;
    for (auto& b : buttons) all.push_back(b.get());
    modAPI::EnlargeButtonUnderCursor(all, reset);
  }
  int form = 0;
  std::vector<std::unique_ptr<FakeButton>> buttons;
  std::vector<FakeButton*> stack;  // back to front
};

}  // namespace

TEST_F(Hover, NearPointerEnlargesAndFarLeavesAlone) {
  FakeButton* b = Add(100, 100);  // inset centre: (CLng(109.5), CLng(109.5)) = (110, 110)
  Tick(POINTAPI{130, 110});        // 20 pixels away over the form's background
  EXPECT_EQ(b->Width(), 28);
  EXPECT_EQ(b->Left(), 96);
  EXPECT_FALSE(b->cornerStyle);
  EXPECT_EQ(b->raised, 1);
  Tick(POINTAPI{136, 110});  // 26 pixels: shrinks back
  EXPECT_EQ(b->Width(), 20);
  EXPECT_EQ(b->Left(), 100);
  EXPECT_TRUE(b->cornerStyle);
  Tick(POINTAPI{136, 110});  // at rest nothing changes
  EXPECT_EQ(b->Width(), 20);
}

TEST_F(Hover, TieGoesToTheFirstInCollectionOrder) {
  FakeButton* a = Add(100, 100);
  FakeButton* b = Add(140, 100);  // centres 110 and 150: the pointer at 130 is 20 from both
  Tick(POINTAPI{130, 110});
  EXPECT_EQ(a->Width(), 28);
  EXPECT_EQ(b->Width(), 20);
}

TEST_F(Hover, ButtonCoveredOnAllFourEdgeMidpointsIsPassedOver) {
  FakeButton* a = Add(100, 100);
  FakeButton* cover = Add(90, 90, 40, 40);  // a wide button in front hides it
  Tick(POINTAPI{110, 110});
  EXPECT_EQ(a->Width(), 20);
  EXPECT_EQ(cover->Width(), 40);  // 30 or wider never changes
}

TEST_F(Hover, CaptureDecides) {
  FakeButton* a = Add(100, 100);
  FakeButton* b = Add(300, 100);
  platform::SetCapture(a->hWnd());
  Tick(POINTAPI{500, 500});  // far away, but it holds the mouse
  EXPECT_EQ(a->Width(), 28);
  Tick(POINTAPI{500, 500});
  EXPECT_EQ(a->Width(), 28);  // an enlarged candidate stays as it is
  platform::SetCapture(WindowHandle(&form));  // another window holds the capture
  Tick(POINTAPI{310, 110});
  EXPECT_EQ(a->Width(), 20);
  EXPECT_EQ(b->Width(), 20);
}

TEST_F(Hover, ResetHiddenAndDisabledButtons) {
  FakeButton* a = Add(100, 100);
  Tick(POINTAPI{110, 110});
  EXPECT_EQ(a->Width(), 28);
  Tick(POINTAPI{110, 110}, true);
  EXPECT_EQ(a->Width(), 20);
  a->enabled = false;
  Tick(POINTAPI{110, 110});
  EXPECT_EQ(a->Width(), 20);
  a->enabled = true;
  Tick(POINTAPI{110, 110});
  a->visible = false;  // the shrinking pass does not look at visibility
  Tick(POINTAPI{110, 110});
  EXPECT_EQ(a->Width(), 20);
}

namespace {
struct Sized : modAPI::FontSizable {
  bool SetFontSizeProperty(std::int32_t size) override {
    property = size;
    return true;
  }
  bool SetFontObjectSize(std::int32_t) override { return false; }
  std::int32_t property = 0;
};
struct NoFont {
  virtual ~NoFont() = default;
};
}  // namespace

// The window (100, 100)-(300, 200); reach is 30 pixels beyond it, and a 44 ms tick lets the
// fastest pointer cover 264 pixels.
TEST(PointerReach, FarPointersMayGoUnaskedForAFewTicks) {
  const RECT window{100, 100, 300, 200};
  EXPECT_TRUE(modAPI::PointerInReach(window, POINTAPI{70, 150}));
  EXPECT_FALSE(modAPI::PointerInReach(window, POINTAPI{69, 150}));
  EXPECT_TRUE(modAPI::PointerInReach(window, POINTAPI{329, 229}));
  EXPECT_FALSE(modAPI::PointerInReach(window, POINTAPI{330, 150}));
  const struct {
    POINTAPI p;
    std::int32_t ticks;
  } cases[] = {
      {{200, 150}, 0},               // over the window
      {{70 - 263, 150}, 0},          // the next tick may find it in reach
      {{70 - 264, 150}, 1},          // left of the window
      {{200, 229 + 2 * 264}, 2},     // below it
      {{329 + 264, 229 + 800}, 3},   // diagonally, the farther axis counts
      {{-5000, -5000}, 3},           // asked at least every fourth tick
  };
  for (const auto& c : cases)
    EXPECT_EQ(modAPI::TicksBeforeReach(window, c.p, 44), c.ticks) << c.p.x << "," << c.p.y;
}

TEST(SetControlsFontSize, ControlsWithoutAFontArePassedOver) {
  Sized s;
  platform::Label label;
  platform::Shape shape;
  NoFont timer;
  modAPI::SetControlsFontSize(std::vector<modAPI::FontSizable*>{&s}, 11);
  EXPECT_EQ(s.property, 11);
  modAPI::SetControlsFontSize(std::vector<platform::WindowlessControl*>{&shape, &label}, 12);
  EXPECT_EQ(label.FontSize(), 12.0f);
  modAPI::SetControlsFontSize(std::vector<NoFont*>{&timer}, 12);
}
