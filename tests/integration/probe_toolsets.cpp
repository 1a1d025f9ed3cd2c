// Tool-set saves killed at random moments.
//   probe_toolsets kills FOLDER ROUNDS
// builds a set of thirty tools and saves it in two arrangements, A and B, as references; then,
// ROUNDS times, a child process saves A and B over FOLDER/set.KV in turn without end and is
// killed (SIGKILL) after a random pause. After every kill the file must equal A or B byte for
// byte (the time stamp is fixed). Every second child uses named temporary files throughout,
// as on a file system without unnamed ones; a kill that leaves one behind proves that the
// kills land inside saves. Prints "ok: ..." on success, the first fault otherwise.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <random>

#include <QApplication>

#include "tests/support/FakeToolWorksheet.h"
#include "tests/support/PlainToolSetWindow.h"
#include "core/modStorage.h"
#include "mainwindow/ToolSetFiles.h"
#include "platform/LocalTime.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "tests/support/StartupCatalogue.h"

namespace {

// Thirty tools, stencils and measurement tools mixed.
void BuildSet(ToolPanels& panels) {
  for (int i = 0; i < 30; ++i) panels.AddNewControl(i % 3 == 1 ? 1 : 0);
}

// Set A (variant 0) and set B (variant 1): every tool somewhere else.
void Arrange(ToolSetFiles& files, int variant) {
  const double shift = variant * 1000.0;
  int i = 0;
  for (const auto& p : files.GetOrderedPanels()) {
    ++i;
    if (auto* g = dynamic_cast<ctlSetRatioGrid*>(p.panel)) {
      g->RefControl()->setRectBound({10.0 + i + shift, 20.0 + i, 300.5 + i + shift, 200.25 + i});
    } else if (auto* m = dynamic_cast<ctlSetMeasure*>(p.panel)) {
      m->RefControl()->setLineA({100.0 + i + shift, 300, 100, 200});
    }
  }
}

bool Save(ToolSetFiles& files, const QString& path) {
  modStorage::ToolsIni.setPath(path);
  return files.SaveToolsFile();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  QApplication app(argc, argv);
  // Every failure ends the probe with its message instead of a box nobody answers.
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest& request) {
    std::fprintf(stderr, "%s\n", request.prompt.toUtf8().constData());
    ::_exit(1);
    return 0;
  });
  platform::SetLocalTimeTextOverride(QStringLiteral("2026-12-19 04:30:00"));
  BuildStartupCatalogue();

  FakeToolWorksheet worksheet;
  platform::UserControl list;
  ToolPanels panels(worksheet, list);
  PlainToolSetWindow window(panels);
  panels.BindDesignTimePanels();
  ToolSetFiles files(window);

  if (argc != 4 || std::strcmp(argv[1], "kills") != 0) return 2;
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const long rounds = std::atol(argv[3]);
  const QString path = folder + QStringLiteral("/set.KV");
  QDir().mkpath(folder + QStringLiteral("/references"));
  BuildSet(panels);
  QByteArray reference[2];
  for (int v = 0; v < 2; ++v) {
    const QString file = folder + QStringLiteral("/references/%1.KV").arg(v == 0 ? 'A' : 'B');
    Arrange(files, v);
    if (!Save(files, file)) return 1;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 1;
    reference[v] = f.readAll();
  }
  if (reference[0] == reference[1] || !Save(files, path)) return 1;

  std::mt19937 random(12345);
  long caught = 0;
  const QString temporaries = QStringLiteral(".set.KV.kvtmp-*");
  for (long round = 0; round < rounds; ++round) {
    const bool named = round % 2 == 1;
    const qsizetype before = QDir(folder).entryList({temporaries}, QDir::Files | QDir::Hidden).size();
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
      platform::SetNamedTemporaryFilesOnly(named);
      for (long save = 0;; ++save) {
        Arrange(files, static_cast<int>((save + round) % 2));
        if (!Save(files, path)) ::_exit(1);
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(200, 6000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::fprintf(stderr, "round %ld: the saving process failed by itself\n", round);
      return 1;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "round %ld: the file is gone\n", round);
      return 1;
    }
    const QByteArray now = f.readAll();
    if (now != reference[0] && now != reference[1]) {
      std::fprintf(stderr, "round %ld: the file is neither set A nor set B (%lld bytes)\n", round,
                   static_cast<long long>(now.size()));
      return 1;
    }
    const qsizetype after = QDir(folder).entryList({temporaries}, QDir::Files | QDir::Hidden).size();
    if (named && after > before) ++caught;
  }
  // The next save sweeps what killed saves left behind.
  platform::SetNamedTemporaryFilesOnly(false);
  if (!Save(files, path)) return 1;
  const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  if (left != QStringList{QStringLiteral("set.KV")}) {
    std::fprintf(stderr, "left beside the file: %s\n", left.join(u' ').toUtf8().constData());
    return 1;
  }
  std::printf("ok: %ld kills, %ld of them inside a save with named temporary files\n", rounds,
              caught);
  return caught > 0 ? 0 : 3;
}
