// Fuzz target for the settings file: any bytes as the settings file of a start of the main
// window (every form reads its own keys and its window placement), then its exit, which writes
// the file. The written file must hold every option in its range and every placement inside
// the screen, keep every key the program does not own as it was, and a second start and exit
// must write the same file again. Built only with clang and -DKELVARO_FUZZ=ON (scripts/fuzz).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>

#include "core/INIFile.h"
#include "core/SettingsOptions.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"
#include "platform/Language.h"
#include "platform/LocalTime.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "platform/Screen.h"

namespace {

struct Host {
  QTemporaryDir dir;
  QString settings;
  QString autosave;
  std::unique_ptr<platform::ScriptedMessageBoxes> boxes;
};

Host* host = nullptr;

[[noreturn]] void Fail(const char* what, const QString& detail) {
  std::fprintf(stderr, "settings file check failed: %s: %s\n", what, qPrintable(detail));
  std::abort();
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// One start and exit of the main window on the settings file as it stands; the file it
// leaves.
QByteArray StartAndExit() {
  QFile::remove(host->autosave);  // the same tools at every start
  frmSettings::instance();
  frmSettings::unload();
  return ReadAll(host->settings);
}

bool SameName(const QString& a, const char* b) {
  return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool IsPlacementSection(const QString& section) {
  return SameName(section, "FormSettings") || SameName(section, "FormResizer") ||
         SameName(section, "FormLens");
}

// Whether the program writes this key itself.
bool Owned(const QString& section, const QString& key) {
  if (SameName(section, "General")) {
    return SameName(key, "Software") || SameName(key, "Version") || SameName(key, "Time");
  }
  if (SameName(section, "Options")) return FindOptionKey(key) != nullptr;
  if (IsPlacementSection(section)) {
    for (const char* k : {"Left", "Top", "Right", "Bottom", "WindowState"}) {
      if (SameName(key, k)) return true;
    }
  }
  return false;
}

void CheckOptions(const platform::ProfileText& out) {
  for (const OptionKey& key : OptionKeys()) {
    const QString name = QString::fromLatin1(key.name);
    const std::optional<QString> text = out.Value(QStringLiteral("Options"), name);
    if (!text) Fail("option not written", name);
    if (std::holds_alternative<QString SettingsOptions::*>(key.field)) continue;
    const double v = INIFile::ReadNumber(*text);
    bool ok = std::isfinite(v);
    if (std::holds_alternative<bool SettingsOptions::*>(key.field)) {
      ok = ok && (v == -1 || v == 0);
    } else if (!key.allowed.empty()) {
      ok = ok && std::find(key.allowed.begin(), key.allowed.end(), static_cast<std::int32_t>(v)) !=
                     key.allowed.end();
    } else {
      ok = ok && v >= key.min && v <= key.max;
    }
    if (std::holds_alternative<std::int32_t SettingsOptions::*>(key.field)) {
      ok = ok && v == std::round(v);
    }
    if (!ok) Fail("option out of range", name + u'=' + *text);
  }
}

void CheckPlacements(const platform::ProfileText& out) {
  const platform::RECT screen = platform::VirtualScreen();
  for (const char* section : {"FormSettings", "FormResizer", "FormLens"}) {
    const QString s = QString::fromLatin1(section);
    if (!out.Value(s, QStringLiteral("Left"))) continue;
    const auto number = [&](const char* key) {
      return INIFile::ReadNumber(out.Value(s, QString::fromLatin1(key)).value_or(QString()));
    };
    const double l = number("Left"), t = number("Top"), r = number("Right"), b = number("Bottom");
    const double state = number("WindowState");
    const QString rect = s + QStringLiteral(": %1 %2 %3 %4").arg(l).arg(t).arg(r).arg(b);
    if (!(l < r && t < b)) Fail("empty or inside-out placement", rect);
    if (l < screen.Left || t < screen.Top || r > screen.Right || b > screen.Bottom) {
      Fail("placement outside the screen", rect);
    }
    if (state != 1 && state != 2 && state != 3) Fail("window state", rect);
  }
}

void CheckForeignKeys(const platform::ProfileText& in, const platform::ProfileText& out) {
  for (const QString& section : in.SectionNames()) {
    for (const QString& key : in.KeyNames(section)) {
      if (Owned(section, key)) continue;
      if (in.Value(section, key) != out.Value(section, key)) {
        Fail("a foreign key changed", section + u'/' + key + QStringLiteral(": '") +
                                          in.Value(section, key).value_or("(none)") +
                                          QStringLiteral("' became '") +
                                          out.Value(section, key).value_or("(none)") + u'\'');
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  host = new Host;
  setenv("XDG_CONFIG_HOME", QFile::encodeName(host->dir.filePath("config")).constData(), 1);
  setenv("HOME", QFile::encodeName(host->dir.filePath("home")).constData(), 1);
  platform::Application::InitializeForTests(*argc, *argv);
  platform::SetUserLanguageNameOverride(QStringLiteral("English"));
  // The same time at every exit, so that two writes of the same state are the same bytes.
  platform::SetLocalTimeTextOverride(QStringLiteral("2026-12-19 04:30:00"));
  // Start-up shows what it could not read; every box is answered at once.
  host->boxes = std::make_unique<platform::ScriptedMessageBoxes>();
  RegisterMainWindowServices();
  const QString folder = host->dir.filePath("config/Kelvaro");
  QDir().mkpath(folder);
  host->settings = folder + QStringLiteral("/Kelvaro.ini");
  host->autosave = folder + QStringLiteral("/Kelvaro Tools.ini");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile f(host->settings);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(input);
  }
  const QByteArray first = StartAndExit();
  if (first.isEmpty()) Fail("no settings file written", QString());
  const platform::ProfileText in = platform::ProfileText::Parse(input);
  const platform::ProfileText out = platform::ProfileText::Parse(first);
  CheckOptions(out);
  CheckPlacements(out);
  CheckForeignKeys(in, out);
  // What one exit wrote, the next start reads and the next exit writes again unchanged.
  const QByteArray second = StartAndExit();
  if (second != first) {
    Fail("a second start and exit changed the file",
         QString::fromUtf8(first.toPercentEncoding(" =[]\r\n;-.")) + QStringLiteral(" -> ") +
             QString::fromUtf8(second.toPercentEncoding(" =[]\r\n;-.")));
  }
  return 0;
}
