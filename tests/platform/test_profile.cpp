// The INI engine: lookups, edits that keep every other line, encodings, atomic replacement.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/Profile.h"
#include "support/TempFolder.h"

using platform::ProfileReadStatus;
using platform::ProfileText;

namespace {

const QByteArray kSample =
    "; written by hand\r\n"
    "[General]\r\n"
    "Software=Kelvaro\r\n"
    "\r\n"
    "[Options]\r\n"
    "  Mode = 1  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"x'\r\n"
    "Empty=\r\n"
    "mode=2\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[OPTIONS]\r\n"
    "Later=3\r\n"
    "[Foreign]\r\n"
    "Keep = this   exactly ;\r\n";

}  // namespace

TEST(ProfileText, LookupFollowsTheProfileRules) {
  const ProfileText text = ProfileText::Parse(kSample);
  struct Case {
    const char* section;
    const char* key;
    std::optional<QString> expected;
  } cases[] = {
      {"Options", "Mode", QStringLiteral("1")},  // trimmed, first of two keys wins
      {"options", "MODE", QStringLiteral("1")},  // any letter case
      {"Options", "Quoted", QStringLiteral("  padded  ")},
      {"Options", "Single", QStringLiteral("x")},
      {"Options", "Mixed", QStringLiteral("\"x'")},  // quotes that do not match stay
      {"Options", "Empty", QStringLiteral("")},
      {"Options", "NoEquals", std::nullopt},
      {"Options", "Later", std::nullopt},  // only the first section of a name is seen
      {"Foreign", "keep", QStringLiteral("this   exactly ;")},
      {"Missing", "Mode", std::nullopt},
      {"General", "Mode", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text.Value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected)
        << c.section << "/" << c.key;
  }
  EXPECT_EQ(text.SectionNames(), (QStringList{"General", "Options", "OPTIONS", "Foreign"}));
}

TEST(ProfileText, UnchangedTextSerializesByteForByte) {
  EXPECT_EQ(ProfileText::Parse(kSample).Serialize(), kSample);
  const QByteArray withBom = "\xEF\xBB\xBF[A]\r\nk=\xC3\xA4\r\n";
  EXPECT_EQ(ProfileText::Parse(withBom).Serialize(), withBom);
}

TEST(ProfileText, EditsReplaceInPlaceAndAppendAtTheEnds) {
  ProfileText text = ProfileText::Parse(kSample);
  text.SetValue("OPTIONS", "MODE", " 7");      // replaced where it stands, file's spelling kept
  text.SetValue("options", "NewKey", "new");   // after the section's last key
  text.SetValue("General", "Version", "1.0");  // before the blank line that ends the section
  text.SetValue("Tool 1", "Type", " 0");       // a new section at the end
  QByteArray expected = kSample;
  expected.replace("  Mode = 1  \r\n", "Mode= 7\r\n");
  expected.replace("mode=2\r\n", "mode=2\r\nNewKey=new\r\n");
  expected.replace("Software=Kelvaro\r\n", "Software=Kelvaro\r\nVersion=1.0\r\n");
  expected += "\r\n[Tool 1]\r\nType= 0\r\n";
  EXPECT_EQ(text.Serialize(), expected);
}

TEST(ProfileText, ANewFileIsBuiltInWriteOrder) {
  ProfileText text;
  text.SetValue("General", "Software", "Kelvaro");
  text.SetValue("Options", "Mode", " 0");
  text.SetValue("General", "Time", "2024-01-02 03:04:05");
  EXPECT_EQ(text.Serialize(),
            "[General]\r\nSoftware=Kelvaro\r\nTime=2024-01-02 03:04:05\r\n\r\n"
            "[Options]\r\nMode= 0\r\n");
}

TEST(ProfileText, LineBreaksInAValueCannotStartNewLines) {
  ProfileText text;
  text.SetValue("Options", "Unit", "m\r\n[Evil]\nMode=9");
  EXPECT_EQ(text.SectionNames(), QStringList{"Options"});
  EXPECT_EQ(text.Value("Options", "Unit"), QStringLiteral("m  [Evil] Mode=9"));
}

TEST(ProfileText, ReadsLfAndWindows1252AndWritesUtf8Crlf) {
  const ProfileText lf = ProfileText::Parse("[A]\nx=1\ny=2");
  EXPECT_EQ(lf.Value("A", "y"), QStringLiteral("2"));
  EXPECT_EQ(lf.Serialize(), "[A]\r\nx=1\r\ny=2\r\n");

  // Bytes that are not UTF-8: the Windows code page, umlauts and the euro sign included.
  const ProfileText ansi = ProfileText::Parse(
      "[Gr\xFC\xDF"
      "e]\r\nEinheit=\xB5m\r\nName=M\xFCller \x80\r\n");
  EXPECT_EQ(ansi.SectionNames(), QStringList{QStringLiteral(u"Grüße")});
  EXPECT_EQ(ansi.Value(QStringLiteral(u"grüße"), "einheit"), QStringLiteral(u"µm"));
  EXPECT_EQ(ansi.Value(QStringLiteral(u"Grüße"), "Name"), QStringLiteral(u"Müller €"));
  EXPECT_EQ(ansi.Serialize(),
            QStringLiteral(u"[Grüße]\r\nEinheit=µm\r\nName=Müller €\r\n").toUtf8());
}

TEST(ProfileFile, MissingUnreadableAndSpecialFiles) {
  TempFolder tmp;
  ProfileText text;
  EXPECT_EQ(platform::ReadProfileFile(tmp.Path("none.ini"), text), ProfileReadStatus::Missing);
  EXPECT_EQ(platform::ReadProfileFile(tmp.Path("no/folder.ini"), text), ProfileReadStatus::Missing);
  EXPECT_EQ(platform::ReadProfileFile(QString(), text), ProfileReadStatus::Missing);
  QDir().mkpath(tmp.Path("adir"));
  EXPECT_EQ(platform::ReadProfileFile(tmp.Path("adir"), text), ProfileReadStatus::Failed);
  // A named pipe must neither hang nor be taken for a file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.Path("pipe")).constData(), 0600), 0);
  EXPECT_EQ(platform::ReadProfileFile(tmp.Path("pipe"), text), ProfileReadStatus::Failed);

  EXPECT_EQ(platform::GetProfileString(tmp.Path("none.ini"), "A", "k", "dflt", 254),
            QStringLiteral("dflt"));
  EXPECT_EQ(platform::GetProfileString(tmp.Path("none.ini"), "A", "k", "abcdef", 3),
            QStringLiteral("abc"));
}

TEST(ProfileFile, WriteCreatesTheFileButNotTheFolder) {
  TempFolder tmp;
  EXPECT_TRUE(platform::WriteProfileString(tmp.Path("a.ini"), "S", "k", "v"));
  EXPECT_EQ(TempFolder::Read(tmp.Path("a.ini")), "[S]\r\nk=v\r\n");
  EXPECT_FALSE(platform::WriteProfileString(tmp.Path("sub/a.ini"), "S", "k", "v"));
  EXPECT_FALSE(QFile::exists(tmp.Path("sub")));
}

TEST(ProfileFile, InterruptedReplacementLeavesTheOldFile) {
  TempFolder tmp;
  const QString path = tmp.Path("keep.ini");
  const QByteArray old = "[S]\nk=old\n";
  TempFolder::Write(path, old);
  QString seenTemp;
  auto previous = platform::SetProfileReplaceGate([&](const QString& temp, const QString&) {
    seenTemp = temp;
    EXPECT_EQ(TempFolder::Read(temp), "[S]\r\nk=new\r\n");  // complete before the rename
    EXPECT_EQ(QFileInfo(temp).absolutePath(), QFileInfo(path).absolutePath());
    return false;
  });
  EXPECT_FALSE(platform::WriteProfileString(path, "S", "k", "new"));
  platform::SetProfileReplaceGate(previous);
  EXPECT_FALSE(seenTemp.isEmpty());
  EXPECT_EQ(TempFolder::Read(path), old);
  EXPECT_TRUE(TempFolder::Others(path).isEmpty());
}

TEST(ProfileFile, ReplacementKeepsPermissionsAndSymbolicLinks) {
  TempFolder tmp;
  const QString real = tmp.Path("real.ini");
  const QString link = tmp.Path("link.ini");
  TempFolder::Write(real, "[S]\r\nk=1\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
  ASSERT_TRUE(QFile::link(real, link));
  EXPECT_TRUE(platform::WriteProfileString(link, "S", "k", "2"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(TempFolder::Read(real), "[S]\r\nk=2\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ProfileFile, AFileRewrittenByAnotherProgramIsReadAfresh) {
  TempFolder tmp;
  const QString path = tmp.Path("shared.ini");
  TempFolder::Write(path, "[S]\r\nk=1\r\n");
  EXPECT_EQ(platform::GetProfileString(path, "S", "k", "", 254), QStringLiteral("1"));
  TempFolder::Write(path, "[S]\r\nk=2\r\n");  // same size, same inode, at once
  EXPECT_EQ(platform::GetProfileString(path, "S", "k", "", 254), QStringLiteral("2"));
  EXPECT_TRUE(platform::WriteProfileString(path, "S", "k", "3"));
  EXPECT_EQ(platform::GetProfileString(path, "S", "k", "", 254), QStringLiteral("3"));
  QFile::remove(path);
  EXPECT_EQ(platform::GetProfileString(path, "S", "k", "gone", 254), QStringLiteral("gone"));
}
