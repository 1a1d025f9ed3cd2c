#include <gtest/gtest.h>

#include <array>

#include "controls/ctlLabel.h"
#include "platform/DeviceContext.h"
#include "platform/Font.h"
#include "platform/PropertyBag.h"
#include "platform/Windowless.h"

using platform::PropertyBag;

namespace {
constexpr std::int32_t kSystemText = static_cast<std::int32_t>(0x80000012u);
}

TEST(ctlLabel, SettingOneColourLeavesTheOtherCopiesAlone) {
  ctlLabel l;
  l.setForeColor(0x0000FF);
  l.setBackColor(0x00FF00);
  for (std::size_t i = 0; i < ctlLabel::CopyCount; ++i)
    EXPECT_EQ(l.lblMain(i).ForeColor(), i < 2 ? 0x0000FFu : 0x00FF00u) << i;
  l.setBackColor(0x123456);
  EXPECT_EQ(l.ForeColor(), 0x0000FF);
  EXPECT_EQ(l.BackColor(), 0x123456);
  l.setForeColor(0);
  EXPECT_EQ(l.lblMain(9).ForeColor(), 0x123456u);
}

TEST(ctlLabel, ABagWithOnlyTheCaptionGivesTheDefaults) {
  PropertyBag bag;
  bag.WriteString(QStringLiteral("Caption"), QStringLiteral("12.5 px"), QString());
  ctlLabel l;
  l.ReadProperties(bag);
  EXPECT_EQ(l.Caption(), QStringLiteral("12.5 px"));
  EXPECT_EQ(l.ForeColor(), kSystemText);
  EXPECT_EQ(l.BackColor(), kSystemText);
  EXPECT_EQ(l.FontSize(), 9);
  EXPECT_EQ(l.Alignment(), 0);
  for (std::size_t i = 0; i < ctlLabel::CopyCount; ++i) {
    EXPECT_EQ(l.lblMain(i).Caption(), l.Caption());
    EXPECT_EQ(l.lblMain(i).FontSize(), 9.0f);
  }
  // Written back, only the caption differs from its default.
  PropertyBag out;
  l.WriteProperties(out);
  EXPECT_EQ(out.Keys(), (std::vector<QString>{QStringLiteral("Caption")}));
}

TEST(ctlLabel, FontSizeSurvivesTheBagAsTextButTheGetterRounds) {
  PropertyBag bag;
  bag.WriteString(QStringLiteral("FontSize"), QStringLiteral(" 8.25"), QStringLiteral(" 9"));
  bag.WriteLong(QStringLiteral("Alignment"), 1, 0);
  bag.WriteLong(QStringLiteral("ForeColor"), 0, kSystemText);
  bag.WriteLong(QStringLiteral("BackColor"), 0xE6FF, kSystemText);
  ctlLabel l;
  l.ReadProperties(bag);
  EXPECT_EQ(l.FontSize(), 8);
  EXPECT_EQ(l.Alignment(), 1);
  EXPECT_EQ(l.lblMain(1).ForeColor(), 0u);
  EXPECT_EQ(l.lblMain(5).ForeColor(), 0xE6FFu);
  PropertyBag out;
  l.WriteProperties(out);
  EXPECT_EQ(out.ReadString(QStringLiteral("FontSize"), QString()), QStringLiteral(" 8.25"));
  EXPECT_EQ(out.ReadLong(QStringLiteral("BackColor"), 0), 0xE6FF);
  EXPECT_EQ(out.ReadLong(QStringLiteral("ForeColor"), -1), 0);

  // The leading number of the text counts; what follows it is ignored.
  PropertyBag odd;
  odd.WriteString(QStringLiteral("FontSize"), QStringLiteral(" 12pt"), QString());
  l.ReadProperties(odd);
  EXPECT_EQ(l.FontSize(), 12);
  l.setFontSize(12);
  EXPECT_EQ(l.FontSize(), 12);
  PropertyBag twelve;
  l.WriteProperties(twelve);
  EXPECT_EQ(twelve.ReadString(QStringLiteral("FontSize"), QString()), QStringLiteral(" 12"));
}

TEST(ctlLabel, SettersMarkTheirPropertyChanged) {
  ctlLabel l;
  std::vector<QString> changed;
  auto sub = l.PropertyChanged.Subscribe([&](const QString& name) { changed.push_back(name); });
  l.setCaption(QStringLiteral("x"));
  l.setAlignment(2);
  l.setFontSize(10);
  l.setForeColor(1);
  l.setBackColor(2);
  EXPECT_EQ(changed, (std::vector<QString>{QStringLiteral("Caption"), QStringLiteral("Alignment"),
                                           QStringLiteral("FontSize"), QStringLiteral("ForeColor"),
                                           QStringLiteral("BackColor")}));
}

TEST(ctlLabel, TextExtentAddsTheHaloAndCopiesFollowTheSize) {
  ctlLabel l;
  l.setCaption(QStringLiteral("ab"));
  const platform::TextSize text = platform::MeasureText(platform::Font{QStringLiteral("Tahoma"), 8.25f}, QStringLiteral("ab"));
  EXPECT_EQ(l.TextWidth(), text.Width + 4);
  EXPECT_EQ(l.TextHeight(), text.Height + 2);
  l.setCaption(QStringLiteral("ab\r\nabcd"));
  EXPECT_EQ(l.TextHeight(), 2 * text.Height + 2);
  l.Move(0, 0, 40, 20);
  for (std::size_t i = 0; i < ctlLabel::CopyCount; ++i) {
    EXPECT_EQ(l.lblMain(i).Width(), 36);
    EXPECT_EQ(l.lblMain(i).Height(), 18);
  }
  l.Move(0, 0, 3, 1);
  EXPECT_EQ(l.lblMain(0).Width(), 0);
}

TEST(ctlLabel, LetsClicksThrough) {
  platform::WindowlessContainer scene;
  ctlLabel l;
  l.Move(0, 0, 50, 20);
  scene.Add(l);
  EXPECT_EQ(scene.ControlAt(10, 10), nullptr);
}

// The halo lies exactly at the eight offsets around the text, and the text lies on top.
TEST(ctlLabel, HaloAtTheEightOffsetsWithTheTextOnTop) {
  constexpr std::uint32_t kWhite = 0xFFFFFF, kText = 0x000000, kHalo = 0x0000FF;
  const QString caption = QStringLiteral("Hx7");
  ctlLabel l;
  l.setCaption(caption);
  l.setForeColor(static_cast<std::int32_t>(kText));
  l.setBackColor(static_cast<std::int32_t>(kHalo));
  const std::int32_t w = l.TextWidth(), h = l.TextHeight();
  l.Move(10, 5, static_cast<float>(w), static_cast<float>(h));
  platform::WindowlessContainer scene;
  scene.Add(l);
  platform::Image img(w + 20, h + 10, kWhite);
  platform::DeviceContext dc(img);
  scene.Paint(dc);

  // The bare text, drawn where the text copies lie: (10 + 2, 5 + 1).
  platform::Image mask(w + 20, h + 10, kWhite);
  platform::DeviceContext mdc(mask);
  mdc.SetFont(platform::Font{});
  mdc.SetTextColor(kText);
  mdc.TextOut(12, 6, caption);
  auto text = [&](std::int32_t x, std::int32_t y) { return mask.Pixel(x, y) == kText; };
  const std::array<std::array<int, 2>, 8> offsets{
      {{0, -1}, {1, -1}, {2, 0}, {1, 1}, {0, 1}, {-1, 1}, {-2, 0}, {-1, -1}}};
  std::int32_t textPixels = 0, haloPixels = 0;
  for (std::int32_t y = 0; y < img.Height(); ++y) {
    for (std::int32_t x = 0; x < img.Width(); ++x) {
      bool halo = false;
      for (const auto& o : offsets) halo = halo || text(x - o[0], y - o[1]);
      const std::uint32_t expected = text(x, y) ? kText : (halo ? kHalo : kWhite);
      ASSERT_EQ(img.Pixel(x, y), expected) << x << "," << y;
      textPixels += expected == kText;
      haloPixels += expected == kHalo;
    }
  }
  EXPECT_GT(textPixels, 10);
  EXPECT_GT(haloPixels, textPixels);
}

TEST(ctlLabel, SetControlsFontSizeReachesTheLabel) {
  ctlLabel l;
  modAPI::SetControlsFontSize(std::vector<platform::WindowlessControl*>{&l}, 11);
  EXPECT_EQ(l.FontSize(), 11);
}
