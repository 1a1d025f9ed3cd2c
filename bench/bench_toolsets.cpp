// A full tool set (34 tools) saved, compared with its file at closing, and loaded again. The
// comparison runs every time the program closes, so it must go unnoticed; saving and loading
// follow a click and must feel instant.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "core/modStorage.h"
#include "mainwindow/ToolSetFiles.h"
#include "platform/Application.h"
#include "tests/support/FakeToolWorksheet.h"
#include "tests/support/PlainToolSetWindow.h"
#include "tests/support/StartupCatalogue.h"

namespace {

// 34 tools, half of each kind, saved to a file of their own.
struct FullSet {
  FullSet() : worksheet(1920, 1080), panels(worksheet, list), window(panels), files(window) {
    panels.BindDesignTimePanels();
    for (int i = 0; i < 32; ++i) panels.AddNewControl(i % 2);
    modStorage::ToolsIni.setPath(folder.filePath(QStringLiteral("set.KV")));
    files.SaveToolsFile();
  }
  QTemporaryDir folder;
  FakeToolWorksheet worksheet;
  platform::UserControl list;
  ToolPanels panels;
  PlainToolSetWindow window;
  ToolSetFiles files;
};

void BM_SaveFullSet(benchmark::State& state) {
  FullSet set;
  for (auto _ : state) benchmark::DoNotOptimize(set.files.SaveToolsFile());
}
BENCHMARK(BM_SaveFullSet)->Unit(benchmark::kMillisecond);

void BM_ChangeTestFullSet(benchmark::State& state) {
  FullSet set;
  for (auto _ : state) benchmark::DoNotOptimize(set.files.ToolsFileUnchanged());
}
BENCHMARK(BM_ChangeTestFullSet)->Unit(benchmark::kMillisecond);

void BM_LoadFullSet(benchmark::State& state) {
  FullSet set;
  for (auto _ : state) benchmark::DoNotOptimize(set.files.LoadToolsFile());
}
BENCHMARK(BM_LoadFullSet)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::Application::InitializeForTests(argc, argv);
  BuildStartupCatalogue();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
