#include <gtest/gtest.h>

#include <cmath>

#include "core/MlStringModule.h"
#include "core/modAPI_format.h"
#include "core/modAPI_state.h"
#include "mainwindow/ProportionTable.h"
#include "platform/Locale.h"

namespace {

struct Row {
  double value;
  const char* name;
  const char* inverse;
  const char* description;
};

// The English table with a decimal point.
const Row kEnglish[18] = {
    {1, "1:1", "1:1", "square"},
    {4.0 / 5, "4:5", "5:4", ""},
    {8.5 / 11, "8.5:11", "11:8.5", "letter"},
    {3.0 / 4, "3:4", "4:3", "digital photo, TV, monitor"},
    {9.0 / 12.5, "9:12.5", "12.5:9", "35mm movie"},
    {1 / std::sqrt(2.0), "1:root(2)", "root(2):1", "ISO paper"},
    {2.0 / 3, "2:3", "3:2", "chemical photo"},
    {5.0 / 8, "5:8", "8:5", "wide screen monitor"},
    {(std::sqrt(5.0) - 1) / 2, "(root(5)-1):2", "2:(root(5)-1)", "kelvaro section"},
    {3.0 / 5, "3:5", "5:3", "cinema"},
    {9.0 / 16, "9:16", "16:9", "HDTV"},
    {9.0 / 17, "9:17", "17:9", "cinema"},
    {1.0 / 2, "1:2", "2:1", ""},
    {9.0 / 21, "9:21", "21:9", "Cinemascope"},
    {2.0 / 5, "2:5", "5:2", ""},
    {1.0 / 3, "1:3", "3:1", ""},
    {1.0 / 4, "1:4", "4:1", ""},
    {1.0 / 5, "1:5", "5:1", ""},
};

class SpecialRatioTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
    modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
    platform::SetDecimalSeparatorForTests(QChar('.'));
  }
  void TearDown() override {
    platform::SetDecimalSeparatorForTests(QChar());
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  }
  static void ExpectEnglish() {
    ASSERT_EQ(modAPI::SpecialRatioValues.size(), 18u);
    ASSERT_EQ(modAPI::SpecialRatioNames.size(), 18);
    ASSERT_EQ(modAPI::SpecialRatioNamesInverse.size(), 18);
    ASSERT_EQ(modAPI::SpecialRatioDescriptions.size(), 18);
    for (int i = 0; i < 18; ++i) {
      EXPECT_EQ(modAPI::SpecialRatioValues[i], kEnglish[i].value) << i;
      EXPECT_EQ(modAPI::SpecialRatioNames[i], QString::fromUtf8(kEnglish[i].name)) << i;
      EXPECT_EQ(modAPI::SpecialRatioNamesInverse[i], QString::fromUtf8(kEnglish[i].inverse)) << i;
      EXPECT_EQ(modAPI::SpecialRatioDescriptions[i], QString::fromUtf8(kEnglish[i].description))
          << i;
      if (i > 0) {
        EXPECT_LT(modAPI::SpecialRatioValues[i], modAPI::SpecialRatioValues[i - 1]);
      }
    }
  }
};

TEST_F(SpecialRatioTableTest, EnglishRowsInDescendingOrder) {
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  BuildSpecialRatioTable();
  ExpectEnglish();
  // Row 8 is the stencils' section ratio exactly, so a stencil snapped to it names it.
  EXPECT_EQ(modAPI::SpecialRatioValues[8], modAPI::SectionRatio);
  bool inverted = false;
  EXPECT_EQ(modAPI::FindSpecialRatio(modAPI::SectionRatio, inverted), 8);
}

TEST_F(SpecialRatioTableTest, GermanTextsAndADecimalCommaThenBackToEnglish) {
  MlStringModule::SetLanguage(MlStringModule::LanguageGerman);
  platform::SetDecimalSeparatorForTests(QChar(','));
  BuildSpecialRatioTable();
  EXPECT_EQ(modAPI::SpecialRatioNames[2], QStringLiteral("8,5:11"));
  EXPECT_EQ(modAPI::SpecialRatioNamesInverse[2], QStringLiteral("11:8,5"));
  EXPECT_EQ(modAPI::SpecialRatioNames[4], QStringLiteral("9:12,5"));
  EXPECT_EQ(modAPI::SpecialRatioNamesInverse[4], QStringLiteral("12,5:9"));
  EXPECT_EQ(modAPI::SpecialRatioNames[5], QStringLiteral("1:Wurzel(2)"));
  EXPECT_EQ(modAPI::SpecialRatioNames[8], QStringLiteral("(Wurzel(5)-1):2"));
  EXPECT_EQ(modAPI::SpecialRatioDescriptions[0], QStringLiteral("Quadrat"));
  EXPECT_EQ(modAPI::SpecialRatioDescriptions[9], modAPI::SpecialRatioDescriptions[11]);
  EXPECT_EQ(modAPI::SpecialRatioDescriptions[10], QStringLiteral("HDTV"));
  EXPECT_EQ(modAPI::SpecialRatioDescriptions[13], QStringLiteral("Cinemascope"));
  EXPECT_TRUE(modAPI::SpecialRatioDescriptions[1].isEmpty());

  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  platform::SetDecimalSeparatorForTests(QChar('.'));
  BuildSpecialRatioTable();
  ExpectEnglish();
}

}  // namespace
