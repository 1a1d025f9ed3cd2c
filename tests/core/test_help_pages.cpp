// The help pages describe the commands a user meets by the texts the program shows for them:
// the English page with the English rows of the string table, the German page with the German
// rows, so that a reader finds on the page the very words of the button, menu or dialog.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <string>

#include "core/MlStringModule.h"
#include "core/MlStringTable.h"
#include "platform/ProgramFiles.h"

namespace {

using MlStringModule::MlStringRow;

// The page's text as a reader sees it: no tags, the few entities the pages use, one blank for
// every run of white space.
QString PageText(const QString& name) {
  QFile file(platform::ProgramFilePath(name));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QString text = QString::fromUtf8(file.readAll());
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&deg;", "\u00b0"},
      {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    text.replace(QString::fromLatin1(entity), QString::fromUtf8(character));
  return text.simplified();
}

// A row's text as the program shows it: a blank where the table has two, an escaped quote as
// a quote, no blanks around it.
QString Shown(std::u16string_view row) {
  QString text(reinterpret_cast<const QChar*>(row.data()), static_cast<qsizetype>(row.size()));
  text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
  return text.simplified();
}

QString Row(std::span<const MlStringRow> rows, std::int32_t id) {
  for (const MlStringRow& r : rows)
    if (r.id == id) return Shown(r.text);
  return QString();
}

// The commands of the toolbar, the panels, the context menus, the magnifier's menu, the tool
// dialogs and the options, the grips' modifier keys, the save question and the tool limit.
constexpr std::int32_t kCommandTexts[] = {
    // modes and their minimised forms, the worksheet window, sliders, colour
    156, 157, 162, 163, 60, 161, 154, 155, 164, 158, 159, 160, 3,
    // the five toggles, adding tools, the files, screenshot, help, options
    173, 172, 85, 337, 338, 152, 153, 151, 63, 170, 168, 169, 150, 171, 167, 165,
    // the stencil panel and its step buttons
    209, 189, 207, 208, 183, 178, 190, 188, 6, 191, 175, 177, 192, 187, 184, 185, 179, 180, 181,
    182, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 11,
    // the measurement panel
    216, 217, 220, 218, 219, 221, 212, 214, 215,
    // the grips of a stencil
    320, 321, 322, 323,
    // the worksheet's context menu and the magnifier's
    57, 58, 61, 62, 64, 80, 340, 341, 342, 83, 84, 65, 66, 77, 78, 79, 81, 82,
    // the tool dialogs
    42, 124, 122, 230, 116, 117, 123, 144, 145, 146, 133, 142, 141, 140, 138, 137, 135, 134, 136,
    236, 143,
    // the options and the about box
    228, 229, 348,
    // the save question, the tool limit, the path label
    309, 302, 307, 308,
    // the pattern a new stencil starts with
    285};

TEST(HelpPages, DescribeEveryCommandInTheProgramsOwnWords) {
  const struct {
    const char* page;
    std::span<const MlStringRow> rows;
  } pages[] = {{"help_en.html", MlStringModule::EnglishRows()},
               {"help_de.html", MlStringModule::GermanRows()}};
  for (const auto& p : pages) {
    const QString text = PageText(QString::fromLatin1(p.page));
    ASSERT_FALSE(text.isEmpty()) << p.page << " not found beside the tests";
    for (const std::int32_t id : kCommandTexts) {
      const QString shown = Row(p.rows, id);
      ASSERT_FALSE(shown.isEmpty()) << "no row " << id;
      EXPECT_TRUE(text.contains(shown)) << p.page << " lacks text " << id << ": \""
                                        << shown.toStdString() << "\"";
    }
  }
}

// The German page names the patterns as the German program does, and neither page claims a
// minimising F2.
TEST(HelpPages, GermanPageUsesGermanPatternNamesAndNoPageMinimisesWithF2) {
  const QString german = PageText(QStringLiteral("help_de.html"));
  ASSERT_FALSE(german.isEmpty());
  for (std::int32_t id = 280; id <= 298; ++id) {
    const QString english = Row(MlStringModule::EnglishRows(), id);
    if (english.isEmpty() || english == Row(MlStringModule::GermanRows(), id)) continue;
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(english)));
    EXPECT_FALSE(german.contains(word)) << "English pattern name on the German page: "
                                        << english.toStdString();
  }
  const QRegularExpression shiftF2(QStringLiteral("(Shift|Umschalt)\\s*\\+\\s*F2"));
  for (const char* page : {"help_en.html", "help_de.html"}) {
    const QString text = PageText(QString::fromLatin1(page));
    EXPECT_FALSE(text.contains(shiftF2)) << page;
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("F2, F3 (and|und) F4 (also minimise|zusätzlich)"))))
        << page << " says F2 minimises";
  }
}

}  // namespace
