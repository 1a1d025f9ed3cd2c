#include "core/MlStringModule.h"

#include <QChar>
#include <algorithm>
#include <vector>

#include "core/LanguageSupport.h"
#include "core/MlStringTable.h"
#include "platform/Language.h"
#include "platform/ProgramFiles.h"

namespace MlStringModule {

namespace {

std::int32_t g_language = 0;

// Lookup by id for one language: a slot per id, null where the language has no row.
class RowIndex {
 public:
  explicit RowIndex(std::span<const MlStringRow> rows) {
    for (const MlStringRow& row : rows) {
      if (row.id < 0) continue;
      const auto slot = static_cast<std::size_t>(row.id);
      if (slot >= texts_.size()) texts_.resize(slot + 1, nullptr);
      if (texts_[slot] == nullptr) texts_[slot] = &row.text;
    }
  }

  const std::u16string_view* Find(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= texts_.size()) return nullptr;
    return texts_[static_cast<std::size_t>(id)];
  }

 private:
  std::vector<const std::u16string_view*> texts_;
};

const RowIndex& EnglishIndex() {
  static const RowIndex index(EnglishRows());
  return index;
}

const RowIndex& GermanIndex() {
  static const RowIndex index(GermanRows());
  return index;
}

QString RowText(std::int32_t id, std::u16string_view text) {
  // The table is constant data for the whole run, so the string can share it.
  QString result = QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                        static_cast<qsizetype>(text.size()));
  if (id == HomePageTextId) {
    // There is no web site: the link leads to the page installed next to the program.
    return platform::LocalFileUrl(platform::ProgramFilePath(result));
  }
  return result;
}

}  // namespace

std::int32_t Language() {
  return g_language;
}

QString MlString(std::int32_t id, const QString& defaultText) {
  const RowIndex* index = nullptr;
  switch (g_language) {
    case LanguageEnglish:
      index = &EnglishIndex();
      break;
    case LanguageGerman:
      index = &GermanIndex();
      break;
    default:
      return QString();
  }
  const std::u16string_view* text = index->Find(id);
  return text != nullptr ? RowText(id, *text) : defaultText;
}

std::array<std::int32_t, 2> SupportedLanguages() {
  return {LanguageEnglish, LanguageGerman};
}

void SetLanguage(std::int32_t lcid) {
  g_language = LanguageEnglish;
  for (const std::int32_t supported : SupportedLanguages()) {
    if (supported == lcid) {
      g_language = lcid;
      break;
    }
  }
  platform::SetToolkitLanguage(g_language == LanguageGerman ? QStringLiteral("de") : QString());
}

QString GetLocaleText(std::int32_t lcid, std::int32_t lctype) {
  if (lctype != LOCALE_SENGLANGUAGE) return QString();
  if (lcid != LOCALE_USER_DEFAULT && lcid != LOCALE_SYSTEM_DEFAULT) return QString();
  return platform::UserLanguageName();
}

std::int32_t ProposedLanguage() {
  const QString name = GetLocaleText(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE).toLower();
  return name.contains(QStringLiteral("german")) ? LanguageGerman : LanguageEnglish;
}

QString FormatMlString(const QString& text, const QStringList& args) {
  QString result = text;
  result.replace(QStringLiteral("%n"), QStringLiteral("\r\n"), Qt::CaseSensitive);
  // Each argument once per placeholder can never come near this; only arguments that bring
  // placeholders for later arguments can multiply the text, and there it stops.
  qsizetype limit = text.size();
  for (const QString& arg : args) limit += arg.size();
  limit = std::max(limit, kMaxFormattedChars);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString placeholder = QLatin1Char('%') + QString::number(i);
    const QString& arg = args[i];
    QString next;
    qsizetype from = 0;
    bool full = false;
    for (qsizetype at = result.indexOf(placeholder, 0); at >= 0;
         at = result.indexOf(placeholder, from)) {
      const qsizetype grown = next.size() + (at - from) + arg.size() +
                              (result.size() - at - placeholder.size());
      if (grown > limit) {
        full = true;
        break;
      }
      next += QStringView(result).sliced(from, at - from);
      next += arg;
      from = at + placeholder.size();
    }
    next += QStringView(result).sliced(from);
    result = std::move(next);
    if (full) break;
  }
  return result;
}

LanguageSupport& GetLanguageSupport() {
  // Never destroyed, so that it outlives every subscriber, also during static destruction.
  static LanguageSupport* const shared = new LanguageSupport;
  return *shared;
}

void ResetLanguageForTests() {
  g_language = 0;
}

}  // namespace MlStringModule
