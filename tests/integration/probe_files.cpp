// Writes a large settings-like file again and again until it is killed, or checks one.
//   probe_files write PATH [ROUNDS]  writes generation after generation (ROUNDS, default
//                                    without end); prints "ready" after the first one
//   probe_files check PATH           prints the generation of a complete file, or fails
// KELVARO_NAMED_TEMPORARIES=1 makes the writer use named temporary files throughout, as on a
// file system without unnamed ones.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QString>

#include "core/INIFile.h"
#include "platform/Profile.h"

namespace {

constexpr int kSections = 100;
constexpr int kKeys = 12;

QString Section(int s) { return QStringLiteral("Tool %1").arg(s); }

bool WriteGeneration(INIFile& ini, long generation) {
  INIFile::Batch batch(ini);
  for (int s = 1; s <= kSections; ++s) {
    ini.setCurrentSection(Section(s));
    ini.setLongValue(QStringLiteral("Generation"), 0, static_cast<std::int32_t>(generation));
    for (int k = 0; k < kKeys; ++k) {
      ini.setStringValue(QStringLiteral("Key%1").arg(k), QString(),
                         QStringLiteral("value %1 of tool %2, generation %3").arg(k).arg(s).arg(generation));
    }
  }
  ini.setCurrentSection(QStringLiteral("End"));
  ini.setLongValue(QStringLiteral("Generation"), 0, static_cast<std::int32_t>(generation));
  return batch.Commit();
}

int Check(const QString& path) {
  platform::ProfileText text;
  if (platform::ReadProfileFile(path, text) != platform::ProfileReadStatus::Ok) {
    std::fprintf(stderr, "unreadable\n");
    return 1;
  }
  const auto generation = text.Value(QStringLiteral("End"), QStringLiteral("Generation"));
  if (!generation || text.SectionNames().size() != kSections + 1) {
    std::fprintf(stderr, "incomplete: %lld sections\n",
                 static_cast<long long>(text.SectionNames().size()));
    return 1;
  }
  for (int s = 1; s <= kSections; ++s) {
    if (text.Value(Section(s), QStringLiteral("Generation")) != generation ||
        !text.Value(Section(s), QStringLiteral("Key%1").arg(kKeys - 1))) {
      std::fprintf(stderr, "tool %d does not belong to generation %s\n", s,
                   generation->trimmed().toUtf8().constData());
      return 1;
    }
  }
  std::printf("%s\n", generation->trimmed().toUtf8().constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const QString path = QString::fromLocal8Bit(argv[2]);
  if (std::strcmp(argv[1], "check") == 0) return Check(path);
  if (std::strcmp(argv[1], "write") != 0) return 2;
  if (qEnvironmentVariableIntValue("KELVARO_NAMED_TEMPORARIES") == 1) {
    platform::SetNamedTemporaryFilesOnly(true);
  }
  const long rounds = argc > 3 ? std::atol(argv[3]) : -1;
  INIFile ini;
  ini.setPath(path);
  // Each run continues the generations of the file it finds.
  ini.setCurrentSection(QStringLiteral("End"));
  long generation = ini.LongValue(QStringLiteral("Generation"), 0);
  ini.setLastError(QString());
  for (long round = 0; rounds < 0 || round < rounds; ++round) {
    if (!WriteGeneration(ini, ++generation)) {
      std::fprintf(stderr, "%s\n", ini.LastError().toUtf8().constData());
      return 1;
    }
    if (round == 0) {
      std::printf("ready\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
