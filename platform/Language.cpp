#include "platform/Language.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QLocale>
#include <QRegularExpression>
#include <QtGlobal>
#include <utility>

namespace platform {

namespace {

std::optional<QString>& Override() {
  static std::optional<QString> value;
  return value;
}

// The locale name that decides the language of messages, as the C library chooses it.
QString MessageLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QByteArray value = qgetenv(variable);
    if (!value.isEmpty()) return QString::fromLocal8Bit(value);
  }
  return QString();
}

}  // namespace

QString UserLanguageName() {
  if (Override()) return *Override();

  QString name = MessageLocaleName();
  // "de_DE.UTF-8@euro" -> "de_DE": QLocale knows neither the codeset nor the modifier.
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (name[i] == QLatin1Char('.') || name[i] == QLatin1Char('@')) {
      name.truncate(i);
      break;
    }
  }
  // POSIX names: language, optionally "_" and territory. QLocale alone would read any text
  // that starts with two letters as a language ("no-such-locale" as Norwegian); C and POSIX
  // fail here too, since they name no language.
  static const QRegularExpression shape(QStringLiteral("^[a-z]{2,3}(_[A-Z]{2}|_[0-9]{3})?$"));
  if (!shape.match(name).hasMatch()) return QString();
  const QLocale locale(name);
  // An unknown name gives the C locale, which names no language.
  if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
    return QString();
  }
  return QLocale::languageToString(locale.language());
}

void SetUserLanguageNameOverride(std::optional<QString> name) {
  Override() = std::move(name);
}

void SetToolkitLanguage(const QString& code) {
  // Owned by the application, so that it goes with it; the guard forgets it then.
  static QPointer<QTranslator> installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  if (code.isEmpty() || code == QStringLiteral("en")) return;
  auto* translator = new QTranslator(app);
  if (translator->load(QStringLiteral("qtbase_") + code,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    installed = translator;
  } else {
    delete translator;
  }
}

}  // namespace platform
