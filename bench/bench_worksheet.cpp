// The worksheet's repaints and the cross-hair's move. A repaint composes the cached grid, the
// tools and the compass into the window's frame; while a tool is dragged the others come from
// a cached layer and only the dragged one is drawn. The cross-hair move places its two line
// windows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/modAPI_state.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "tests/support/StartupCatalogue.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmWorksheet.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kStencils = 34;

void Prepare() {
  if (modAPI::PatternCatalogueReady) return;
  BuildStartupCatalogue();
}

// A worksheet of screen size without a window; its paint is what the window shows.
std::unique_ptr<frmWorksheet> Sheet(std::int32_t gridStyle, std::int32_t gridSize) {
  Prepare();
  auto ws = std::make_unique<frmWorksheet>();
  ws->Move(0, 0, kWidth, kHeight);
  ws->setGridEnabled(gridStyle != 0);
  ws->setGridStyle(gridStyle);
  ws->setGridLineWidth(2);
  modAPI::GridSizeX = gridSize;
  modAPI::GridSizeY = gridSize;
  return ws;
}

std::vector<ctlRatioGrid*> AddStencils(frmWorksheet& ws) {
  std::vector<ctlRatioGrid*> stencils;
  PatternSlots list;
  const int patterns[] = {7, 11, 6, 10, 14};  // both spirals, section, rectangles, ellipses
  for (std::size_t i = 0; i < list.size(); ++i) list[i].Pattern = patterns[i];
  for (int i = 0; i < kStencils; ++i) {
    auto* tool = dynamic_cast<ctlRatioGrid*>(ws.AddNewControl(kStencilTool));
    tool->setPatternList(list);
    tool->CenterToScreen(false, 0, false, true);
    tool->CenterToScreen(false, (i - kStencils / 2) * 18.0, false, false);
    tool->setRotationAngle(i * 0.15);
    tool->setLineWidth(2);
    tool->setColor(0x00FFFF);
    stencils.push_back(tool);
  }
  ws.setClickable(true);
  return stencils;
}

// Argument: 1 dots every 4 pixels, 2 lines every 50 pixels.
void BM_WorksheetRepaintGrid(benchmark::State& state) {
  const bool dots = state.range(0) == 1;
  auto ws = Sheet(dots ? kGridDots : kGridLines, dots ? 4 : 50);
  platform::Image frame;
  ws->PaintClient(frame);
  for (auto _ : state) {
    ws->PaintClient(frame);
    benchmark::DoNotOptimize(frame.Bits());
  }
}
BENCHMARK(BM_WorksheetRepaintGrid)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What a change of the grid's settings costs once: drawing the grid layer again.
void BM_WorksheetGridRedraw(benchmark::State& state) {
  const bool dots = state.range(0) == 1;
  auto ws = Sheet(dots ? kGridDots : kGridLines, dots ? 4 : 50);
  platform::Image frame;
  for (auto _ : state) {
    ws->RefreshGrid();
    ws->PaintClient(frame);
    benchmark::DoNotOptimize(frame.Bits());
  }
}
BENCHMARK(BM_WorksheetGridRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Every stencil drawn: the paint when nothing is being dragged.
void BM_WorksheetRepaint34Stencils(benchmark::State& state) {
  auto ws = Sheet(kGridLines, 50);
  AddStencils(*ws);
  platform::Image frame;
  for (auto _ : state) {
    ws->PaintClient(frame);
    benchmark::DoNotOptimize(frame.Bits());
  }
}
BENCHMARK(BM_WorksheetRepaint34Stencils)->Unit(benchmark::kMillisecond);

// One step of a drag of one of 34 stencils, and the repaint after it. The press on its grip
// gives it the capture and the front; each step then moves it, as a drag by the centre grip
// does, and paints the part the worksheet asks for.
void BM_WorksheetDragRepaint34Stencils(benchmark::State& state) {
  auto ws = Sheet(kGridLines, 50);
  std::vector<ctlRatioGrid*> stencils = AddStencils(*ws);
  ctlRatioGrid* dragged = stencils[kStencils / 2];
  const platform::Shape& grip = dragged->Grip(GripKind::Move, 0);
  const float x = grip.Left() + grip.Width() / 2, y = grip.Top() + grip.Height() / 2;
  ws->Scene().MouseDown(1, 0, x, y);
  ws->SelectControl(dragged);
  if (ws->Scene().CaptureHolder() != dragged) {
    state.SkipWithError("the press did not take the stencil's grip");
    return;
  }
  platform::Image frame;
  ws->PaintClient(frame);
  double step = 1, offset = 0, painted = 0;
  for (auto _ : state) {
    offset += step;
    if (offset > 300 || offset < -300) step = -step;
    modAPI::DoubleRect r = dragged->RectBound();
    r.Left += step;
    r.Right += step;
    dragged->setRectBound(r);
    // As the window does: only what the stencil drew before and draws now.
    const platform::RECT area = ws->SceneRepaintArea();
    painted += static_cast<double>(area.Right - area.Left) * (area.Bottom - area.Top);
    ws->PaintClient(frame, area);
    benchmark::DoNotOptimize(frame.Bits());
  }
  state.counters["layer_redraws"] = ws->StaticLayerRedraws();
  // The share of the window each step composes and puts.
  state.counters["area_share"] =
      painted / static_cast<double>(state.iterations()) / (static_cast<double>(kWidth) * kHeight);
  ws->Scene().MouseUp(1, 0, x, y);
}
BENCHMARK(BM_WorksheetDragRepaint34Stencils)->Unit(benchmark::kMillisecond);

// One move of the cross-hair: the clock check, the pointer and both line windows placed.
void BM_CrossHairMove(benchmark::State& state) {
  Prepare();
  frmWorksheet ws;
  ws.Load();
  ws.Move(0, 0, kWidth, kHeight);
  ws.setCrossHairEnabled(true);
  ws.setClickable(true);
  float now = 1;
  ws.setClock([&] { return now; });
  int x = 100;
  for (auto _ : state) {
    now += 0.02f;
    x = x == 100 ? 101 : 100;
    platform::SetCursorOverride(platform::POINTAPI{x, 200});
    ws.tmrCrosshair().Fire();
  }
  platform::SetCursorOverride(std::nullopt);
  ws.Unload();
}
BENCHMARK(BM_CrossHairMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  platform::Application::InitializeForTests(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
