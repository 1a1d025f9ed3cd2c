#pragma once
// The program's visible texts in English and German, looked up by numeric id, and the current
// language. The rows themselves are in MlStringTable.cpp.

#include <QString>
#include <QStringList>
#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>

class LanguageSupport;

namespace MlStringModule {

// Languages as Windows language ids, which is also how the settings file stores them.
inline constexpr std::int32_t LanguageEnglish = 9;
inline constexpr std::int32_t LanguageGerman = 1031;

// The locale ids and the info type that GetLocaleText answers.
inline constexpr std::int32_t LOCALE_USER_DEFAULT = 1024;
inline constexpr std::int32_t LOCALE_SYSTEM_DEFAULT = 2048;
inline constexpr std::int32_t LOCALE_SENGLANGUAGE = 4097;

// The about box's link. Its row names a page installed with the program, and MlString returns
// that page's file URL.
inline constexpr std::int32_t HomePageTextId = 375;

// The current language: 9 English or 1031 German once SetLanguage has run, 0 before.
std::int32_t Language();

// The text of row `id` in the current language. An id without a row, or a German lookup of a
// row without German text, gives `defaultText`. Before the first SetLanguage every lookup
// gives "", whatever the default, and controls keep their own texts.
QString MlString(std::int32_t id, const QString& defaultText);

// Makes `lcid` the current language when it is supported, English otherwise.
void SetLanguage(std::int32_t lcid);

// The supported languages, English first.
std::array<std::int32_t, 2> SupportedLanguages();

// One locale text of the operating system; "" when it has none. Only the English name of the
// language (LOCALE_SENGLANGUAGE) of the user's or system default locale is known here.
QString GetLocaleText(std::int32_t lcid, std::int32_t lctype);

// The language that start-up proposes before reading the settings file: German when the
// English name of the user's language contains "german" in any letter case, else English.
std::int32_t ProposedLanguage();

// `text` with every "%n" turned into CR LF, then every "%0", "%1", ... replaced by the
// argument of that index, in index order over the whole text the earlier replacements left
// (so "%1" also matches the start of "%10", and an argument's own "%1" is replaced when a
// second argument follows). Placeholders without an argument stay.
//
// Arguments that bring placeholders of later arguments could multiply the text without end;
// the result never grows past kMaxFormattedChars characters, or past the text and every
// argument once when that is longer: the replacement that would go beyond stops there, and
// the rest of the text stays as it is.
inline constexpr qsizetype kMaxFormattedChars = 4096;
QString FormatMlString(const QString& text, const QStringList& args);

namespace detail {
inline QString ArgText(const QString& value) {
  return value;
}
inline QString ArgText(const char* value) {
  return QString::fromUtf8(value);
}
template <std::integral T>
requires(!std::same_as<T, bool>) QString ArgText(T value) {
  if constexpr (std::is_signed_v<T>) {
    return QString::number(static_cast<qlonglong>(value));
  } else {
    return QString::number(static_cast<qulonglong>(value));
  }
}
}  // namespace detail

// The same with the arguments given one by one: strings and whole numbers. A fractional
// number is formatted by its caller first (FormatLength, FormatRatio, ...), since its text
// depends on the unit and the decimal separator.
template <typename... Args>
QString FormatMlString(const QString& text, const Args&... args) {
  return FormatMlString(text, QStringList{detail::ArgText(args)...});
}

// The shared LanguageSupport, created on the first call; it lives until the process ends.
LanguageSupport& GetLanguageSupport();

// For tests only: back to the state at process start (no language chosen yet).
void ResetLanguageForTests();

}  // namespace MlStringModule
