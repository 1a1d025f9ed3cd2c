#include <gtest/gtest.h>

#include <QString>
#include <cmath>

#include "core/MlStringModule.h"
#include "core/NumberFormat.h"
#include "core/modAPI_format.h"
#include "platform/Locale.h"

using namespace modAPI;

namespace {

// Number texts follow the user's decimal separator; each test chooses one.
class NumberTexts : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetDecimalSeparatorForTests(u'.'); }
  void TearDown() override { platform::SetDecimalSeparatorForTests(QChar()); }
};

struct TextCase {
  double value;
  const char* expected;
};

}  // namespace

TEST_F(NumberTexts, FormatMasks) {
  struct MaskCase {
    double value;
    const char16_t* mask;
    const char* expected;
  };
  const MaskCase cases[] = {
      {1.5, u"0.000", "1.500"},
      {0.05, u"0.0", "0.1"},
      {-0.04, u"0.0", "0.0"},     // no "-0.0"
      {9.995, u"0.00", "10.00"},  // 15 digits first: 9.99500000000000 rounds up
      {56860.99999999999, u"0.0", "56861.0"},
      {0.0001235, u"0.0000###", "0.0001235"},
      {0.5, u"0.0000###", "0.5000"},
      {1234567.25, u"#######################0.0#############", "1234567.25"},
      {0.333333333333333, u"#######################0.0#############", "0.33333333333333"},
      {7, u"#######################0.0#############", "7.0"},
      {999.96, u"0.0", "1000.0"},
      {0, u"0.00", "0.00"},
      {std::nan(""), u"0.0", "0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::Format(c.value, c.mask), QString::fromUtf8(c.expected))
        << c.value << " " << QString::fromUtf16(c.mask).toStdString();
  }
}

TEST_F(NumberTexts, FormatRatioChoosesItsMaskOnTheUnroundedValue) {
  const TextCase cases[] = {
      {1.5, "1.500"},
      {2.0 / 3.0, "0.6667"},
      {0.61803398875, "0.6180"},
      {0.0001234567, "0.0001235"},
      {12345.678, "12346.00"},
      {9.99996, "10.000"},  // below 10 before rounding, so three decimals
      {10, "10.00"},
      {1, "1.000"},
      {0.9999999999, "1.0000"},
      {-1.5, "-1.5000"},  // negative values always take the small-ratio mask
      {0, "0.0000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatRatio(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST_F(NumberTexts, FormatRatioShowsTheInfiniteText) {
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  const QString infinite = QStringLiteral("infinite");
  EXPECT_EQ(FormatRatio(1E308), infinite);
  EXPECT_EQ(FormatRatio(-1E308), infinite);
  EXPECT_EQ(FormatRatio(HUGE_VAL), infinite);
  EXPECT_NE(FormatRatio(9.9E307), infinite);
  MlStringModule::SetLanguage(MlStringModule::LanguageGerman);
  EXPECT_EQ(FormatRatio(1E308), MlStringModule::MlString(313, QString()));
  EXPECT_NE(FormatRatio(1E308), infinite);
  MlStringModule::ResetLanguageForTests();
}

TEST_F(NumberTexts, FormatAngle) {
  EXPECT_EQ(FormatAngle(Pi / 2, 0), QString::fromUtf8("90.00\u00B0"));
  EXPECT_EQ(FormatAngle(Pi / 2, 2), QString::fromUtf8("90.00\u00B0"));
  EXPECT_EQ(FormatAngle(1.5, 1), QStringLiteral("1.5000 rad"));
  EXPECT_EQ(FormatAngle(TwoPi - 1e-9, 0), QString::fromUtf8("360.00\u00B0"));
}

TEST_F(NumberTexts, FormatLengthModes) {
  EXPECT_EQ(FormatLength(123.46, 0, 1, "m", 0), "123.5");
  EXPECT_EQ(FormatLength(100, 1, 0.5, "m", 0), "50.0 m");
  EXPECT_EQ(FormatLength(1, 1, 1.0 / 3.0, "cm", 0), "0.33333 cm");
  EXPECT_EQ(FormatLength(10, 2, 1, "", 0), "0.0");  // no reference: 0, and no trailing blank
  EXPECT_EQ(FormatLength(10, 2, 3, "in", 40), "0.75 in");
  EXPECT_EQ(FormatLength(10, 2, 3, "in", -1), "0.0 in");
  EXPECT_EQ(FormatLength(10, 7, 3, "in", 40), "0.0 in");  // unknown mode
  // RoundSignificant leaves 56861 as 56860.99999999999; the text must not show the noise.
  ASSERT_NE(RoundSignificant(56861, 5, true), 56861);
  EXPECT_EQ(FormatLength(56861, 1, 1, "m", 0), "56861.0 m");
  EXPECT_EQ(FormatLength(113722, 2, 1, "m", 2), "56861.0 m");
  EXPECT_EQ(FormatLength(123456.7, 1, 1, "px", 0), "123457.0 px");
}

TEST_F(NumberTexts, GermanSeparator) {
  platform::SetDecimalSeparatorForTests(u',');
  EXPECT_EQ(FormatRatio(1.5), "1,500");
  EXPECT_EQ(FormatLength(123.46, 0, 1, "", 0), "123,5");
  EXPECT_EQ(FormatLength(1, 1, 1.0 / 3.0, "cm", 0), "0,33333 cm");
  EXPECT_EQ(FormatAngle(1.5, 1), "1,5000 rad");
  EXPECT_TRUE(DoubleTextEquals(0.1 + 0.2, 0.3));
}

TEST(NumberTextEquality, FifteenSignificantDigits) {
  EXPECT_TRUE(DoubleTextEquals(0.1 + 0.2, 0.3));
  EXPECT_FALSE(DoubleTextEquals(1, 1.0000001));
  EXPECT_TRUE(DoubleTextEquals(1, 1.000000000000001));  // 16th digit
  EXPECT_FALSE(DoubleTextEquals(1, 1.00000000000001));  // 15th digit
  EXPECT_TRUE(DoubleTextEquals(0.0, -0.0));
  EXPECT_TRUE(DoubleTextEquals(1E308, 1E308));
  EXPECT_FALSE(DoubleTextEquals(-2.5, 2.5));
  EXPECT_FALSE(DoubleTextEquals(1E-5, 1E-6));
}
