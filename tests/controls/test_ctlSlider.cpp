#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "controls/SliderModel.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/Locale.h"
#include "platform/PropertyBag.h"
#include "platform/Windowless.h"

namespace {

constexpr std::int16_t kLeft = platform::vbLeftButton;

// A slider 200 pixels wide without end labels: the track runs from 1 to 200, the thumb's
// left edge from 1 to 191.
struct Slider : ::testing::Test {
  SliderModel s;
  int changes = 0;
  platform::Event<>::Subscription sub = s.Change.Subscribe([this] { ++changes; });
  void SetUp() override {
    s.InitProperties();
    s.setMinText(QString());
    s.setMaxText(QString());
    s.Resize(200, 40);
  }
  void TearDown() override { platform::SetDecimalSeparatorForTests(QChar()); }
  float ThumbLeft() const { return s.imgSlide().Left(); }
};

}  // namespace

TEST_F(Slider, AssigningValueClampsAndMovesTheThumbWithoutChange) {
  EXPECT_EQ(s.imgBack().Left(), 1.0f);
  EXPECT_EQ(s.imgBack().Width(), 199.0f);
  EXPECT_EQ(ThumbLeft(), 1.0f + 190.0f * 0.2f);
  s.setValue(150);
  EXPECT_EQ(s.Value(), 100.0f);
  EXPECT_EQ(ThumbLeft(), 191.0f);
  s.setValue(-5);
  EXPECT_EQ(s.Value(), 0.0f);
  EXPECT_EQ(ThumbLeft(), 1.0f);
  EXPECT_EQ(s.lblCaption().Caption(), QStringLiteral("Caption: 0"));
  EXPECT_EQ(changes, 0);
}

TEST_F(Slider, KeysStepAndRaiseChangeEvenAtTheEnd) {
  s.setValue(99.5f);
  s.KeyDown(39, 0);  // Right
  EXPECT_EQ(s.Value(), 100.0f);
  EXPECT_EQ(changes, 1);
  s.KeyDown(39, 0);  // Right at Max: the value stays, Change still comes
  EXPECT_EQ(s.Value(), 100.0f);
  EXPECT_EQ(changes, 2);
  s.KeyDown(37, 0);  // Left
  EXPECT_EQ(s.Value(), 99.0f);
  EXPECT_EQ(changes, 3);
  s.KeyDown(38, 0);  // other keys do nothing
  EXPECT_EQ(changes, 3);
}

TEST_F(Slider, DraggingTheThumb) {
  const float start = ThumbLeft();  // 39 at Value 20
  const float y = 20;
  s.MouseDown(kLeft, 0, start + 4, y);
  s.MouseMove(kLeft, 0, start + 4, y);  // no movement: no Change
  EXPECT_EQ(changes, 0);
  s.MouseMove(kLeft, 0, start + 4 + 19, y);
  EXPECT_EQ(ThumbLeft(), start + 19);
  EXPECT_FLOAT_EQ(s.Value(), 30.0f);
  EXPECT_EQ(changes, 1);
  // Another button held besides the left does nothing.
  s.MouseMove(kLeft | platform::vbRightButton, 0, start + 100, y);
  EXPECT_FLOAT_EQ(s.Value(), 30.0f);
  // Beyond the right end the thumb is pinned and the value is Max.
  s.MouseMove(kLeft, 0, 500, y);
  EXPECT_EQ(ThumbLeft(), 191.0f);
  EXPECT_EQ(s.Value(), 100.0f);
  s.MouseUp(kLeft, 0, 500, y);
  EXPECT_EQ(changes, 2);
  // A dragged value keeps its fraction; the caption shows it rounded.
  s.setValue(24.6f);
  EXPECT_EQ(s.lblCaption().Caption(), QStringLiteral("Caption: 25"));
}

TEST_F(Slider, PressOnTheTrackCentresTheThumbUnderThePointer) {
  s.MouseDown(platform::vbRightButton, 0, 150, 12);  // right button: nothing
  EXPECT_EQ(changes, 0);
  s.MouseDown(kLeft, 0, 100.5f, 12);
  EXPECT_EQ(ThumbLeft(), 100.5f - 4.5f);
  EXPECT_FLOAT_EQ(s.Value(), (96.0f - 1) / 190 * 100);
  EXPECT_EQ(changes, 1);
  s.MouseMove(kLeft, 0, -30, 12);  // captured by the track, pinned at the left end
  EXPECT_EQ(s.Value(), 0.0f);
}

TEST_F(Slider, CaptionDecimalsFollowStepWithTheUsersSeparator) {
  for (QChar sep : {QChar(u'.'), QChar(u',')}) {
    platform::SetDecimalSeparatorForTests(sep);
    s.setCaption(QStringLiteral("Transparency"));
    s.setStep(1);
    s.setValue(25);
    EXPECT_EQ(s.lblCaption().Caption(), QStringLiteral("Transparency: 25"));
    s.setStep(0.5f);
    s.setValue(2.25f);  // one decimal, half away from zero
    EXPECT_EQ(s.lblCaption().Caption(), QStringLiteral("Transparency: 2") + sep + QStringLiteral("3"));
    s.setStep(0.25f);
    s.setValue(2.125f);
    EXPECT_EQ(s.lblCaption().Caption(), QStringLiteral("Transparency: 2") + sep + QStringLiteral("13"));
  }
}

TEST_F(Slider, DegenerateRangesAndTracksStayFinite) {
  s.setMin(50);
  s.setMax(50);
  s.setValue(70);
  EXPECT_EQ(s.Value(), 50.0f);
  EXPECT_EQ(ThumbLeft(), 1.0f);
  s.MouseDown(kLeft, 0, 120, 12);
  EXPECT_EQ(s.Value(), 50.0f);
  EXPECT_TRUE(std::isfinite(ThumbLeft()));
  // A control narrower than the thumb: the thumb rests at the track, the value stays.
  s.setMin(0);
  s.setMax(100);
  s.setValue(40);
  s.Resize(5, 40);
  EXPECT_EQ(ThumbLeft(), 1.0f);
  s.MouseDown(kLeft, 0, 3, 12);
  EXPECT_EQ(s.Value(), 40.0f);
  EXPECT_EQ(ThumbLeft(), 1.0f);
  // Min above Max leaves the value at Max.
  s.Resize(200, 40);
  s.setMin(10);
  s.setMax(0);
  s.setValue(5);
  EXPECT_EQ(s.Value(), 0.0f);
  EXPECT_TRUE(std::isfinite(ThumbLeft()));
  EXPECT_GE(ThumbLeft(), 1.0f);
  EXPECT_LE(ThumbLeft(), 191.0f);
}

TEST_F(Slider, FocusLook) {
  s.GotFocus();
  EXPECT_TRUE(s.shpFocus().Visible());
  EXPECT_EQ(s.shpLine().BorderColor(), 0x00A8BBu);
  s.LostFocus();
  EXPECT_FALSE(s.shpFocus().Visible());
  EXPECT_EQ(s.shpLine().BorderColor(), 0x707070u);
}

TEST_F(Slider, PaintsBackgroundTrackAndThumb) {
  platform::Image img(200, 40, 0);
  platform::DeviceContext dc(img);
  s.setValue(0);
  s.Paint(dc);
  EXPECT_EQ(img.Pixel(100, 35), SliderModel::kBackColor);
  EXPECT_EQ(img.Pixel(100, 21), 0x404040u);  // the line's fill
  EXPECT_EQ(img.Pixel(6, 20), 0x0098C0u);    // inside the thumb
  EXPECT_EQ(img.Pixel(1, 14), SliderModel::kBackColor);  // the thumb's transparent corner
}

TEST(ctlSlider, BagRoundTripTakesValuesUnclamped) {
  SliderModel s;
  s.InitProperties();
  platform::PropertyBag bag;
  s.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 0u);
  bag.WriteLong(QStringLiteral("Max"), 95, 100);
  bag.WriteDouble(QStringLiteral("Value"), 120, 20);
  bag.WriteString(QStringLiteral("Caption"), QStringLiteral("Transparency"), QStringLiteral("Caption"));
  bag.WriteString(QStringLiteral("MinText"), QString(), QStringLiteral("Min"));
  SliderModel t;
  t.ReadProperties(bag);
  EXPECT_EQ(t.Max(), 95);
  EXPECT_EQ(t.Value(), 120.0f);
  EXPECT_EQ(t.MinText(), QString());
  EXPECT_EQ(t.lblMin().Width(), 0.0f);
  platform::PropertyBag out;
  t.WriteProperties(out);
  EXPECT_EQ(out.Count(), 4u);
  t.setValue(t.Value());
  EXPECT_EQ(t.Value(), 95.0f);
}

#include "controls/ctlSlider.h"

TEST(ctlSlider, WindowedControlForwardsInputFocusAndPaints) {
  ctlSlider s;
  s.InitProperties();
  s.Move(0, 0, 200, 40);
  int changes = 0;
  auto sub = s.Change.Subscribe([&] { ++changes; });
  std::vector<QString> props;
  auto p = s.PropertyChanged.Subscribe([&](const QString& n) { props.push_back(n); });
  s.setValue(50);
  EXPECT_EQ(changes, 0);
  s.DispatchKeyDown(platform::vbKeyRight, 0);
  EXPECT_EQ(s.Value(), 51.0f);
  EXPECT_EQ(changes, 1);
  s.DispatchFocusIn();
  EXPECT_TRUE(s.Model().shpFocus().Visible());
  s.DispatchFocusOut();
  EXPECT_FALSE(s.Model().shpFocus().Visible());
  s.setCaption(QStringLiteral("Grid size X"));
  EXPECT_EQ(props, (std::vector<QString>{QStringLiteral("Caption")}));
  EXPECT_EQ(s.Surface().Pixel(100, 35), SliderModel::kBackColor);
  EXPECT_EQ(s.Surface().Pixel(s.Model().shpLine().Left() + 5, 21), 0x404040u);
  s.SetTooltip(QStringLiteral("tip"));
  EXPECT_EQ(s.ToolTipText(), QStringLiteral("tip"));
  EXPECT_EQ(s.Model().imgSlide().ToolTipText(), QStringLiteral("tip"));
}

// Each change moves several parts of the slider and is drawn once, when it is done: the
// control then shows exactly what its model paints in its final state.
TEST(ctlSlider, EachChangeEndsWithThePictureOfItsFinalState) {
  ctlSlider s;
  s.InitProperties();
  s.Move(0, 0, 200, 40);
  SliderModel m;  // the same changes, painted afresh
  m.InitProperties();
  m.Resize(200, 40);
  struct Step {
    const char* what;
    std::function<void()> control, model;
  };
  const Step steps[] = {
      {"range", [&] { s.setMax(400); }, [&] { m.setMax(400); }},
      {"value", [&] { s.setValue(300); }, [&] { m.setValue(300); }},
      {"caption", [&] { s.setCaption(QStringLiteral("Size")); }, [&] { m.setCaption(QStringLiteral("Size")); }},
      {"end texts", [&] { s.setMinText(QStringLiteral("0")); s.setMaxText(QStringLiteral("400")); },
       [&] { m.setMinText(QStringLiteral("0")); m.setMaxText(QStringLiteral("400")); }},
      {"key", [&] { s.DispatchKeyDown(platform::vbKeyLeft, 0); }, [&] { m.KeyDown(platform::vbKeyLeft, 0); }},
      {"size", [&] { s.Move(0, 0, 240, 40); }, [&] { m.Resize(240, 40); }},
  };
  for (const Step& step : steps) {
    step.control();
    step.model();
    platform::Image fresh(s.ScaleWidth(), s.ScaleHeight(), SliderModel::kBackColor);
    platform::DeviceContext dc(fresh);
    m.Paint(dc);
    EXPECT_TRUE(s.Surface() == fresh) << step.what;
  }
}
