// The INI engine: lookups, edits that keep every other line, encodings, atomic replacement.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
  EXPECT_EQ(text.KeyNames("OPTIONS"),
            (QStringList{"Mode", "Quoted", "Single", "Mixed", "Empty", "mode"}));
  EXPECT_EQ(text.KeyNames("Missing"), QStringList());
}

TEST(ProfileText, UnchangedTextSerializesByteForByte) {
  EXPECT_EQ(ProfileText::Parse(kSample).Serialize(), kSample);
  const QByteArray withBom = "\xEF\xBB\xBF[A]\r\nk=\xC3\xA4\r\n";
  EXPECT_EQ(ProfileText::Parse(withBom).Serialize(), withBom);
}

// What a file says is what its rewrite says: the reader and the writer agree after one round,
// also on marks and line ends that neither would write itself.
TEST(ProfileText, AFileAndItsRewriteReadTheSame) {
  const QByteArray cases[] = {
      "\xEF\xBB\xBF\xEF\xBB\xBF[General]\r\nk=1\r\n",
      "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[General]\r\nk=1\r\n",
      "\xEF\xBB\xBF\xEF\xBB\xBF[General]\r\nk=\xB5m\r\n",  // not UTF-8 after the marks
      "[S]\r\nk=a\rb\r\n",
      "[S]\r\nk=a\r\r\n",
      "[S]\r\nk=\r\"x\"\r\n",
      "[S]\rk=1\r\n",
      "[S]\nk=a\rb\n\r",
      "k=\r\r[S]\r\nk=\r1\r\n",
  };
  const QStringList keys = {"k", "K", "x"};
  const auto said = [&keys](const ProfileText& text) {
    QStringList all;
    for (const QString& section : text.SectionNames()) {
      for (const QString& key : keys) {
        all << section + u'/' + key + u'=' + text.Value(section, key).value_or("(none)");
      }
    }
    return all;
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toPercentEncoding().toStdString());
    ProfileText first = ProfileText::Parse(bytes);
    const QStringList before = said(first);
    ProfileText second = ProfileText::Parse(first.Serialize());
    EXPECT_EQ(said(second), before);
    EXPECT_EQ(second.Serialize(), first.Serialize());
    // An edit elsewhere changes nothing of it either.
    ASSERT_TRUE(second.SetValue("Other", "x", "y"));
    ProfileText third = ProfileText::Parse(second.Serialize());
    QStringList after = said(third);
    after.removeAll("Other/k=(none)");
    after.removeAll("Other/K=(none)");
    after.removeAll("Other/x=y");
    EXPECT_EQ(after, before);
  }
  // A value with two marks before the first header still lies in that section.
  EXPECT_EQ(ProfileText::Parse(cases[0]).Value("General", "k"), std::optional<QString>("1"));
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

// A value in quotes of its own keeps them: reading takes off only the pair the writer added.
TEST(ProfileText, QuotedValuesReadBackAsTheyWereWritten) {
  struct Case {
    const char* value;
    const char* line;
  };
  const Case cases[] = {
      {"\"in\"", "k=\"\"in\"\""}, {"'ft'", "k=\"'ft'\""}, {"\"\"", "k=\"\"\"\""},
      {"\"", "k=\""},             {"\"cm", "k=\"cm"},      {"m\"", "k=m\""},
      {"'m\"", "k='m\""},          {"a \"b\" c", "k=a \"b\" c"},
  };
  for (const Case& c : cases) {
    ProfileText text;
    text.SetValue("S", "k", c.value);
    EXPECT_EQ(text.Serialize(), QByteArray("[S]\r\n") + c.line + "\r\n") << c.value;
    EXPECT_EQ(ProfileText::Parse(text.Serialize()).Value("S", "k"), QString(c.value)) << c.value;
  }
}

TEST(ProfileText, ReadsLfAndWindows1252AndWritesWindows1252Crlf) {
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
  EXPECT_EQ(ansi.Serialize(), "[Gr\xFC\xDF"
                              "e]\r\nEinheit=\xB5m\r\nName=M\xFCller \x80\r\n");
}

TEST(ProfileText, TextsOutsideTheWindowsCodePageAreWrittenInUtf8AndReadBack) {
  struct Case {
    const char16_t* value;
    QByteArray bytes;  // of the value in the written file
  };
  const Case cases[] = {
      {u"Zoll\u00B2", "Zoll\xB2"},
      {u"\u20AC \u0161", "\x80 \x9A"},
      {u"\u2192 \u00B5m", "\xE2\x86\x92 \xC2\xB5m"},  // an arrow: no byte in the code page
      {u"\u00C3\u00A9", "\xC3\x83\xC2\xA9"},  // its code page bytes would read as UTF-8
      {u"\u0081", "\x81"},
  };
  for (const Case& c : cases) {
    const QString value = QString::fromUtf16(c.value);
    ProfileText text;
    text.SetValue("S", "k", value);
    const QByteArray bytes = text.Serialize();
    EXPECT_EQ(bytes, "[S]\r\nk=" + c.bytes + "\r\n") << value.toStdString();
    EXPECT_EQ(ProfileText::Parse(bytes).Value("S", "k"), value) << value.toStdString();
  }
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

namespace {

// An unchanged file and nothing beside it: the refusal left no trace.
void ExpectUntouched(const QString& path, const QByteArray& old) {
  EXPECT_EQ(TempFolder::Read(path), old);
  EXPECT_TRUE(TempFolder::Others(path).isEmpty()) << TempFolder::Others(path).join(u' ').toStdString();
}

}  // namespace

TEST(ProfileFile, NamesTheFormatCannotHoldAreRefused) {
  TempFolder tmp;
  const QString path = tmp.Path("names.ini");
  const QByteArray old = "[S]\r\nk=1\r\n";
  TempFolder::Write(path, old);
  struct Case {
    const char* section;
    const char* key;
  } refused[] = {
      {"a]b", "k"}, {"", "k"}, {"  ", "k"}, {"S", "a=b"}, {"S", ";comment"},
      {"S", "  ;comment"}, {"S", "[T]"}, {"S", ""}, {"S", " \t "}, {"x\r\n]", "k"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.key);
    EXPECT_FALSE(platform::WriteProfileString(path, c.section, c.key, "v"));
    ProfileText text = ProfileText::Parse(old);
    EXPECT_FALSE(text.SetValue(c.section, c.key, "v"));
    EXPECT_EQ(text.Serialize(), old);
    ExpectUntouched(path, old);
  }
  // What the format can hold, however odd, is written and reads back.
  struct Good {
    const char* section;
    const char* key;
  } accepted[] = {{"[a", "b]"}, {"a;b", "c;d"}, {"a=b", "x[y"}};
  for (const Good& g : accepted) {
    EXPECT_TRUE(platform::WriteProfileString(path, g.section, g.key, "v")) << g.section;
    EXPECT_EQ(platform::GetProfileString(path, g.section, g.key, "", 254), QStringLiteral("v"))
        << g.section;
  }
}

TEST(ProfileFile, ReadOnlyFilesAndFoldersAreRefusedEvenForRoot) {
  TempFolder tmp;
  const QByteArray old = "[S]\r\nk=1\r\n";
  // A file without write permission: replacing it through its folder would undo the user's
  // protection, so the write fails and the file stays.
  const QString file = tmp.Path("ro.ini");
  TempFolder::Write(file, old);
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
  EXPECT_FALSE(platform::WriteProfileString(file, "S", "k", "2"));
  ExpectUntouched(file, old);
  // The same through a link to it.
  const QString link = tmp.Path("links/ro-link.ini");
  QDir().mkpath(tmp.Path("links"));
  ASSERT_TRUE(QFile::link(file, link));
  EXPECT_FALSE(platform::WriteProfileString(link, "S", "k", "2"));
  EXPECT_EQ(TempFolder::Read(file), old);
  // A folder without write permission takes no new file and no replacement.
  const QString folder = tmp.Path("locked");
  TempFolder::Write(folder + "/in.ini", old);
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  EXPECT_FALSE(platform::WriteProfileString(folder + "/in.ini", "S", "k", "2"));
  EXPECT_FALSE(platform::WriteProfileString(folder + "/new.ini", "S", "k", "2"));
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  ExpectUntouched(folder + "/in.ini", old);
  // Given back its write bit, the file is written as usual.
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
  EXPECT_TRUE(platform::WriteProfileString(file, "S", "k", "2"));
  EXPECT_EQ(TempFolder::Read(file), "[S]\r\nk=2\r\n");
}

TEST(ProfileFile, SymbolicLinksAreFollowedNeverReplaced) {
  TempFolder tmp;
  QDir().mkpath(tmp.Path("real"));
  QDir().mkpath(tmp.Path("view"));
  struct Case {
    const char* what;
    const char* link;      // in view/
    const char* pointsTo;  // as stored in the link
    const char* target;    // the file that must be written
    bool targetExists;
  } cases[] = {
      {"absolute, existing", "a.ini", "<abs>real/a.ini", "real/a.ini", true},
      {"relative, existing", "b.ini", "../real/b.ini", "real/b.ini", true},
      {"dangling: creates the target", "c.ini", "../real/c.ini", "real/c.ini", false},
      {"chain of two links", "d.ini", "b.ini", "real/b.ini", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString target = tmp.Path(c.target);
    if (c.targetExists && !QFile::exists(target)) TempFolder::Write(target, "[S]\r\nk=0\r\n");
    QString pointsTo = QString::fromUtf8(c.pointsTo);
    if (pointsTo.startsWith("<abs>")) pointsTo = tmp.Path(pointsTo.mid(5));
    const QString link = tmp.Path(QStringLiteral("view/") + c.link);
    ASSERT_EQ(::symlink(QFile::encodeName(pointsTo).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_TRUE(platform::WriteProfileString(link, "S", "k", c.what));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    EXPECT_EQ(platform::GetProfileString(target, "S", "k", "", 254), QString::fromUtf8(c.what));
    EXPECT_EQ(platform::GetProfileString(link, "S", "k", "", 254), QString::fromUtf8(c.what));
  }
  EXPECT_EQ(QDir(tmp.Path("view")).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 4);
  // A dangling link into a missing folder, and a loop of links, fail without a trace.
  const QString nowhere = tmp.Path("view/nowhere.ini");
  ASSERT_TRUE(QFile::link(tmp.Path("gone/x.ini"), nowhere));
  EXPECT_FALSE(platform::WriteProfileString(nowhere, "S", "k", "v"));
  EXPECT_FALSE(QFile::exists(tmp.Path("gone")));
  ASSERT_TRUE(QFile::link(tmp.Path("view/loop2.ini"), tmp.Path("view/loop1.ini")));
  ASSERT_TRUE(QFile::link(tmp.Path("view/loop1.ini"), tmp.Path("view/loop2.ini")));
  EXPECT_FALSE(platform::WriteProfileString(tmp.Path("view/loop1.ini"), "S", "k", "v"));
  EXPECT_TRUE(QFileInfo(tmp.Path("view/loop1.ini")).isSymLink());
}

TEST(ProfileFile, StaleTemporaryFilesAreRemovedBeforeAWrite) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary files" : "unnamed temporary files");
    const bool previous = platform::SetNamedTemporaryFilesOnly(named);
    TempFolder tmp;
    const QString path = tmp.Path("set.ini");
    TempFolder::Write(path, "[S]\r\nk=1\r\n");
    // Two left by killed writes, one of another writer still at work (it holds its lock), and
    // names that only look alike.
    const QStringList stale{".set.ini.kvtmp-AbC123", ".set.ini.kvtmp-000000"};
    const QStringList kept{".set.ini.kvtmp-busy01", ".set.ini.kvtmp-toolong", "set.ini.kvtmp-AbC123",
                           ".set.ini.backup", ".other.ini.kvtmp-AbC123"};
    for (const QString& name : stale + kept) TempFolder::Write(tmp.Path(name), "half");
    const int busy = ::open(QFile::encodeName(tmp.Path(kept[0])).constData(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    EXPECT_TRUE(platform::WriteProfileString(path, "S", "k", "2"));
    ::close(busy);
    QStringList left = TempFolder::Others(path);
    left.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(TempFolder::Read(path), "[S]\r\nk=2\r\n");
    platform::SetNamedTemporaryFilesOnly(previous);
  }
}

TEST(ProfileFile, NamedTemporaryFilesWhereUnnamedOnesAreMissing) {
  const bool previous = platform::SetNamedTemporaryFilesOnly(true);
  TempFolder tmp;
  const QString path = tmp.Path("fallback.ini");
  QString seenTemp;
  auto gate = platform::SetProfileReplaceGate([&](const QString& temp, const QString&) {
    seenTemp = temp;
    return TempFolder::Read(temp) == "[S]\r\nk=v\r\n";
  });
  EXPECT_TRUE(platform::WriteProfileString(path, "S", "k", "v"));
  platform::SetProfileReplaceGate(gate);
  platform::SetNamedTemporaryFilesOnly(previous);
  EXPECT_TRUE(QFileInfo(seenTemp).fileName().startsWith(".fallback.ini.kvtmp-"));
  ExpectUntouched(path, "[S]\r\nk=v\r\n");
}
