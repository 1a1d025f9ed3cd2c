#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "core/INIFile.h"
#include "core/SettingsOptions.h"
#include "platform/LocalTime.h"
#include "support/TempFolder.h"

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLocalTimeTextOverride(QStringLiteral("2026-12-19 04:30:00"));
    path_ = temp_.Path(QStringLiteral("Kelvaro/Kelvaro.ini"));
    ini_.setPath(path_);
    ini_.CreateFolderPath();
  }
  void TearDown() override { platform::SetLocalTimeTextOverride(std::nullopt); }

  void WriteFile(const QByteArray& text) {
    TempFolder::Write(path_, text);
    ini_.setPath(path_);
  }
  SettingsOptions ReadWith(const QByteArray& optionsBody) {
    WriteFile("[Options]\r\n" + optionsBody);
    ini_.setCurrentSection(QStringLiteral("Options"));
    SettingsOptions o;
    ReadOptions(ini_, o);
    return o;
  }
  void WriteAll(const SettingsOptions& o) {
    INIFile::Batch batch(ini_);
    WriteGeneralSection(ini_);
    ini_.setCurrentSection(QStringLiteral("Options"));
    WriteOptions(ini_, o);
  }

  TempFolder temp_;
  QString path_;
  INIFile ini_;
};

// The file a first exit writes: "General", then "Options" with its 37 keys in this order,
// Longs with a blank for the sign of a value that is not negative, True as -1.
constexpr char kFreshFile[] =
    "[General]\r\n"
    "Software=Kelvaro\r\n"
    "Version=1.0.0\r\n"
    "Time=2026-12-19 04:30:00\r\n"
    "\r\n"
    "[Options]\r\n"
    "ShowReferenceLines=-1\r\n"
    "TemplateWithBorder= 0\r\n"
    "CircleCompass=-1\r\n"
    "Mode= 0\r\n"
    "TransparencyEditMode= 25\r\n"
    "TransparencyTemplateMode= 50\r\n"
    "Language= 9\r\n"
    "EditModeFormHeight= 0\r\n"
    "DefaultAngleMode= 0\r\n"
    "DefaultLengthMode= 0\r\n"
    "DefaultLengthFactor= 1\r\n"
    "DefaultLengthUnit=m\r\n"
    "WorksheetColor= 5197647\r\n"
    "CrossHairEnabled= 0\r\n"
    "GridEnabled= 0\r\n"
    "GridStyle= 2\r\n"
    "GridLineWidth= 2\r\n"
    "GridColor= 8224125\r\n"
    "GridSizeX= 50\r\n"
    "GridSizeY= 50\r\n"
    "GridOffsetX= 0\r\n"
    "GridOffsetY= 0\r\n"
    "LensVisible= 0\r\n"
    "LensFactor= 4\r\n"
    "LensSticked= 0\r\n"
    "LensCursorOn=-1\r\n"
    "LensHotSpotOn=-1\r\n"
    "LensHotSpotColor= 16711680\r\n"
    "LensHotSpotStyle= 2\r\n"
    "LensHotSpotDrawMode= 9\r\n"
    "LensGridOn=-1\r\n"
    "LensGridColor= 12566463\r\n"
    "LensGridDrawMode= 9\r\n"
    "LensRulTOn=-1\r\n"
    "LensRulBOn=-1\r\n"
    "LensRulTOrigin= 0\r\n"
    "LensRulBOrigin= 1\r\n";

TEST_F(SettingsFileTest, AFreshFileHoldsEveryKeyWithItsDefaultInFileOrder) {
  EXPECT_EQ(OptionKeys().size(), 37u);
  WriteAll(SettingsOptions{});
  EXPECT_EQ(QString::fromUtf8(TempFolder::Read(path_)).toStdString(), std::string(kFreshFile));
  EXPECT_TRUE(ini_.LastError().isEmpty());
}

TEST_F(SettingsFileTest, EveryValueComesBackAsItWasWritten) {
  SettingsOptions o;
  o.ShowReferenceLines = false;
  o.TemplateWithBorder = true;
  o.CircleCompass = false;
  o.Mode = 2;
  o.TransparencyEditMode = 0;
  o.TransparencyTemplateMode = 95;
  o.Language = 1031;
  o.EditModeFormHeight = 40000;  // above the 16 bits of a twips count
  o.DefaultAngleMode = 1;
  o.DefaultLengthMode = 2;
  o.DefaultLengthFactor = 2.54;
  o.DefaultLengthUnit = QStringLiteral("Zoll ä");
  o.WorksheetColor = 0x123456;
  o.CrossHairEnabled = o.GridEnabled = true;
  o.GridStyle = 1;
  o.GridLineWidth = 0;
  o.GridColor = 0xABCDEF;
  o.GridSizeX = 4;
  o.GridSizeY = 200;
  o.GridOffsetX = 199;
  o.GridOffsetY = 7;
  o.LensVisible = o.LensSticked = true;
  o.LensCursorOn = o.LensHotSpotOn = o.LensGridOn = o.LensRulTOn = o.LensRulBOn = false;
  o.LensFactor = 10;
  o.LensHotSpotColor = 0x00FF00;
  o.LensHotSpotStyle = 7;
  o.LensHotSpotDrawMode = 13;
  o.LensGridColor = 0;
  o.LensGridDrawMode = 6;
  o.LensRulTOrigin = 3;
  o.LensRulBOrigin = 2;
  WriteAll(o);

  ini_.setPath(path_);
  ini_.setCurrentSection(QStringLiteral("Options"));
  SettingsOptions back;
  ReadOptions(ini_, back);
  EXPECT_EQ(back, o);
  EXPECT_TRUE(ini_.LastError().isEmpty());
}

TEST_F(SettingsFileTest, ForeignKeysAndSectionsStayWhereTheyAre) {
  WriteFile(
      "; kept comment\r\n"
      "[Mine]\r\n"
      "a=1\r\n"
      "[Options]\r\n"
      "Mode= 1\r\n"
      "Other=x y\r\n"
      "[After]\r\n"
      "b=2\r\n");
  SettingsOptions o;
  o.Mode = 2;
  WriteAll(o);
  const QString text = QString::fromUtf8(TempFolder::Read(path_));
  EXPECT_TRUE(text.startsWith(QStringLiteral("; kept comment\r\n[Mine]\r\na=1\r\n[Options]\r\n"
                                             "Mode= 2\r\nOther=x y\r\nShowReferenceLines=-1\r\n")))
      << qPrintable(text);
  EXPECT_TRUE(text.contains(QStringLiteral("[After]\r\nb=2\r\n\r\n[General]\r\n"))) << qPrintable(text);
}

// Stored texts that the program cannot use read as the default or the nearest allowed value.
TEST_F(SettingsFileTest, BadValuesReadAsDefaultsOrClamps) {
  struct Case {
    const char* line;
    const char* field;
    double expected;
  };
  const Case cases[] = {
      {"Mode=7", "Mode", 0},
      {"Mode=-1", "Mode", 0},
      {"Mode=1E400", "Mode", 0},
      {"Mode=Template", "Mode", 0},  // a word reads as 0
      {"TransparencyEditMode=200", "TransparencyEditMode", 95},
      {"TransparencyEditMode=-5", "TransparencyEditMode", 0},
      {"TransparencyEditMode=1E400", "TransparencyEditMode", 25},
      {"TransparencyTemplateMode=nan", "TransparencyTemplateMode", 0},
      {"Language=7", "Language", 9},
      {"Language=1031", "Language", 1031},
      {"EditModeFormHeight=-300", "EditModeFormHeight", 0},
      {"EditModeFormHeight=99999999999", "EditModeFormHeight", 1000000},
      {"DefaultAngleMode=5", "DefaultAngleMode", 0},
      {"DefaultLengthMode=3", "DefaultLengthMode", 0},
      {"DefaultLengthFactor=0", "DefaultLengthFactor", 1},
      {"DefaultLengthFactor=-2", "DefaultLengthFactor", 1},
      {"DefaultLengthFactor=1E400", "DefaultLengthFactor", 1},
      {"DefaultLengthFactor=2,54", "DefaultLengthFactor", 2},  // "." is the only decimal point
      {"WorksheetColor=-16", "WorksheetColor", 0x4F4F4F},
      {"GridStyle=9", "GridStyle", 2},
      {"GridStyle=0", "GridStyle", 2},  // the dialog offers dots and lines only
      {"GridLineWidth=99", "GridLineWidth", 4},
      {"GridSizeX=0", "GridSizeX", 4},
      {"GridSizeY=100000", "GridSizeY", 200},
      {"GridOffsetX=-3", "GridOffsetX", 0},
      {"GridOffsetY=1E400", "GridOffsetY", 0},
      {"LensFactor=0", "LensFactor", 1},
      {"LensFactor=55", "LensFactor", 10},
      {"LensHotSpotStyle=8", "LensHotSpotStyle", 2},
      {"LensHotSpotDrawMode=8", "LensHotSpotDrawMode", 9},
      {"LensGridDrawMode=15", "LensGridDrawMode", 15},
      {"LensRulBOrigin=4", "LensRulBOrigin", 1},
      {"CircleCompass=0.4", "CircleCompass", 0},
      {"CircleCompass=1E400", "CircleCompass", -1},
      {"GridEnabled=yes", "GridEnabled", 0},
      {"GridEnabled=3", "GridEnabled", -1},
  };
  for (const Case& c : cases) {
    const SettingsOptions o = ReadWith(QByteArray(c.line) + "\r\n");
    const OptionKey* key = FindOptionKey(QString::fromLatin1(c.field));
    ASSERT_NE(key, nullptr) << c.field;
    double got = 0;
    if (auto* b = std::get_if<bool SettingsOptions::*>(&key->field)) got = (o.*(*b)) ? -1 : 0;
    if (auto* l = std::get_if<std::int32_t SettingsOptions::*>(&key->field)) got = o.*(*l);
    if (auto* d = std::get_if<double SettingsOptions::*>(&key->field)) got = o.*(*d);
    EXPECT_EQ(got, c.expected) << c.line;
  }
}

// The worksheet and the magnifier read and write only their own keys, by name: each key as
// the whole-section reader and writer treat it, and nothing for a name the table lacks.
TEST_F(SettingsFileTest, SingleKeysByNameReadAndWriteAsTheWholeSectionDoes) {
  WriteFile("[Options]\r\nGridSizeX=1000\r\nGridColor=-1\r\nLensRulTOn=0\r\nMode=2\r\n"
            "NoSuchKey=5\r\n");
  ini_.setCurrentSection(QStringLiteral("Options"));
  SettingsOptions o;
  for (const char* name : {"GridSizeX", "GridColor", "LensRulTOn", "NoSuchKey"}) {
    ReadOption(ini_, name, o);
  }
  SettingsOptions expected;
  expected.GridSizeX = 200;
  expected.LensRulTOn = false;
  EXPECT_EQ(o, expected);  // Mode was not asked for

  o.GridOffsetY = 9;
  o.LensSticked = true;
  {
    INIFile::Batch batch(ini_);
    for (const char* name : {"GridOffsetY", "LensSticked", "NoSuchKey"}) WriteOption(ini_, name, o);
  }
  EXPECT_EQ(TempFolder::Read(path_),
            QByteArray("[Options]\r\nGridSizeX=1000\r\nGridColor=-1\r\nLensRulTOn=0\r\n"
                       "Mode=2\r\nNoSuchKey=5\r\nGridOffsetY= 9\r\nLensSticked=-1\r\n"));
}

TEST_F(SettingsFileTest, AnEmptyUnitIsAValueAndAnEmptyNumberAFailedLoad) {
  SettingsOptions o = ReadWith("DefaultLengthUnit=\r\n");
  EXPECT_EQ(o.DefaultLengthUnit, QString());
  EXPECT_TRUE(ini_.LastError().isEmpty()) << qPrintable(ini_.LastError());

  o = ReadWith("GridSizeX=\r\n");
  EXPECT_EQ(o.GridSizeX, 50);
  EXPECT_EQ(ini_.LastError(), QStringLiteral("Failed to load file '") + path_ + "'.");

  // A file without the key keeps the default unit and reports nothing.
  o = ReadWith("Mode= 1\r\n");
  EXPECT_EQ(o.DefaultLengthUnit, QStringLiteral("m"));
  EXPECT_EQ(o.Mode, 1);
  EXPECT_TRUE(ini_.LastError().isEmpty());
}

TEST_F(SettingsFileTest, AReadOnlyFolderFailsTheSaveAndKeepsTheOldFile) {
  const QByteArray old = "[Options]\r\nMode= 1\r\n";
  WriteFile(old);
  const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
  ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
  WriteAll(SettingsOptions{});
  ::chmod(folder.constData(), 0755);
  EXPECT_EQ(ini_.LastError(), QStringLiteral("Failed to save file '") + path_ + "'.");
  EXPECT_EQ(TempFolder::Read(path_), old);
  EXPECT_TRUE(TempFolder::Others(path_).isEmpty());
}

}  // namespace
