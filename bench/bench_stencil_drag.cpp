// A stencil runs one drag step on every mouse movement of a drag: the step's arithmetic, its
// read-out, the layout of thirteen grips, guide lines and label, and the rebuild of its draw
// list for the repaint. One step must stay far below a frame of the display.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "platform/Application.h"
#include "platform/Windowless.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

// Argument: the grip dragged (0 a rotate grip, 1 a side grip, 2 a corner grip), with
// reference lines on, on a 1920 x 1080 worksheet.
void BM_StencilDragStep(benchmark::State& state) {
  if (!modAPI::PatternCatalogueReady) {
    modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
    modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
    MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
    PatternTable::BuildPatternTable();
  }
  modAPI::ShowReferenceLines = true;
  platform::WindowlessContainer sheet;
  ctlRatioGrid tool;
  sheet.Add(tool);
  tool.Move(0, 0, 1920, 1080);
  tool.SetDefaultProperties();
  tool.setRectBound({700, 400, 1199, 699});
  const GripKind kinds[] = {GripKind::Rotate, GripKind::Side, GripKind::Corner};
  const platform::Shape& grip = tool.Grip(kinds[state.range(0)], 1);
  const float x0 = grip.Left() + grip.Width() / 2, y0 = grip.Top() + grip.Height() / 2;
  tool.UserControl_MouseDown(1, 0, x0, y0);
  float d = 0;
  for (auto _ : state) {
    d = d > 40 ? 0 : d + 1;
    tool.UserControl_MouseMove(1, 0, x0 + d, y0 + d / 2);
    benchmark::DoNotOptimize(tool.DrawList().Items().size());
  }
  tool.UserControl_MouseUp(1, 0, x0 + d, y0 + d / 2);
}
BENCHMARK(BM_StencilDragStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::Application::InitializeForTests(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
