#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "core/MlStringTable.h"
#include "core/clsGlobalEvents.h"
#include "platform/Language.h"
#include "platform/ProgramFiles.h"

using namespace MlStringModule;

namespace {

struct IdText {
  std::int32_t id;
  std::u16string_view text;
};

QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Every test starts as the process does: no language chosen yet.
class MlStringTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLanguageForTests(); }
  void TearDown() override {
    ResetLanguageForTests();
    platform::SetUserLanguageNameOverride(std::nullopt);
  }
};

// The ids the program's callers ask for; a row added or lost breaks some caller.
const std::vector<std::int32_t> kExpectedIds = {
    3,   6,   11,  13,  15,  17,  18,  19,  20,  24,  27,  29,  30,  32,  34,  35,  37,  39,  40,
    42,  43,  46,  47,  48,  51,  52,  53,  57,  58,  60,  61,  62,  63,  64,  65,  66,  77,  78,
    79,  80,  81,  82,  83,  84,  85,  86,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,
    101, 102, 107, 108, 109, 110, 111, 112, 113, 114, 116, 117, 119, 120, 121, 122, 123, 124, 133,
    134, 135, 136, 137, 138, 140, 141, 142, 143, 144, 145, 146, 150, 151, 152, 153, 154, 155, 156,
    157, 158, 159, 160, 161, 162, 163, 164, 165, 167, 168, 169, 170, 171, 172, 173, 175, 177, 178,
    179, 180, 181, 182, 183, 184, 185, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198,
    199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 212, 214, 215, 216, 217, 218, 219,
    220, 221, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 236, 238, 239, 240, 241,
    242, 243, 245, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275,
    276, 278, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294, 295,
    296, 297, 298, 302, 303, 304, 305, 307, 308, 309, 312, 313, 316, 317, 318, 319, 320, 321, 322,
    323, 324, 325, 326, 328, 329, 330, 331, 332, 333, 334, 335, 336, 337, 338, 340, 341, 342, 348,
    349, 350, 352, 354, 355, 374, 375, 377, 378,
    // the program's own rows: the scroll bar's tooltips, help that cannot be shown for want
    // of a program
    440, 441, 442, 460, 461};

}  // namespace

TEST_F(MlStringTest, BeforeAnyLanguageIsChosenEveryLookupIsEmpty) {
  EXPECT_EQ(Language(), 0);
  EXPECT_EQ(MlString(6, "Select color"), QString());
  std::vector<std::int32_t> ids = kExpectedIds;
  ids.insert(ids.end(), {-1, 0, 1, 379, 429});
  for (const std::int32_t id : ids) EXPECT_EQ(MlString(id, "default"), QString()) << id;
}

TEST_F(MlStringTest, IdsWithoutRowGiveTheCallersDefaultInBothLanguages) {
  for (const std::int32_t lcid : {LanguageEnglish, LanguageGerman}) {
    SetLanguage(lcid);
    for (const std::int32_t id : {-1, 0, 1, 2, 4, 100, 353, 376, 379, 429}) {
      EXPECT_EQ(MlString(id, "fallback"), QStringLiteral("fallback")) << lcid << " " << id;
      EXPECT_EQ(MlString(id, ""), QString()) << lcid << " " << id;
    }
  }
}

TEST_F(MlStringTest, ArrowGlyphRowsHaveNoGermanText) {
  SetLanguage(LanguageEnglish);
  EXPECT_EQ(MlString(101, ""), QStringLiteral("6"));
  EXPECT_EQ(MlString(102, ""), QStringLiteral("5"));
  SetLanguage(LanguageGerman);
  EXPECT_EQ(MlString(101, ""), QString());
  EXPECT_EQ(MlString(102, "5"), QStringLiteral("5"));
}

TEST_F(MlStringTest, SetLanguageAcceptsOnlyTheSupportedIds) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{9, 9}, {1031, 1031}, {1033, 9}, {7, 9},
                                                         {0, 9}, {-1, 9},      {2057, 9}};
  for (const auto& [lcid, expected] : cases) {
    ResetLanguageForTests();
    SetLanguage(lcid);
    EXPECT_EQ(Language(), expected) << lcid;
  }
  // German, then an unsupported id: back to English, not left at German.
  SetLanguage(LanguageGerman);
  SetLanguage(1036);
  EXPECT_EQ(Language(), LanguageEnglish);
  EXPECT_EQ(MlString(313, ""), QStringLiteral("infinite"));
}

TEST(MlStringTable, HoldsExactlyTheExpectedIdsInAscendingOrder) {
  std::vector<std::int32_t> english, german;
  for (const MlStringRow& row : EnglishRows()) english.push_back(row.id);
  for (const MlStringRow& row : GermanRows()) german.push_back(row.id);
  EXPECT_EQ(english, kExpectedIds);
  std::vector<std::int32_t> expectedGerman;
  for (const std::int32_t id : kExpectedIds) {
    if (id != 101 && id != 102) expectedGerman.push_back(id);
  }
  EXPECT_EQ(german, expectedGerman);
}

TEST_F(MlStringTest, GivenGermanRowsAreExact) {
  const IdText rows[] = {
      {238, u"Fehler beim Löschen der Datei '"},
      {239, u"'."},
      {240, u"Fehler beim erstellen des Verzeichnisses für die Datei '"},
      {241, u"Fehler beim Laden der Datei '"},
      {242, u"Fehler beim speichern der Datei '"},
      {261, u"Aktuelle B:H = "},
      {263, u"Neue B:H = "},
      {265, u"help_de.html"},
      {302, u"Die maximale Anzahl an Werkzeugen (33) wurde erreicht."},
      {303, u" - Bearbeiten"},
      {304, u" - Vorlage"},
      {305, u" - Pause"},
      {307, u"(Noch keine Werkzeugdatei geöffnet oder erstellt)"},
      {308, u"(Neue Werkzeugdatei)"},
      {309, u"Wollen Sie die Änderungen speichern?"},
      {312, u"Bitte geben Sie einen Einheitenumrechnungsfaktor größer als Null ein."},
      {313, u"unendlich"},
      {316, u"Kelvaro-Datei (* .KV)"},
      {317, u"Werkzeuge speichern unter"},
      {318, u"Werkzeuge laden"},
      {324, u"  Verhältnis = "},
      {326, u"Messwerkzeug %0 entfernen"},
      {329, u"B = "},
      {330, u"H = "},
      {331, u"links = "},
      {332, u"rechts = "},
      {333, u"oben = "},
      {334, u"unten = "},
      {335, u"B:H = "},
      {336, u"H:B = "},
      {374, u"Info über "},
      {377, u"Lade..."},
      {378, u"Entferne alle Werkzeuge..."},
  };
  SetLanguage(LanguageGerman);
  for (const IdText& row : rows) EXPECT_EQ(MlString(row.id, "x"), Q(row.text)) << row.id;
}

TEST_F(MlStringTest, RowsWithSignificantBlanksAndQuotesAreExact) {
  const IdText rows[] = {
      {18, u"Ratio "},
      {20, u"Position "},
      {30, u"Size "},
      {35, u"Angle "},
      {40, u"Center "},
      {47, u"Length "},
      {51, u"Vertical angle "},
      {79, u"\"Hot spot\" mark visible"},
      {111, u" Bottom and right scales "},
      {112, u" Top and left scales "},
      {113, u" Grid "},
      {114, u" \"Hot spot\" mark "},
      {138, u" Unit of line length "},
      {142, u" Unit of angle "},
      {154, u"Pause and minimize.  Shift+F3"},
      {155, u"Template mode and minimize.  Shift+F4"},
      {157,
       u"Edit mode: Manipulate the sizes and positions of the tools in the worksheet window.  F2"},
      {161, u"Hide the worksheet window.  F3"},
      {163,
       u"Template mode: The tools don't respond to mouse clicks, and they can be used as "
       u"templates.  F4"},
      {243, u"Magnifier "},
      {260, u" Options"},
      {261, u"Current W:H = "},
      {263, u"New W:H = "},
      {264, u" Worksheet"},
      {303, u" - Edit"},
      {304, u" - Template"},
      {305, u" - Pause"},
      {324, u"  ratio = "},
      {325, u"Measurement Tool "},
      {328, u"Remove stencil tool "},
      {329, u"W = "},
      {330, u"H = "},
      {331, u"left = "},
      {332, u"right = "},
      {333, u"top = "},
      {334, u"bottom = "},
      {335, u"W:H = "},
      {336, u"H:W = "},
      {374, u"About "},
  };
  SetLanguage(LanguageEnglish);
  for (const IdText& row : rows) EXPECT_EQ(MlString(row.id, "x"), Q(row.text)) << row.id;
  EXPECT_EQ(MlString(79, "").count(QLatin1Char('"')), 2);
  EXPECT_FALSE(MlString(79, "").contains(QLatin1Char('\\')));
}

TEST_F(MlStringTest, HelpPageAndQuoteRowsInBothLanguages) {
  SetLanguage(LanguageEnglish);
  EXPECT_EQ(MlString(265, ""), QStringLiteral("help_en.html"));
  EXPECT_EQ(MlString(239, ""), QStringLiteral("'."));
  SetLanguage(LanguageGerman);
  EXPECT_EQ(MlString(265, ""), QStringLiteral("help_de.html"));
  EXPECT_EQ(MlString(239, ""), QStringLiteral("'."));
}

// The German text must keep what the program relies on: the blanks that join it to its
// neighbours, the two blanks before a key name, placeholders and access-key marks.
TEST(MlStringTable, GermanRowsKeepBlanksPlaceholdersAndMnemonics) {
  const auto leading = [](const QString& s) {
    qsizetype n = 0;
    while (n < s.size() && s[n] == QLatin1Char(' ')) ++n;
    return n;
  };
  const auto trailing = [](const QString& s) {
    qsizetype n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == QLatin1Char(' ')) ++n;
    return n;
  };
  // "%n" and "%" followed by digits, as FormatMlString replaces them.
  const auto placeholders = [](const QString& s) {
    std::multiset<QString> found;
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
      if (s[i] != QLatin1Char('%')) continue;
      qsizetype end = i + 1;
      if (s[end] == QLatin1Char('n')) {
        ++end;
      } else {
        while (end < s.size() && s[end].isDigit()) ++end;
      }
      if (end > i + 1) found.insert(s.mid(i, end - i));
    }
    return found;
  };
  const auto mnemonics = [](const QString& s) { return s.count(QLatin1Char('&')); };
  const auto innerDoubleBlank = [&](const QString& s) {
    return s.mid(leading(s), s.size() - leading(s) - trailing(s)).contains(QStringLiteral("  "));
  };

  std::size_t compared = 0;
  for (const MlStringRow& german : GermanRows()) {
    const auto english = std::find_if(EnglishRows().begin(), EnglishRows().end(),
                                      [&](const MlStringRow& r) { return r.id == german.id; });
    ASSERT_NE(english, EnglishRows().end()) << german.id;
    const QString en = Q(english->text), de = Q(german.text);
    EXPECT_FALSE(de.trimmed().isEmpty()) << german.id;
    EXPECT_EQ(leading(de), leading(en)) << german.id << " [" << de.toStdString() << "]";
    EXPECT_EQ(trailing(de), trailing(en)) << german.id << " [" << de.toStdString() << "]";
    EXPECT_EQ(innerDoubleBlank(de), innerDoubleBlank(en)) << german.id;
    EXPECT_EQ(placeholders(de), placeholders(en)) << german.id;
    EXPECT_EQ(mnemonics(de), mnemonics(en)) << german.id;
    ++compared;
  }
  EXPECT_EQ(compared, EnglishRows().size() - 2);
}

TEST_F(MlStringTest, HomePageRowIsTheInstalledHelpPageAsFileUrl) {
  const QString expected = platform::LocalFileUrl(platform::ProgramFilePath("help_en.html"));
  ASSERT_TRUE(expected.startsWith(QStringLiteral("file:///")));
  for (const std::int32_t lcid : {LanguageEnglish, LanguageGerman}) {
    SetLanguage(lcid);
    EXPECT_EQ(MlString(HomePageTextId, ""), expected) << lcid;
  }
}

TEST(FormatMlString, LineBreaksAndPlaceholders) {
  EXPECT_EQ(FormatMlString("one%ntwo%n"), QStringLiteral("one\r\ntwo\r\n"));
  EXPECT_EQ(FormatMlString("upper %N stays"), QStringLiteral("upper %N stays"));
  EXPECT_EQ(FormatMlString("no args %0 %1"), QStringLiteral("no args %0 %1"));
  EXPECT_EQ(FormatMlString("Remove measurement tool %0", 3),
            QStringLiteral("Remove measurement tool 3"));
  EXPECT_EQ(FormatMlString("%1 before %0, %0 again", "a", QStringLiteral("b")),
            QStringLiteral("b before a, a again"));
  EXPECT_EQ(FormatMlString("%0|%1|%2", std::int16_t{-7}, std::int32_t{40000}, 5u),
            QStringLiteral("-7|40000|5"));
  EXPECT_EQ(FormatMlString("%0 and %1", QStringList{"x", "y"}), QStringLiteral("x and y"));
  // Earlier replacements are part of the text that later ones see.
  EXPECT_EQ(FormatMlString("%0", "x%1", "y"), QStringLiteral("xy"));
  EXPECT_EQ(FormatMlString("%0", "x%1"), QStringLiteral("x%1"));
  EXPECT_EQ(FormatMlString("%10", "a", "b"), QStringLiteral("b0"));
  // A line break made by %n is not taken for a placeholder.
  EXPECT_EQ(FormatMlString("%n%0", "z"), QStringLiteral("\r\nz"));
}

TEST(FormatMlString, ChainedPlaceholdersStopGrowing) {
  // Every argument doubles the placeholders of the next: 2^20 copies without a cap.
  QStringList doubling;
  for (int i = 0; i < 20; ++i) doubling << QStringLiteral("%%1%%1").arg(i + 1);
  doubling << QStringLiteral("x");
  const QString capped = FormatMlString("%0", doubling);
  EXPECT_LE(capped.size(), MlStringModule::kMaxFormattedChars);
  EXPECT_GT(capped.size(), MlStringModule::kMaxFormattedChars - 100);
  // Long arguments used once each are never cut, whatever their length.
  const QString path(10000, u'p');
  const QString message = FormatMlString("Failed to save file '%0' (%1).", path, "reason");
  EXPECT_EQ(message, "Failed to save file '" + path + "' (reason).");
  // One argument repeated by the text itself grows up to the cap and keeps the rest as it is.
  const QString many = FormatMlString(QString(3000, u'.') + QStringLiteral("%0%0%0"), QString(600, u'a'));
  EXPECT_EQ(many, QString(3000, u'.') + QString(600, u'a') + QStringLiteral("%0%0"));
}

TEST_F(MlStringTest, FormatsTheMeasurementToolRowInBothLanguages) {
  SetLanguage(LanguageEnglish);
  EXPECT_EQ(FormatMlString(MlString(326, "Remove measurement tool %0"), 3),
            QStringLiteral("Remove measurement tool 3"));
  SetLanguage(LanguageGerman);
  EXPECT_EQ(FormatMlString(MlString(326, "Remove measurement tool %0"), 3),
            QStringLiteral("Messwerkzeug 3 entfernen"));
}

TEST_F(MlStringTest, ChangeLanguageSetsTheLanguageBeforeEverySubscriberInOrder) {
  LanguageSupport& shared = GetLanguageSupport();
  EXPECT_EQ(&shared, &GetLanguageSupport());

  std::vector<std::pair<int, QString>> seen;
  auto first = shared.LanguageChange.Subscribe([&] { seen.emplace_back(1, MlString(313, "")); });
  auto second = shared.LanguageChange.Subscribe([&] { seen.emplace_back(2, MlString(313, "")); });
  auto third = shared.LanguageChange.Subscribe([&] { seen.emplace_back(3, MlString(313, "")); });

  shared.ChangeLanguage(LanguageGerman);
  const std::vector<std::pair<int, QString>> german = {
      {1, "unendlich"}, {2, "unendlich"}, {3, "unendlich"}};
  EXPECT_EQ(seen, german);
  EXPECT_EQ(Language(), LanguageGerman);

  seen.clear();
  second.Reset();
  shared.ChangeLanguage(1033);  // unsupported: English, and the event is still raised
  const std::vector<std::pair<int, QString>> english = {{1, "infinite"}, {3, "infinite"}};
  EXPECT_EQ(seen, english);
  EXPECT_EQ(Language(), LanguageEnglish);
}

TEST(GlobalEvents, SharedInstanceDeliversTheSizeToEverySubscriberInOrder) {
  clsGlobalEvents& shared = modAPI::GetGlobalEvents();
  EXPECT_EQ(&shared, &modAPI::GetGlobalEvents());
  std::vector<std::pair<int, std::int32_t>> seen;
  auto a =
      shared.ChangeFontSizeEvent.Subscribe([&](std::int32_t size) { seen.emplace_back(1, size); });
  auto b =
      shared.ChangeFontSizeEvent.Subscribe([&](std::int32_t size) { seen.emplace_back(2, size); });
  shared.ChangeFontSize(9);
  shared.ChangeFontSize(8);
  const std::vector<std::pair<int, std::int32_t>> expected = {{1, 9}, {2, 9}, {1, 8}, {2, 8}};
  EXPECT_EQ(seen, expected);
}

TEST_F(MlStringTest, ProposedLanguageFollowsTheUsersLanguageName) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"German", LanguageGerman},     {"Swiss German", LanguageGerman}, {"GERMAN", LanguageGerman},
      {"Low German", LanguageGerman}, {"English", LanguageEnglish},     {"French", LanguageEnglish},
      {"", LanguageEnglish}};
  for (const auto& [name, expected] : cases) {
    platform::SetUserLanguageNameOverride(QString::fromUtf8(name));
    EXPECT_EQ(GetLocaleText(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE), QString::fromUtf8(name));
    EXPECT_EQ(ProposedLanguage(), expected) << name;
  }
  platform::SetUserLanguageNameOverride(QStringLiteral("German"));
  EXPECT_EQ(GetLocaleText(LOCALE_USER_DEFAULT, 4), QString());  // a type this program never asks
  EXPECT_EQ(GetLocaleText(1031, LOCALE_SENGLANGUAGE), QString());
}
