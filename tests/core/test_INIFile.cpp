// INIFile: value encodings, defaults and failures, LastError, section lists, batches.
#include "core/INIFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <clocale>
#include <cmath>
#include <limits>

#include "core/MlStringModule.h"
#include "platform/MsgBox.h"
#include "support/TempFolder.h"

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr std::int32_t kMaxLong = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinLong = std::numeric_limits<std::int32_t>::min();

class INIFileTest : public ::testing::Test {
 protected:
  void SetUp() override { MlStringModule::SetLanguage(MlStringModule::LanguageEnglish); }
  void TearDown() override { MlStringModule::ResetLanguageForTests(); }
  QString Fixture(const QByteArray& bytes, const QString& name = QStringLiteral("f.ini")) {
    const QString path = tmp_.Path(name);
    TempFolder::Write(path, bytes);
    return path;
  }
  // An INIFile on the path with the section already current.
  void Open(INIFile& ini, const QString& path, const QString& section) {
    ini.setPath(path);
    ini.setCurrentSection(section);
  }
  TempFolder tmp_;
};

}  // namespace

TEST_F(INIFileTest, ReadsNumbersAsExistingFilesHoldThem) {
  const QString path = Fixture(
      "[Options]\r\n"
      "Half= .5\r\n"
      "Quarter=-.25\r\n"
      "Big=1E+308\r\n"
      "TooBig=1E400\r\n"
      "TooBigNeg=-1E400\r\n"
      "Tiny=1E-400\r\n"
      "Comma=1,5\r\n"
      "Trailing=12abc\r\n"
      "Leading=  12abc\r\n"
      "NegZero=-0\r\n"
      "Word=pixels\r\n"
      "Spaced=1 2.5\r\n"
      "Quoted=\" 2.5 \"\r\n"
      "Exp=2.5e3x\r\n"
      "HalfUp=2.5\r\n"
      "HalfDown=-2.5\r\n"
      "Long=99999999999\r\n"
      "Empty=\r\n");
  INIFile ini;
  Open(ini, path, "options");  // any letter case
  struct Case {
    const char* key;
    double asDouble;
    std::int32_t asLong;
  } cases[] = {
      {"Half", 0.5, 1},
      {"Quarter", -0.25, 0},
      {"Big", 1e308, kMaxLong},
      {"TooBig", kMaxDouble, kMaxLong},
      {"TooBigNeg", -kMaxDouble, kMinLong},
      {"Tiny", 0, 0},
      {"Comma", 1, 1},
      {"Trailing", 12, 12},
      {"Leading", 12, 12},
      {"NegZero", 0, 0},
      {"Word", 0, 0},
      {"Spaced", 12.5, 13},
      {"Quoted", 2.5, 3},
      {"EXP", 2500, 2500},
      {"HalfUp", 2.5, 3},
      {"HalfDown", -2.5, -3},
      {"Long", 99999999999.0, kMaxLong},
      {"Missing", 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.DoubleValue(c.key, 7), c.asDouble) << c.key;
    EXPECT_EQ(ini.LongValue(c.key, 7), c.asLong) << c.key;
  }
  EXPECT_FALSE(std::signbit(ini.DoubleValue("NegZero", 7)));
  EXPECT_EQ(ini.LastError(), QString());
  // A key that is there but empty gives the default and counts as a failed read.
  EXPECT_EQ(ini.LongValue("Empty", 7), 7);
  EXPECT_EQ(ini.LastError(), "Failed to load file '" + path + "'.");
}

// Files as they come: in the Windows-1252 code page, edited by hand, cut short.
TEST_F(INIFileTest, ReadsTheFileFormsThatToolSetFilesComeIn) {
  enum class Read { Number, Text };
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* section;
    const char* key;
    Read read;
    double number;
    const char16_t* text;
  };
  const Case cases[] = {
      {"CRLF", "[Tool 1]\r\nAX1= 3\r\nAY1= 4\r\n", "Tool 1", "AY1", Read::Number, 4, nullptr},
      {"LF", "[Tool 1]\nAX1= 3\nAY1= 4\n", "Tool 1", "AY1", Read::Number, 4, nullptr},
      {"CR LF mixed", "[Tool 1]\nAX1= 3\r\nAY1= 4\n", "Tool 1", "AY1", Read::Number, 4, nullptr},
      {"key in other letters", "[Tool 1]\r\nrectboundLEFT= 5\r\n", "Tool 1", "RectBoundLeft",
       Read::Number, 5, nullptr},
      {"section in other letters", "[TOOL 7]\r\nAX1= 6\r\n", "tool 7", "AX1", Read::Number, 6,
       nullptr},
      {"section and key with blanks", "[ tool 7 ]\r\n  AX1 =  6  \r\n", "Tool 7", "ax1",
       Read::Number, 6, nullptr},
      {"the first of two equal keys", "[Tool 1]\r\nAX1= 1\r\nax1= 2\r\n", "Tool 1", "AX1",
       Read::Number, 1, nullptr},
      {"Windows-1252 micro", "[Tool 1]\r\nLengthUnit=\xB5m\r\n", "Tool 1", "LengthUnit",
       Read::Text, 0, u"\u00B5m"},
      {"Windows-1252 square", "[Tool 1]\r\nLengthUnit=Zoll\xB2\r\n", "Tool 1", "LengthUnit",
       Read::Text, 0, u"Zoll\u00B2"},
      {"Windows-1252 euro", "[Tool 1]\r\nLengthUnit=\x80/m\r\n", "Tool 1", "LengthUnit",
       Read::Text, 0, u"\u20AC/m"},
      {"UTF-8", "[Tool 1]\r\nLengthUnit=\xC2\xB5m\r\n", "Tool 1", "LengthUnit", Read::Text, 0,
       u"\u00B5m"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF[Tool 1]\r\nLengthUnit=Zoll\xC2\xB2\r\n", "Tool 1",
       "LengthUnit", Read::Text, 0, u"Zoll\u00B2"},
      {"an empty text", "[Tool 1]\r\nLengthUnit=\r\n", "Tool 1", "LengthUnit", Read::Text, 0,
       u""},
      {"a quoted text", "[Tool 1]\r\nLengthUnit=\" cm \"\r\n", "Tool 1", "LengthUnit",
       Read::Text, 0, u"cm"},
      {"last line without a line end", "[Tool 1]\r\nAX1= 1\r\nAY1= 12.5", "Tool 1", "AY1",
       Read::Number, 12.5, nullptr},
      {"cut inside a key", "[Tool 1]\r\nAX1= 1\r\nAY", "Tool 1", "AY1", Read::Number, 7, nullptr},
      {"cut inside a header", "[Tool 1]\r\nAX1= 1\r\n[Tool", "Tool 1", "AX1", Read::Number, 1,
       nullptr},
      {"nothing but a header", "[Tool 1]", "Tool 1", "AX1", Read::Number, 7, nullptr},
      {"an empty file", "", "Tool 1", "AX1", Read::Number, 7, nullptr},
      {"a NUL in a value", QByteArray("[Tool 1]\r\nAX1= 8\0x\r\n", 21), "Tool 1", "AX1",
       Read::Number, 8, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    INIFile ini;
    Open(ini, Fixture(c.bytes), QString::fromLatin1(c.section));
    if (c.read == Read::Number) {
      EXPECT_EQ(ini.DoubleValue(QString::fromLatin1(c.key), 7), c.number);
    } else {
      EXPECT_EQ(ini.OptionalStringValue(QString::fromLatin1(c.key), QStringLiteral("m")),
                QString::fromUtf16(c.text));
    }
    EXPECT_EQ(ini.LastError(), QString());
  }
}

TEST_F(INIFileTest, NumberTextsKeepTheirFormWhateverTheLocale) {
  // A decimal comma in the C library and in Qt must not leak into the file.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  struct Case {
    double value;
    const char* text;
  } cases[] = {{120, " 120"},         {0, " 0"},
               {-0.0, " 0"},          {-1, "-1"},
               {12.5, " 12.5"},       {0.5, " 0.5"},
               {2.54, " 2.54"},       {1e308, " 1E+308"},
               {-1.5e-5, "-1.5E-05"}, {2147483647, " 2147483647"}};
  for (const Case& c : cases) {
    EXPECT_EQ(INIFile::FormatNumber(c.value), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(INIFile::ReadNumber(INIFile::FormatNumber(c.value)), c.value) << c.text;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(INIFileTest, StringReadsTrimCutAndReportEmptyResults) {
  const QString path =
      Fixture("[S]\r\nPadded=   two words   \r\nLong=" + QByteArray(300, 'x') + "\r\n");
  INIFile ini;
  Open(ini, path, "s");
  EXPECT_EQ(ini.StringValue("PADDED", ""), QStringLiteral("two words"));
  EXPECT_EQ(ini.StringValue("Long", ""), QString(254, u'x'));
  EXPECT_EQ(ini.LastError(), QString());
  EXPECT_EQ(ini.StringValue("Missing", "m"), QStringLiteral("m"));
  EXPECT_EQ(ini.LastError(), QString());
  EXPECT_EQ(ini.StringValue("Missing", ""), QString());
  EXPECT_EQ(ini.LastError(), "Failed to load file '" + path + "'.");
}

TEST_F(INIFileTest, MissingFileSectionOrReadinessGiveTheDefault) {
  INIFile fresh;
  EXPECT_EQ(fresh.SectionMax(), 0);
  EXPECT_EQ(fresh.SectionName(0), QString());
  EXPECT_EQ(fresh.LastError(), QString());

  const QString path = tmp_.Path("none.ini");
  INIFile ini;
  ini.setPath(path);
  EXPECT_EQ(ini.LongValue("Left", 7), 7);  // no current section: not ready
  ini.setLongValue("Left", 0, 5);
  EXPECT_FALSE(QFile::exists(path));
  ini.setCurrentSection("FormLens");
  EXPECT_EQ(ini.LongValue("Left", 7), 7);
  EXPECT_EQ(ini.DoubleValue("Factor", 2.54), 2.54);
  EXPECT_EQ(ini.LastError(), QString());
}

TEST_F(INIFileTest, SectionListInFileOrder) {
  INIFile ini;
  ini.setPath(Fixture("[General]\r\n[Tool 1]\r\nType= 0\r\n[Tool 2]\r\n"));
  EXPECT_EQ(ini.SectionMax(), 2);
  EXPECT_EQ(ini.SectionName(1), QStringLiteral("Tool 1"));
  EXPECT_EQ(ini.SectionName(3), QString());
  EXPECT_EQ(ini.SectionName(-1), QString());
  ini.setPath(Fixture("[Only]\r\n", "one.ini"));
  EXPECT_EQ(ini.SectionMax(), 0);
  EXPECT_EQ(ini.SectionName(0), QStringLiteral("Only"));
  ini.setPath(Fixture("no sections\r\n", "none.ini"));
  EXPECT_EQ(ini.SectionMax(), 0);
  EXPECT_EQ(ini.SectionName(0), QString());
}

TEST_F(INIFileTest, WritesKeepForeignLinesAndReadBack) {
  const QByteArray foreign = "; comment\r\n[Other]\r\nWeird = \"as is\" ;x\r\n";
  const QString path = Fixture("[Options]\r\nDefaultLengthUnit=cm\r\nForeign=1\r\n" + foreign);
  INIFile ini;
  Open(ini, path, "Options");
  ini.setStringValue("defaultlengthunit", "", "mm");
  ini.setDoubleValue("DefaultLengthFactor", 0, 2.54);
  ini.setLongValue("Mode", 0, -1);
  ini.setCurrentSection("FormLens");
  ini.setLongValue("Left", 0, 120);
  EXPECT_EQ(ini.LastError(), QString());
  EXPECT_EQ(TempFolder::Read(path),
            "[Options]\r\nDefaultLengthUnit=mm\r\nForeign=1\r\nDefaultLengthFactor= 2.54\r\n"
            "Mode=-1\r\n" +
                foreign + "\r\n[FormLens]\r\nLeft= 120\r\n");
  ini.setCurrentSection("Options");
  EXPECT_EQ(ini.DoubleValue("DefaultLengthFactor", 1), 2.54);
  EXPECT_EQ(ini.LongValue("Mode", 0), -1);
}

TEST_F(INIFileTest, OnlyTheLatestErrorIsKeptAndShownOnce) {
  const QString path = Fixture("[S]\r\nEmpty=\r\n");
  INIFile ini;
  Open(ini, path, "S");
  ini.StringValue("Empty", "");
  ini.setPath(tmp_.Path("missing/folder/x.ini"));
  EXPECT_EQ(ini.LastError(), QString());  // setting the path discards a pending error
  ini.setCurrentSection("S");
  ini.StringValue("Nothing", "");
  ini.setStringValue("k", "", "v");  // the folder is missing: the save fails
  const QString saveMessage = "Failed to save file '" + ini.Path() + "'.";
  EXPECT_EQ(ini.LastError(), saveMessage);

  platform::ScriptedMessageBoxes boxes;
  EXPECT_TRUE(ini.ShowLastError());
  EXPECT_FALSE(ini.ShowLastError());
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].prompt, saveMessage);
  EXPECT_EQ(boxes.Asked()[0].title, QStringLiteral("Kelvaro"));
  EXPECT_EQ(boxes.Asked()[0].Icon(), platform::vbCritical);
  EXPECT_EQ(boxes.Asked()[0].ButtonSet(), platform::vbOKOnly);
  EXPECT_EQ(ini.LastError(), QString());
}

TEST_F(INIFileTest, FoldersAndDeletion) {
  const QString path = tmp_.Path("config/Kelvaro/Kelvaro.ini");
  INIFile ini;
  Open(ini, path, "Options");
  ini.CreateFolderPath();
  EXPECT_TRUE(QFileInfo(tmp_.Path("config/Kelvaro")).isDir());
  ini.setLongValue("Mode", 0, 1);
  EXPECT_TRUE(QFile::exists(path));
  ini.Delete();
  EXPECT_FALSE(QFile::exists(path));
  ini.Delete();  // a missing file is no failure
  EXPECT_EQ(ini.LastError(), QString());

  TempFolder::Write(tmp_.Path("blocker"), "a file where a folder should be");
  ini.setPath(tmp_.Path("blocker/sub/x.ini"));
  ini.CreateFolderPath();
  EXPECT_EQ(ini.LastError(), "Failed to create folder for file '" + ini.Path() + "'.");
}

namespace {

// Writes into a folder that refuses writing. Returns the error text seen, or "<ok>".
QString WriteIntoLockedFolder(const QString& path) {
  INIFile ini;
  ini.setPath(path);
  ini.setCurrentSection("Options");
  ini.setLongValue("Mode", 0, 2);
  return ini.LastError().isEmpty() ? QStringLiteral("<ok>") : ini.LastError();
}

}  // namespace

TEST_F(INIFileTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  const QString folder = tmp_.Path("locked");
  const QString path = folder + QStringLiteral("/Kelvaro.ini");
  const QByteArray old = "[Options]\nMode=1\n";
  TempFolder::Write(path, old);
  const QByteArray nativeFolder = QFile::encodeName(folder);
  ASSERT_EQ(::chmod(nativeFolder.constData(), 0555), 0);
  const QString expected = "Failed to save file '" + path + "'.";
  if (::geteuid() != 0) {
    EXPECT_EQ(WriteIntoLockedFolder(path), expected);
  } else {
    // Folder modes do not bind root: the write runs in a child without privileges.
    for (QString p = tmp_.Path(QString()); p.size() > 1; p = QFileInfo(p).absolutePath()) {
      if (p == QStringLiteral("/tmp")) break;
      ::chmod(QFile::encodeName(p).constData(), 0755);
    }
    ASSERT_EQ(::chmod(nativeFolder.constData(), 0555), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(WriteIntoLockedFolder(path) == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  ::chmod(nativeFolder.constData(), 0755);
  EXPECT_EQ(TempFolder::Read(path), old);
  EXPECT_TRUE(TempFolder::Others(path).isEmpty());
}

TEST_F(INIFileTest, AnInterruptedReplacementKeepsTheOldFile) {
  const QByteArray old = "[Options]\nMode=1\n";
  const QString path = Fixture(old);
  auto previous =
      platform::SetProfileReplaceGate([](const QString&, const QString&) { return false; });
  INIFile ini;
  Open(ini, path, "Options");
  ini.setLongValue("Mode", 0, 2);
  platform::SetProfileReplaceGate(previous);
  EXPECT_EQ(ini.LastError(), "Failed to save file '" + path + "'.");
  EXPECT_EQ(TempFolder::Read(path), old);
}

TEST_F(INIFileTest, ABatchReplacesTheFileOnceAndSeesItsOwnWrites) {
  const QString path = Fixture("[General]\r\nSoftware=Old\r\n[Tool 1]\r\n[Tool 2]\r\n[Tool 3]\r\n");
  int replacements = 0;
  auto previous = platform::SetProfileReplaceGate([&](const QString&, const QString&) {
    ++replacements;
    return true;
  });
  INIFile ini;
  ini.setPath(path);
  {
    INIFile::Batch batch(ini);
    ini.Delete();
    EXPECT_TRUE(QFile::exists(path));  // nothing happens on disk before the end
    ini.setCurrentSection("General");
    ini.setStringValue("Software", "", "Kelvaro");
    ini.setCurrentSection("Tool 1");
    ini.setLongValue("Type", 0, 1);
    EXPECT_EQ(ini.LongValue("type", -1), 1);
    EXPECT_EQ(ini.StringValue("Software", "none"), QStringLiteral("none"));
    EXPECT_TRUE(batch.Commit());
  }
  platform::SetProfileReplaceGate(previous);
  EXPECT_EQ(replacements, 1);
  EXPECT_EQ(TempFolder::Read(path), "[General]\r\nSoftware=Kelvaro\r\n\r\n[Tool 1]\r\nType= 1\r\n");
  ini.setPath(path);
  EXPECT_EQ(ini.SectionMax(), 1);
}

TEST_F(INIFileTest, AFailedBatchKeepsTheOldFileAndReportsOnce) {
  const QByteArray old = "[General]\r\nSoftware=Old\r\n";
  const QString path = Fixture(old);
  auto previous =
      platform::SetProfileReplaceGate([](const QString&, const QString&) { return false; });
  INIFile ini;
  ini.setPath(path);
  ini.BeginBatch();
  ini.BeginBatch();  // nested: only the outermost end writes
  ini.Delete();
  ini.setCurrentSection("General");
  ini.setStringValue("Software", "", "New");
  EXPECT_TRUE(ini.EndBatch());
  EXPECT_EQ(ini.LastError(), QString());
  EXPECT_FALSE(ini.EndBatch());
  platform::SetProfileReplaceGate(previous);
  EXPECT_EQ(ini.LastError(), "Failed to save file '" + path + "'.");
  EXPECT_EQ(TempFolder::Read(path), old);
}

TEST_F(INIFileTest, ABatchThatOnlyDeletesRemovesTheFile) {
  const QString path = Fixture("[General]\r\n");
  INIFile ini;
  ini.setPath(path);
  ini.BeginBatch();
  ini.Delete();
  EXPECT_TRUE(ini.EndBatch());
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(INIFileTest, SettingThePathWritesAnOpenBatchFirst) {
  const QString path = Fixture("[S]\r\n");
  INIFile ini;
  ini.setPath(path);
  ini.BeginBatch();
  ini.setCurrentSection("S");
  ini.setLongValue("k", 0, 3);
  ini.setPath(path);  // re-reading the section list after a save sees the saved file
  EXPECT_FALSE(ini.InBatch());
  EXPECT_EQ(TempFolder::Read(path), "[S]\r\nk= 3\r\n");
  EXPECT_TRUE(ini.EndBatch());  // a late end is harmless
}

TEST_F(INIFileTest, MessagesFollowTheLanguage) {
  INIFile ini;
  ini.setPath(tmp_.Path("missing/x.ini"));
  ini.setCurrentSection("S");
  MlStringModule::SetLanguage(MlStringModule::LanguageGerman);
  ini.setLongValue("k", 0, 1);
  EXPECT_EQ(ini.LastError(),
            QString::fromUtf8("Fehler beim speichern der Datei '") + ini.Path() + "'.");
  ini.StringValue("k", "");
  EXPECT_EQ(ini.LastError(), "Fehler beim Laden der Datei '" + ini.Path() + "'.");
  // Before start-up has chosen a language the English text stands in.
  MlStringModule::ResetLanguageForTests();
  ini.setLongValue("k", 0, 1);
  EXPECT_EQ(ini.LastError(), "Failed to save file '" + ini.Path() + "'.");
}

TEST_F(INIFileTest, RefusedWritesReportTheSaveMessage) {
  const QByteArray old = "[Options]\r\nMode=1\r\n";
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    bool readOnly;
  } cases[] = {
      {"read-only file", "Options", "Mode", true},
      {"] in the section", "Opt]ions", "Mode", false},
      {"= in the key", "Options", "Mo=de", false},
      {"key starting with ;", "Options", ";Mode", false},
      {"key starting with [", "Options", "[Mode", false},
  };
  for (const Case& c : cases) {
    for (const bool batch : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (batch ? " in a batch" : ""));
      const QString path = Fixture(old);
      ::chmod(QFile::encodeName(path).constData(), c.readOnly ? 0444 : 0644);
      INIFile ini;
      Open(ini, path, c.section);
      if (batch) ini.BeginBatch();
      ini.setStringValue(c.key, "", "2");
      if (batch) ini.EndBatch();
      EXPECT_EQ(ini.LastError(), "Failed to save file '" + path + "'.");
      EXPECT_EQ(TempFolder::Read(path), old);
      EXPECT_TRUE(TempFolder::Others(path).isEmpty());
      ::chmod(QFile::encodeName(path).constData(), 0644);
    }
  }
}

TEST_F(INIFileTest, AReadOnlyFileIsNotDeletedEither) {
  const QByteArray old = "[Options]\r\nMode=1\r\n";
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "in a batch" : "alone");
    const QString path = Fixture(old);
    ::chmod(QFile::encodeName(path).constData(), 0444);
    INIFile ini;
    Open(ini, path, "Options");
    if (batch) ini.BeginBatch();
    ini.Delete();
    if (batch) {
      EXPECT_FALSE(ini.EndBatch());
    }
    EXPECT_FALSE(ini.LastError().isEmpty());
    EXPECT_EQ(TempFolder::Read(path), old);
    ::chmod(QFile::encodeName(path).constData(), 0644);
  }
}
