// A measurement tool lays itself out again on every mouse movement of a drag (texts, label
// sizes, placements), so one drag step must stay far below a frame of the display.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Application.h"
#include "worksheet/ctlMeasure.h"

namespace {

// Argument: the angle between the segments in degrees; a narrow one makes the angle label
// search outward for a place off the segments.
void BM_MeasureJunctionDragStep(benchmark::State& state) {
  ctlMeasure tool;
  tool.Move(0, 0, 1920, 1080);
  tool.setEditMode(true);
  tool.setNumber(1);
  tool.SetDefaultProperties();
  tool.CenterToScreen(false, 0, true);
  const double narrow = static_cast<double>(state.range(0)) * 3.14159265358979 / 180;
  tool.setLineB({960 + 300 * std::cos(1.73 + narrow), 540 - 300 * std::sin(1.73 + narrow), 960, 540});
  tool.UserControl_MouseDown(1, 0, 960, 540);
  float x = 960;
  for (auto _ : state) {
    x = x > 1000 ? 960 : x + 1;
    tool.UserControl_MouseMove(1, 0, x, 540);
  }
  tool.UserControl_MouseUp(1, 0, x, 540);
}
BENCHMARK(BM_MeasureJunctionDragStep)->Arg(135)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::Application::InitializeForTests(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
