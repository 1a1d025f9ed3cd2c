#pragma once
// The user's language as the operating system reports it, for choosing the program's
// language at start-up.

#include <QString>
#include <optional>

namespace platform {

// The English name of the user's language ("German", "English", "Swiss German", ...), taken
// from the message locale (LC_ALL, then LC_MESSAGES, then LANG, the first one set). "" when
// none is set or the locale names no language (C, POSIX, unparsable).
QString UserLanguageName();

// The toolkit's own texts (the buttons of message boxes, the file dialogs) in the program's
// language: "de" loads the toolkit's German translation where the system has it installed,
// "" or "en" leaves them English. Does nothing before the application object exists.
void SetToolkitLanguage(const QString& code);

// Test hook: while a value is set, UserLanguageName returns it instead of asking the system.
// std::nullopt restores the system's answer.
void SetUserLanguageNameOverride(std::optional<QString> name);

}  // namespace platform
