#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/OrvaneButtonXP.h"
#include "platform/Colors.h"
#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/Picture.h"
#include "platform/PropertyBag.h"
#include "platform/UserControl.h"

using platform::Image;
using platform::Picture;
using platform::PictureRef;
using platform::PropertyBag;

namespace {

constexpr std::int32_t kW = 40, kH = 20;

// The program's usual button: style 2, grey face, its own border colours.
std::unique_ptr<OrvaneButtonXP> MakeButton(const QString& caption = QString()) {
  auto b = std::make_unique<OrvaneButtonXP>();
  b->InitProperties();
  b->setCaption(caption);
  b->setBackColor(0x707070);
  b->setForeColor(0);
  b->setXPDefaultColors(false);
  b->setXPColor_Hover(0xE6FF);
  b->setXPColor_Pressed(0x849B);
  b->Move(0, 0, kW, kH);
  return b;
}

std::uint32_t Px(const OrvaneButtonXP& b, int x, int y) { return b.Surface().Pixel(x, y); }
constexpr std::uint32_t Grey(std::uint32_t v) { return v | (v << 8) | (v << 16); }

// Every event as text, in the order raised.
struct EventLog {
  std::vector<std::string> lines;
  std::vector<platform::Event<>::Subscription> plain;
  std::vector<platform::Event<std::int16_t&, std::int16_t&, float&, float&>::Subscription> mouse;
  std::vector<platform::Event<std::int16_t&, std::int16_t&>::Subscription> keys;
  std::vector<platform::Event<std::int16_t&>::Subscription> one;

  explicit EventLog(OrvaneButtonXP& b) {
    plain.push_back(b.Click.Subscribe([this] { lines.push_back("Click"); }));
    plain.push_back(b.DblClick.Subscribe([this] { lines.push_back("DblClick"); }));
    auto m = [this](const char* name) {
      return [this, name](std::int16_t& bt, std::int16_t& s, float& x, float& y) {
        lines.push_back(std::string(name) + " " + std::to_string(bt) + " " + std::to_string(s) +
                        " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
      };
    };
    mouse.push_back(b.MouseDown.Subscribe(m("MouseDown")));
    mouse.push_back(b.MouseUp.Subscribe(m("MouseUp")));
    auto k = [this](const char* name) {
      return [this, name](std::int16_t& code, std::int16_t&) {
        lines.push_back(std::string(name) + " " + std::to_string(code));
      };
    };
    keys.push_back(b.KeyDown.Subscribe(k("KeyDown")));
    keys.push_back(b.KeyUp.Subscribe(k("KeyUp")));
    one.push_back(b.MouseIn.Subscribe([this](std::int16_t& s) { lines.push_back("MouseIn " + std::to_string(s)); }));
    one.push_back(b.MouseOut.Subscribe([this](std::int16_t& s) { lines.push_back("MouseOut " + std::to_string(s)); }));
  }
  std::string Text() const {
    std::string t;
    for (const auto& l : lines) t += (t.empty() ? "" : ", ") + l;
    return t;
  }
};

// The hover poll asks which window lies under the cursor; tests answer for it.
class PointerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetCursorOverride(platform::POINTAPI{0, 0});
    platform::SetWindowFromPointOverride([this](platform::POINTAPI) { return under; });
  }
  void TearDown() override {
    platform::SetWindowFromPointOverride({});
    platform::SetCursorOverride(std::nullopt);
    platform::ReleaseCapture();
  }
  platform::WindowHandle under;
};

// --- property bag and setters ---

TEST(OrvaneButtonXPProperties, NewButtonDiffersFromTheBagDefaults) {
  auto b = MakeButton("Save");
  PropertyBag bag;
  b->WriteProperties(bag);
  EXPECT_EQ(bag.ReadLong("ButtonStyle", -1), 2);
  EXPECT_EQ(bag.ReadLong("XPColor_Pressed", -1), 0x849B);
  EXPECT_FALSE(bag.Contains("PicturePosition"));  // 1, the bag default
  // A fresh button keeps its new-button colours in the bag as well.
  OrvaneButtonXP fresh;
  fresh.InitProperties();
  PropertyBag freshBag;
  fresh.WriteProperties(freshBag);
  EXPECT_EQ(freshBag.ReadLong("XPColor_Pressed", -1), 0x808080);
  EXPECT_EQ(freshBag.ReadLong("XPColor_Hover", -1), 0xC0C0C0);
  EXPECT_EQ(freshBag.ReadLong("ButtonStyle", -1), 2);
  // OriginalPicSize 0 of a new button differs from the bag default 32.
  EXPECT_EQ(freshBag.ReadLong("OriginalPicSizeW", -1), 0);

  OrvaneButtonXP loaded;
  loaded.ReadProperties(PropertyBag());
  EXPECT_EQ(loaded.ButtonStyle(), 1);
  EXPECT_EQ(loaded.XPColor_Pressed(), static_cast<std::int32_t>(0x80000014u));
  EXPECT_EQ(loaded.XPColor_Hover(), static_cast<std::int32_t>(0x80000016u));
  EXPECT_EQ(loaded.OriginalPicSizeW(), 32);
  EXPECT_EQ(loaded.SmoothPicture(), 1);
  EXPECT_TRUE(loaded.UseCornerStyle());
  EXPECT_EQ(loaded.Width(), 10.0f);  // grown to the minimum size while loading

  OrvaneButtonXP again;
  again.ReadProperties(bag);
  PropertyBag bag2;
  again.WriteProperties(bag2);
  EXPECT_EQ(bag2.Keys(), bag.Keys());
  EXPECT_EQ(again.Caption(), "Save");
  EXPECT_EQ(again.XPColor_Hover(), 0xE6FF);
}

TEST(OrvaneButtonXPProperties, SettersThatIgnoreAnUnchangedValue) {
  auto b = MakeButton("A");
  b->setValue(true);
  std::vector<QString> marks;
  auto sub = b->PropertyChanged.Subscribe([&](const QString& n) { marks.push_back(n); });
  b->Surface().SetPixel(10, 10, 0x123456);  // a redraw would paint over it
  b->setCaption("A");
  b->setBackColor(0x707070);
  b->setForeColor(0);
  b->setValue(true);
  b->setAlwaysUp(false);
  b->setEnabled(true);
  b->setUseCornerStyle(true);
  b->setCornerStyle(0);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(Px(*b, 10, 10), 0x123456u);
  b->setShowFocusRect(true);  // always stores and redraws
  EXPECT_EQ(marks, (std::vector<QString>{"ShowFocusRect"}));
  EXPECT_NE(Px(*b, 10, 10), 0x123456u);
}

TEST(OrvaneButtonXPProperties, GreyAndSmoothExcludeEachOther) {
  auto b = MakeButton();
  EXPECT_EQ(b->SmoothPicture(), 1);
  b->setGreyPicture(1);
  EXPECT_EQ(b->SmoothPicture(), 0);
  b->setSmoothPicture(1);
  EXPECT_EQ(b->GreyPicture(), 0);
  b->setSmoothPicture(0);
  b->setGreyPicture(0);
  b->setSmoothPicture(0);
  EXPECT_EQ(b->GreyPicture(), 0);
  b->setGreyPicture(1);
  b->setGreyPicture(0);  // 0 leaves the other alone
  EXPECT_EQ(b->SmoothPicture(), 0);
}

TEST(OrvaneButtonXPProperties, PictureSizesAndMaskColour) {
  auto b = MakeButton();
  b->setPictureSize(2);
  EXPECT_EQ(b->PictureWidth(), 32);  // no picture
  b->setPicture(Picture::Bitmap(Image(20, 12)));
  EXPECT_EQ(b->PictureWidth(), 20);
  EXPECT_EQ(b->PictureHeight(), 12);
  b->setPictureSize(0);
  b->setPicture(Picture::Bitmap(Image(48, 48)));
  EXPECT_EQ(b->PictureWidth(), 16);
  b->setPictureSize(3);
  EXPECT_EQ(b->PictureWidth(), 16);
  b->setPicture(nullptr);
  EXPECT_EQ(b->OriginalPicSizeW(), 32);
  b->setMaskColor(static_cast<std::int32_t>(0x8000000Fu));
  EXPECT_EQ(b->MaskColor(), static_cast<std::int32_t>(platform::GetSysColor(15)));
}

TEST(OrvaneButtonXPProperties, AccessKeysOfCaptions) {
  const std::vector<std::pair<QString, QString>> cases{
      {"&Save", "s"}, {"Save && Load", ""}, {"A && &B", "b"}, {"&&&X", "x"},
      {"A && B && &C", ""}, {"Save&", ""}, {"&", ""}, {"S", ""}};
  for (const auto& [caption, key] : cases) {
    auto b = MakeButton(caption);
    EXPECT_EQ(b->AccessKey(), key) << caption.toStdString();
  }
}

// --- events ---

struct Step {
  const char* name;
  std::function<void(OrvaneButtonXP&, PointerFixture&)> run;
  const char* expected;
};

class OrvaneButtonXPEvents : public PointerFixture {
 public:
  platform::WindowHandle& Under() { return under; }
};

TEST_F(OrvaneButtonXPEvents, SequenceTable) {
  auto leave = [](OrvaneButtonXP& b, PointerFixture& f) {
    static_cast<OrvaneButtonXPEvents&>(f).Under() = platform::WindowHandle();
    b.OverTimer_Timer();
  };
  const std::vector<Step> steps{
      {"press and release inside",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchMouseDown(1, 0, 5, 5);
         b.DispatchMouseUp(1, 0, 5, 5);
       },
       "MouseDown 1 0 5 5, Click, MouseUp 1 0 5 5"},
      {"release outside",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchMouseDown(1, 0, 5, 5);
         b.DispatchMouseUp(1, 0, float(kW), 5);
       },
       "MouseDown 1 0 5 5, MouseUp 1 0 40 5"},
      {"right button",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchMouseDown(2, 0, 5, 5);
         EXPECT_FALSE(b.IsPressed());
         b.DispatchMouseUp(2, 0, 5, 5);
       },
       "MouseDown 2 0 5 5, MouseUp 2 0 5 5"},
      {"release with no press seen",
       [](OrvaneButtonXP& b, PointerFixture&) { b.DispatchMouseUp(1, 0, 5, 5); }, ""},
      {"double click",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchMouseDown(1, 0, 5, 5);
         b.DispatchMouseUp(1, 0, 5, 5);
         b.DispatchDblClick(1, 0, 5, 5);
         b.DispatchMouseUp(1, 0, 5, 5);
       },
       "MouseDown 1 0 5 5, Click, MouseUp 1 0 5 5, MouseDown 1 0 5 5, DblClick, Click, "
       "MouseUp 1 0 5 5"},
      {"drag off and back, release outside",
       [leave](OrvaneButtonXP& b, PointerFixture& f) {
         static_cast<OrvaneButtonXPEvents&>(f).Under() = b.hWnd();
         b.DispatchMouseMove(0, 0, 5, 5);
         b.DispatchMouseDown(1, 1, 5, 5);
         leave(b, f);
         EXPECT_TRUE(b.IsPressed());  // pending, though drawn released
         b.DispatchMouseMove(1, 0, 6, 6);
         EXPECT_TRUE(b.IsHover());
         b.DispatchMouseUp(1, 0, -1, 6);
       },
       "MouseIn 0, MouseDown 1 1 5 5, MouseOut 1, MouseIn 0, MouseUp 1 0 -1 6"},
      {"Space alone, held",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchKeyDown(32, 0);
         EXPECT_TRUE(b.IsPressed());
         b.DispatchKeyUp(32, 0, true);
         b.DispatchKeyDown(32, 0, true);
         b.DispatchKeyUp(32, 0);
         EXPECT_FALSE(b.IsPressed());
       },
       "KeyDown 32, KeyDown 32, Click, KeyUp 32"},
      {"Space while another key is held",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchKeyDown(65, 0);
         b.DispatchKeyDown(32, 0);
         EXPECT_FALSE(b.IsPressed());
         b.DispatchKeyUp(32, 0);
       },
       "KeyDown 65, KeyDown 32, Click, KeyUp 32"},
      {"focus exit during a press",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchFocusIn();
         b.DispatchMouseDown(1, 2, 5, 5);
         b.DispatchFocusOut();
         EXPECT_FALSE(b.IsPressed());
       },
       "MouseDown 1 2 5 5, Click, MouseUp 1 0 0 0"},
      {"focus exit while Space is held",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchFocusIn();
         b.DispatchKeyDown(32, 0);
         b.DispatchFocusOut();
         EXPECT_FALSE(b.IsPressed());
         EXPECT_FALSE(b.KeyLatched());
         b.DispatchFocusIn();
         b.DispatchKeyDown(32, 0);  // the latch was cleared: Space presses the face again
         EXPECT_TRUE(b.IsPressed());
       },
       "KeyDown 32, KeyDown 32"},
      {"access key, enabled", [](OrvaneButtonXP& b, PointerFixture&) { b.DispatchAccessKey('s'); },
       "Click"},
      {"access key, disabled",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.setEnabled(false);
         b.DispatchAccessKey('s');
         b.DispatchMouseDown(1, 0, 5, 5);
       },
       ""},
      {"disabled during a press",
       [](OrvaneButtonXP& b, PointerFixture&) {
         b.DispatchMouseDown(1, 0, 5, 5);
         b.setEnabled(false);
         EXPECT_FALSE(b.IsPressed());
         EXPECT_FALSE(b.IsMouseDown());
       },
       "MouseDown 1 0 5 5"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    auto b = MakeButton("&Save");
    EventLog log(*b);
    step.run(*b, *this);
    EXPECT_EQ(log.Text(), step.expected);
    platform::ReleaseCapture();
  }
}

TEST_F(OrvaneButtonXPEvents, HoverPictureSwapsOnlyWhenItHasAnImage) {
  const PictureRef normal = Picture::Bitmap(Image(4, 4, 0xFF));
  const PictureRef hot = Picture::Bitmap(Image(4, 4, 0xFF00));
  for (const PictureRef& hover : {Picture::Empty(), hot}) {
    auto b = MakeButton();
    b->setPicture(normal);
    b->setPictureHover(hover);
    under = b->hWnd();
    b->DispatchMouseMove(0, 0, 3, 3);
    EXPECT_EQ(b->Picture(), hover == hot ? hot : normal);
    EXPECT_TRUE(b->OverTimer().Enabled());
    b->OverTimer_Timer();  // still over the button
    EXPECT_TRUE(b->IsHover());
    under = platform::WindowHandle();
    b->OverTimer_Timer();
    EXPECT_EQ(b->Picture(), normal);
    EXPECT_FALSE(b->OverTimer().Enabled());
  }
}

// --- region ---

TEST(OrvaneButtonXPRegion, CornersByCornerStyle) {
  struct Case {
    std::int32_t style, corner;
    bool use;
    bool tl, tr, bl, br;  // the outermost corner pixel is inside
  };
  const std::vector<Case> cases{
      {2, 0, true, false, false, false, false}, {2, 1, true, true, false, true, false},
      {2, 2, true, false, true, false, true},   {2, 3, true, true, true, true, true},
      {2, 3, false, false, false, false, false}, {1, 0, true, true, true, true, true},
      {4, 2, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    auto b = MakeButton();
    b->setButtonStyle(c.style);
    b->setUseCornerStyle(c.use);
    b->setCornerStyle(c.corner);
    SCOPED_TRACE(testing::Message() << c.style << " " << c.corner << " " << c.use);
    EXPECT_EQ(b->HitTest(0, 0), c.tl);
    EXPECT_EQ(b->HitTest(kW - 1, 0), c.tr);
    EXPECT_EQ(b->HitTest(0, kH - 1), c.bl);
    EXPECT_EQ(b->HitTest(kW - 1, kH - 1), c.br);
    // The corner's edge neighbours go with it; the pixel diagonally inside always stays.
    EXPECT_EQ(b->HitTest(1, 0), c.tl);
    EXPECT_EQ(b->HitTest(0, 1), c.tl);
    EXPECT_TRUE(b->HitTest(1, 1));
    EXPECT_TRUE(b->HitTest(2, 0));
    EXPECT_TRUE(b->HitTest(kW - 2, kH - 2));
  }
}

TEST(OrvaneButtonXPRegion, TinyButtonGrowsToTenPixels) {
  auto b = MakeButton();
  b->Move(0, 0, 5, 5);
  EXPECT_EQ(b->Width(), 10.0f);
  EXPECT_EQ(b->Height(), 10.0f);
  EXPECT_EQ(b->Surface().Width(), 10);
}

TEST(OrvaneButtonXPRegion, EveryWayOfSizingKeepsTheMinimum) {
  platform::Form form;
  form.Load();
  platform::FormControlHost host(form);
  auto b = MakeButton();
  b->AttachTo(host);
  struct Case {
    const char* what;
    std::function<void()> size;
    float width, height;
  } cases[] = {
      {"both below", [&] { b->Move(0.0f, 0.0f, 5.0f, 5.0f); }, 10, 10},
      {"back to normal", [&] { b->Move(0.0f, 0.0f, 40.0f, 30.0f); }, 40, 30},
      {"width alone", [&] { b->setWidth(3); }, 10, 30},
      {"height alone", [&] { b->setHeight(2); }, 10, 10},
      {"negative", [&] { b->Move(1.0f, 1.0f, -5.0f, -5.0f); }, 10, 10},
      {"one side only", [&] { b->Move(0.0f, 0.0f, 40.0f, 3.0f); }, 40, 10},
      {"moved only", [&] { b->platform::UserControl::Move(7, 8); }, 40, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.size();
    EXPECT_EQ(b->Width(), c.width);
    EXPECT_EQ(b->Height(), c.height);
    EXPECT_EQ(b->Surface().Width(), static_cast<int>(c.width));
    QWidget* w = form.Widget()->findChild<QWidget*>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(static_cast<int>(c.width), static_cast<int>(c.height)));
  }
  form.Unload();
}

// --- faces: expected values worked out by hand from the face rules (back 112 grey) ---

TEST(OrvaneButtonXPFace, Style2UpPressedDisabled) {
  auto b = MakeButton();
  // Up: base 170; row y is 170 + round(-1.5 y), halves to even.
  EXPECT_EQ(Px(*b, 10, 10), Grey(155));
  EXPECT_EQ(Px(*b, 10, 5), Grey(162));  // -7.5 -> -8
  EXPECT_EQ(Px(*b, 10, 3), Grey(166));  // -4.5 -> -4
  EXPECT_EQ(Px(*b, 0, 5), Grey(0x40));
  EXPECT_EQ(Px(*b, 1, 1), Grey(0x40));  // round corner
  EXPECT_EQ(Px(*b, 10, 1), Grey(196));  // raised border, line by line
  EXPECT_EQ(Px(*b, 10, 2), Grey(183));
  EXPECT_EQ(Px(*b, 1, 10), Grey(175));
  EXPECT_EQ(Px(*b, 1, 17), Grey(175));  // the left line is drawn over the lower one
  EXPECT_EQ(Px(*b, 2, 10), Grey(165));
  EXPECT_EQ(Px(*b, 10, 18), Grey(108));
  EXPECT_EQ(Px(*b, 10, 17), Grey(132));
  EXPECT_EQ(Px(*b, 38, 10), Grey(126));
  EXPECT_EQ(Px(*b, 38, 17), Grey(126));
  EXPECT_EQ(Px(*b, 37, 10), Grey(142));

  b->DispatchMouseDown(1, 0, 5, 5);  // pressed: base 138, row H - i is 138 - i
  EXPECT_EQ(Px(*b, 10, 10), Grey(128));
  EXPECT_EQ(Px(*b, 10, 1), Grey(92));
  EXPECT_EQ(Px(*b, 10, 18), Grey(166));
  EXPECT_EQ(Px(*b, 2, 10), Grey(116));
  b->DispatchMouseUp(1, 0, 5, 5);

  b->setEnabled(false);  // b = 160: face 136, frame 76, corners 88, no border
  EXPECT_EQ(Px(*b, 10, 10), Grey(136));
  EXPECT_EQ(Px(*b, 10, 1), Grey(136));
  EXPECT_EQ(Px(*b, 0, 5), Grey(76));
  EXPECT_EQ(Px(*b, 1, 1), Grey(88));
  b->setValue(true);
  b->setControlType(2);
  EXPECT_EQ(Px(*b, 10, 10), Grey(136));  // Value does not show while disabled
}

TEST(OrvaneButtonXPFace, Style2HoverAndFocusBordersDrawnLast) {
  platform::SetWindowFromPointOverride([](platform::POINTAPI) { return platform::WindowHandle(); });
  auto b = MakeButton();
  b->DispatchFocusIn();  // focus colour 0x849B (155, 132, 0) + 26
  EXPECT_EQ(Px(*b, 10, 1), 0x1A9EB5u);
  b->DispatchMouseMove(0, 0, 5, 5);  // hover colour (255, 230, 0) + 26, over the focus border
  EXPECT_EQ(Px(*b, 10, 1), 0x1AFFFFu);
  EXPECT_EQ(Px(*b, 10, 18), 0x00A8C1u);
  b->DispatchMouseDown(1, 0, 5, 5);  // pressed: sunken, no hover border; focused
  EXPECT_EQ(Px(*b, 10, 1), 0x00566Du);  // focus colour - 46
  b->DispatchMouseUp(1, 0, 5, 5);
  b->DispatchFocusOut();
  b->setControlType(2);
  b->setValue(true);  // checked while hovering: sunken with the hover border
  EXPECT_EQ(Px(*b, 10, 1), 0x00B8D1u);
  b->OverTimer_Timer();  // left: sunken with the base border 138 - 46
  EXPECT_EQ(Px(*b, 10, 1), Grey(92));
  b->setAlwaysUp(true);
  EXPECT_EQ(Px(*b, 10, 1), Grey(196));
  platform::SetWindowFromPointOverride({});
}

TEST(OrvaneButtonXPFace, SquareCornersLetTheBorderReachFurther) {
  auto b = MakeButton();
  EXPECT_EQ(Px(*b, 38, 1), Grey(0x40));
  b->setCornerStyle(3);
  EXPECT_EQ(Px(*b, 1, 1), Grey(196));
  EXPECT_EQ(Px(*b, 38, 1), Grey(196));
  EXPECT_EQ(Px(*b, 1, 18), Grey(108));
  b->setCornerStyle(2);  // right pair square, left pair round
  EXPECT_EQ(Px(*b, 1, 1), Grey(0x40));
  EXPECT_EQ(Px(*b, 38, 1), Grey(196));
}

TEST(OrvaneButtonXPFace, PlaneFace) {
  auto b = MakeButton();
  b->setPlaneFace(true);
  EXPECT_EQ(Px(*b, 10, 10), Grey(112));
  EXPECT_EQ(Px(*b, 10, 1), Grey(138));
}

TEST(OrvaneButtonXPFace, Styles1_3_4) {
  platform::SetWindowFromPointOverride([](platform::POINTAPI) { return platform::WindowHandle(); });
  auto b = MakeButton();
  b->setXPColor_Hover(0xC0C0C0);
  b->setButtonStyle(1);
  EXPECT_EQ(Px(*b, 0, 0), Grey(112));
  b->DispatchMouseMove(0, 0, 5, 5);
  EXPECT_EQ(Px(*b, 10, 10), 0xC0C0C0u);
  EXPECT_EQ(Px(*b, 0, 5), 0u);  // ForeColor frame
  b->DispatchMouseDown(1, 0, 5, 5);
  EXPECT_EQ(Px(*b, 10, 10), 0x849Bu);
  b->OverTimer_Timer();  // dragged off: plain face, no frame
  EXPECT_EQ(Px(*b, 10, 10), Grey(112));
  EXPECT_EQ(Px(*b, 0, 5), Grey(112));
  b->DispatchMouseUp(1, 0, -5, 5);

  b->setButtonStyle(3);  // s = 9, b = 0, m = 10, q = 4
  const std::uint32_t dark = platform::GetSysColor(21);
  EXPECT_EQ(Px(*b, 1, 5), dark);
  EXPECT_EQ(Px(*b, 10, 1), dark);
  EXPECT_EQ(Px(*b, 10, 18), dark);
  EXPECT_EQ(Px(*b, 1, 1), dark);
  EXPECT_EQ(Px(*b, 10, 10), Grey(90));
  EXPECT_EQ(Px(*b, 10, 17), Grey(153));
  EXPECT_EQ(Px(*b, 10, 9), Grey(94));  // 90 + round(4.5)
  EXPECT_EQ(Px(*b, 10, 4), Grey(117));
  EXPECT_EQ(Px(*b, 10, 3), Grey(144));  // top band from k = 117
  EXPECT_EQ(Px(*b, 10, 2), Grey(171));
  EXPECT_EQ(Px(*b, kW - 2, 10), dark);

  b->setButtonStyle(4);
  EXPECT_EQ(Px(*b, 0, 5), Grey(112));  // at rest: flat
  b->DispatchMouseMove(0, 0, 5, 5);   // hover: b = 139, frame 87
  EXPECT_EQ(Px(*b, 10, 10), Grey(139));
  EXPECT_EQ(Px(*b, 0, 5), Grey(87));
  EXPECT_EQ(Px(*b, 1, 1), Grey(87));
  EXPECT_EQ(Px(*b, 10, 1), Grey(169));
  b->DispatchMouseDown(1, 0, 5, 5);  // pressed: 99, frame 52
  EXPECT_EQ(Px(*b, 10, 10), Grey(99));
  EXPECT_EQ(Px(*b, 0, 5), Grey(52));
  b->DispatchMouseUp(1, 0, 5, 5);
  b->setEnabled(false);
  EXPECT_EQ(Px(*b, 10, 10), Grey(112));
  EXPECT_EQ(Px(*b, 0, 5), Grey(112));
  platform::SetWindowFromPointOverride({});
  platform::ReleaseCapture();
}

// --- caption ---

struct Box {
  int l = 1000, t = 1000, r = -1, b = -1;
  void Add(int x, int y) { l = std::min(l, x); t = std::min(t, y); r = std::max(r, x); b = std::max(b, y); }
  bool Empty() const { return r < 0; }
};

Box BoxOf(const OrvaneButtonXP& b, std::uint32_t colour) {
  Box box;
  for (int y = 0; y < b.Surface().Height(); ++y)
    for (int x = 0; x < b.Surface().Width(); ++x)
      if (b.Surface().Pixel(x, y) == colour) box.Add(x, y);
  return box;
}

TEST(OrvaneButtonXPCaption, PressedShiftsOnePixelDisabledEmbossed) {
  auto b = MakeButton("Go");
  b->Move(0, 0, 60, 24);
  b->setForeColor(0x0000FF);
  const Box up = BoxOf(*b, 0x0000FF);
  ASSERT_FALSE(up.Empty());
  b->DispatchMouseDown(1, 0, 5, 5);
  const Box down = BoxOf(*b, 0x0000FF);
  EXPECT_EQ(down.l, up.l + 1);
  EXPECT_EQ(down.t, up.t + 1);
  b->DispatchMouseUp(1, 0, 5, 5);
  b->setButtonStyle(3);  // style 3 keeps the caption in place
  const Box style3Up = BoxOf(*b, 0x0000FF);
  b->DispatchMouseDown(1, 0, 5, 5);
  EXPECT_EQ(BoxOf(*b, 0x0000FF).l, style3Up.l);
  b->DispatchMouseUp(1, 0, 5, 5);
  b->setButtonStyle(2);

  b->setEnabled(false);
  const Box shadow = BoxOf(*b, platform::GetSysColor(16));
  const Box light = BoxOf(*b, platform::GetSysColor(20));
  EXPECT_EQ(shadow.l, up.l);
  EXPECT_EQ(shadow.t, up.t);
  EXPECT_EQ(light.r, shadow.r + 1);
  EXPECT_EQ(light.b, shadow.b + 1);
  const Image first = b->Surface();
  b->Refresh();
  EXPECT_EQ(b->Surface(), first);  // stays in place over repeated redraws
}

TEST(OrvaneButtonXPCaption, CentredWithHalvesToEven) {
  auto b = MakeButton("Go");
  const auto& c = b->ContentRect();
  const auto& t = b->CaptionRect();
  EXPECT_EQ(c.Left, 4);
  EXPECT_EQ(c.Right, kW - 4);
  const int w = t.Right - t.Left;
  const double centred = c.Left + ((c.Right - c.Left) - w) / 2.0;
  EXPECT_EQ(t.Left, static_cast<int>(std::nearbyint(centred)));
}

// --- pictures ---

// A 15 x 3 bitmap: white, red, green, blue, cyan (the mask colour) and black columns.
PictureRef TestBitmap() {
  Image img(15, 3, 0);
  const std::uint32_t cols[] = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) img.SetPixel(x, y, cols[x]);
  return Picture::Bitmap(img);
}

std::unique_ptr<OrvaneButtonXP> PictureButton(std::uint8_t smooth, std::uint8_t grey) {
  auto b = MakeButton();
  b->setBackColor(0);
  b->setPlaneFace(true);  // a black face
  b->setMaskColor(0xFFFF00);
  b->setPictureSize(2);
  b->setPicture(TestBitmap());
  b->setSmoothPicture(smooth);
  b->setGreyPicture(grey);
  return b;
}

TEST(OrvaneButtonXPPicture, PlainFadedGreyAndMasked) {
  auto plain = PictureButton(0, 0);
  const auto& r = plain->PictureRect();
  EXPECT_EQ(r.Right - r.Left, 15);
  // Content (4, 4)-(36, 16): Left = round(4 + 8.5) = 12 (even), Top = round(4 + 4.5) = 8.
  EXPECT_EQ(r.Left, 12);
  EXPECT_EQ(r.Top, 8);
  auto faded = PictureButton(1, 0);
  auto grey = PictureButton(0, 1);
  for (int y = 0; y < 3; ++y) {  // every row alike: no shift between rows at width 15
    SCOPED_TRACE(y);
    EXPECT_EQ(Px(*plain, 12, 8 + y), 0xFFFFFFu);
    EXPECT_EQ(Px(*plain, 13, 8 + y), 0x0000FFu);
    EXPECT_EQ(Px(*plain, 16, 8 + y), 0u);  // cyan keyed out: the black face
    EXPECT_EQ(Px(*faded, 12, 8 + y), Grey(170));
    EXPECT_EQ(Px(*faded, 13, 8 + y), 0x0000AAu);
    EXPECT_EQ(Px(*faded, 16, 8 + y), 0u);
    EXPECT_EQ(Px(*grey, 13, 8 + y), Grey(76));  // 76.5 to even
    EXPECT_EQ(Px(*grey, 14, 8 + y), Grey(150));
    EXPECT_EQ(Px(*grey, 15, 8 + y), Grey(28));
    EXPECT_EQ(Px(*grey, 16, 8 + y), 0u);
  }
}

TEST(OrvaneButtonXPPicture, HoverPlainPressedMovesDisabledEmbossed) {
  platform::SetWindowFromPointOverride([](platform::POINTAPI) { return platform::WindowHandle(); });
  auto b = PictureButton(1, 0);
  b->DispatchMouseMove(0, 0, 1, 1);
  EXPECT_EQ(Px(*b, 12, 8), 0xFFFFFFu);  // plain while hovered
  b->OverTimer_Timer();
  EXPECT_EQ(Px(*b, 12, 8), Grey(170));
  b->setSmoothPicture(0);
  b->DispatchMouseDown(1, 0, 1, 1);
  EXPECT_EQ(Px(*b, 13, 9), 0xFFFFFFu);  // one pixel right and down
  EXPECT_EQ(b->PictureRect().Left, 12);  // restored after the redraw
  b->DispatchMouseUp(1, 0, 1, 1);
  b->setEnabled(false);
  // Embossed: the non-white pixels in the shadow colour, the highlight one pixel off.
  EXPECT_EQ(Px(*b, 13, 8), platform::GetSysColor(16));
  EXPECT_EQ(Px(*b, 12, 8), 0u);  // white is no ink
  platform::SetWindowFromPointOverride({});
  platform::ReleaseCapture();
}

TEST(OrvaneButtonXPPicture, EmptyPictureDrawsNothingAndTakesNoRoom) {
  auto reference = MakeButton("Go");
  auto b = MakeButton("Go");
  b->setPicture(Picture::Empty());
  EXPECT_EQ(b->CaptionRect(), reference->CaptionRect());
  EXPECT_EQ(b->Surface(), reference->Surface());
}

TEST(OrvaneButtonXPPicture, IconAtTheDrawingSizeWithItsMask) {
  Image colour(2, 2, 0x00FF00);
  Image mask(2, 2, 0);
  mask.SetPixel(1, 1, 0xFFFFFF);  // transparent
  colour.SetPixel(1, 1, 0);
  auto b = MakeButton();
  b->setBackColor(0);
  b->setPlaneFace(true);
  b->setSmoothPicture(0);
  b->setPictureWidth(8);
  b->setPictureHeight(8);
  b->setPicture(Picture::Icon(colour, mask));
  const auto& r = b->PictureRect();
  EXPECT_EQ(Px(*b, r.Left, r.Top), 0x00FF00u);
  EXPECT_EQ(Px(*b, r.Left + 3, r.Top + 3), 0x00FF00u);
  EXPECT_EQ(Px(*b, r.Left + 4, r.Top + 4), 0u);  // the stretched transparent quarter
  EXPECT_EQ(Px(*b, r.Left + 7, r.Top + 7), 0u);
}

}  // namespace
