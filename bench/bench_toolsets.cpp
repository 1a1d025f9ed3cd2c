// A full tool set (34 tools) saved, compared with its file at closing, and loaded again. The
// comparison runs every time the program closes, so it must go unnoticed; saving and loading
// follow a click and must feel instant.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "core/modStorage.h"
#include "mainwindow/ToolSetFiles.h"
#include "platform/Application.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

class BenchWorksheet : public ToolWorksheet {
 public:
  BenchWorksheet() {
    Add(ToolKind::Stencil);
    Add(ToolKind::Measure);
  }
  platform::WindowlessControl* AddNewControl(ToolKind kind) override { return Add(kind); }
  void RemoveControl(platform::WindowlessControl* tool) override { tool->setVisible(false); }
  void SelectControl(const platform::WindowlessControl*) override {}
  platform::WindowlessControl* GetFirstControl(ToolKind kind) override {
    return kind == ToolKind::Stencil ? static_cast<platform::WindowlessControl*>(grids[0].get())
                                     : measures[0].get();
  }
  double ScaleWidth() const override { return 1920; }
  double ScaleHeight() const override { return 1080; }
  platform::WindowlessControl* Add(ToolKind kind) {
    platform::WindowlessControl* tool = nullptr;
    if (kind == ToolKind::Stencil) {
      grids.push_back(std::make_unique<ctlRatioGrid>());
      tool = grids.back().get();
    } else {
      measures.push_back(std::make_unique<ctlMeasure>());
      tool = measures.back().get();
    }
    tool->Move(0, 0, 1920, 1080);
    return tool;
  }
  std::vector<std::unique_ptr<ctlRatioGrid>> grids;
  std::vector<std::unique_ptr<ctlMeasure>> measures;
};

class BenchWindow : public ToolSetWindow {
 public:
  explicit BenchWindow(ToolPanels& panels) : panels_(panels) {
    panels_.Arranged = [this](std::int32_t h) { height_ = h; };
  }
  ToolPanels& Panels() override { return panels_; }
  std::int32_t ListContentHeight() const override { return height_; }
  void BeginReload(const QString&) override {}
  void EndReload() override {}
  void Repaint() override {}
  bool NoToolsFileYet() const override { return false; }
  void setNoToolsFileYet(bool) override {}
  std::int32_t PathLabelWidth() const override { return 300; }
  std::int32_t PathTextWidth(const QString& text) const override {
    return static_cast<std::int32_t>(text.size()) * 6;
  }
  void ShowPath(const QString&, std::int32_t, const QString&) override {}

 private:
  ToolPanels& panels_;
  std::int32_t height_ = 0;
};

// 34 tools, half of each kind, saved to a file of their own.
struct FullSet {
  FullSet() : panels(worksheet, list), window(panels), files(window) {
    panels.BindDesignTimePanels();
    for (int i = 0; i < 32; ++i) panels.AddNewControl(i % 2);
    modStorage::ToolsIni.setPath(folder.filePath(QStringLiteral("set.KV")));
    files.SaveToolsFile();
  }
  QTemporaryDir folder;
  BenchWorksheet worksheet;
  platform::UserControl list;
  ToolPanels panels;
  BenchWindow window;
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
  modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
  modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  PatternTable::BuildPatternTable();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
