#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QDir>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/Language.h"
#include "platform/ProgramFiles.h"

namespace {

// Sets the three locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        qputenv(name, *value);
      } else {
        qunsetenv(name);
      }
    }
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  void Set(const char* name, const char* value) {
    saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                  ? std::optional<QByteArray>(qgetenv(name))
                                  : std::nullopt);
    if (value) {
      qputenv(name, value);
    } else {
      qunsetenv(name);
    }
  }
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

}  // namespace

TEST(UserLanguageName, ComesFromTheMessageLocaleInTheLibrarysOrder) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", nullptr, "en_US.UTF-8", "German"},
      {nullptr, "de_AT@euro", "en_US.UTF-8", "German"},
      {nullptr, nullptr, "de_CH.ISO-8859-1", "German"},
      {"", "", "de", "German"},  // empty variables count as unset
      {nullptr, nullptr, "en_GB.UTF-8", "English"},
      {"fr_FR.UTF-8", "de_DE.UTF-8", nullptr, "French"},
      {nullptr, nullptr, "C.UTF-8", ""},
      {"POSIX", nullptr, "de_DE.UTF-8", ""},
      {nullptr, nullptr, "no-such-locale", ""},
      {nullptr, nullptr, "xx_XX.UTF-8", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    LocaleEnvironment env(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(platform::UserLanguageName().toStdString(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(UserLanguageName, OverrideWinsUntilCleared) {
  LocaleEnvironment env(nullptr, nullptr, "en_US.UTF-8");
  platform::SetUserLanguageNameOverride(QStringLiteral("German"));
  EXPECT_EQ(platform::UserLanguageName(), QStringLiteral("German"));
  platform::SetUserLanguageNameOverride(QString());
  EXPECT_EQ(platform::UserLanguageName(), QString());  // a failed query is an empty name
  platform::SetUserLanguageNameOverride(std::nullopt);
  EXPECT_EQ(platform::UserLanguageName(), QStringLiteral("English"));
}

TEST(ProgramFiles, InstalledFilesLieNextToTheExecutableAndBecomeFileUrls) {
  const QString folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(QDir(folder).exists(QStringLiteral("test_platform")));
  EXPECT_EQ(platform::ProgramFilePath(QStringLiteral("help_en.html")),
            folder + QStringLiteral("/help_en.html"));
  EXPECT_EQ(platform::LocalFileUrl(QStringLiteral("/opt/my tools/help_de.html")),
            QStringLiteral("file:///opt/my%20tools/help_de.html"));
  EXPECT_EQ(platform::LocalFileUrl(QString()), QString());
}

// The toolkit's buttons follow the program's language, and back again.
TEST(ToolkitLanguage, GermanTranslatesTheToolkitsButtonsAndEnglishRestoresThem) {
  const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
  ASSERT_EQ(yes, QStringLiteral("&Yes"));
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                     QStringLiteral("/qtbase_de.qm"))) {
    GTEST_SKIP() << "the toolkit's German translation is not installed";
  }
  platform::SetToolkitLanguage(QStringLiteral("de"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
  platform::SetToolkitLanguage(QStringLiteral("de"));  // twice: still one translation
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
  platform::SetToolkitLanguage(QString());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
}
