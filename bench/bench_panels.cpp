// Adding a tool builds a panel of some forty controls and restacks the list; the 34th must
// still feel instant. A wheel notch restacks nothing but moves the content in eight steps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "mainwindow/PanelList.h"
#include "mainwindow/ToolPanels.h"
#include "platform/Application.h"
#include "tests/support/FakeToolWorksheet.h"
#include "tests/support/StartupCatalogue.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

void BM_AddThirtyFourthTool(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto worksheet = std::make_unique<FakeToolWorksheet>(1920, 1080);
    platform::UserControl list;
    auto panels = std::make_unique<ToolPanels>(*worksheet, list);
    panels->BindDesignTimePanels();
    for (int i = 0; i < 31; ++i) panels->AddNewControl(i % 2);
    state.ResumeTiming();
    benchmark::DoNotOptimize(panels->AddNewControl(0));
    state.PauseTiming();
    panels.reset();
    worksheet.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddThirtyFourthTool)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WheelNotchFullList(benchmark::State& state) {
  // 17 stencil and 17 measurement panels under a 600-pixel viewport.
  PanelList::ScrollState s;
  s.viewportHeight = 600;
  s.contentHeight = 17 * 229 + 17 * 157;
  s = PanelList::UpdateBar(s);
  bool down = true;
  for (auto _ : state) {
    const auto tops = PanelList::WheelNotch(s, down);
    if (tops.empty()) {
      down = !down;
    } else {
      s.contentTop = tops.back();
    }
    benchmark::DoNotOptimize(tops);
  }
}
BENCHMARK(BM_WheelNotchFullList)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::Application::InitializeForTests(argc, argv);
  BuildStartupCatalogue();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
