// Repainting 34 stencils of five patterns each (both spirals among them) on a 1920 x 1080
// surface, solid (argument 2) and dotted (argument 0): building the draw lists, drawing them,
// and the two together through the tools' own paint as the worksheet runs it. The surface is
// not cleared between repaints; that belongs to the worksheet. Last, one drag step of a
// stencil with its layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/modAPI_state.h"
#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/Windowless.h"
#include "tests/support/StartupCatalogue.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

constexpr int kStencils = 34;
constexpr int kWidth = 1920, kHeight = 1080;

void EnsureCatalogue() {
  if (modAPI::PatternCatalogueReady) return;
  BuildStartupCatalogue();
}

struct Sheet {
  explicit Sheet(std::int32_t lineWidth) : surface(kWidth, kHeight, 0xFFFFFF), dc(surface) {
    EnsureCatalogue();
    PatternSlots list;
    const int patterns[] = {7, 11, 6, 10, 14};  // both spirals, section, rectangles, ellipses
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Pattern = patterns[i];
    for (int i = 0; i < kStencils; ++i) {
      auto tool = std::make_unique<ctlRatioGrid>();
      scene.Add(*tool);
      tool->Move(0, 0, kWidth, kHeight);
      tool->setEditMode(false);
      tool->setPatternList(list);
      tool->CenterToScreen(false, 0, false, true);
      tool->CenterToScreen(false, (i - kStencils / 2) * 18.0, false, false);
      tool->setRotationAngle(i * 0.15);
      tool->setLineWidth(lineWidth);
      tool->setColor(0x00FFFF);
      tools.push_back(std::move(tool));
    }
  }
  platform::Image surface;
  platform::DeviceContext dc;
  platform::WindowlessContainer scene;
  std::vector<std::unique_ptr<ctlRatioGrid>> tools;
};

void BM_StencilDrawLists(benchmark::State& state) {
  Sheet sheet(static_cast<std::int32_t>(state.range(0)));
  std::vector<StencilDrawList> lists(kStencils);
  for (auto _ : state) {
    for (int i = 0; i < kStencils; ++i)
      BuildStencilDrawList(sheet.tools[static_cast<std::size_t>(i)]->Picture(),
                           lists[static_cast<std::size_t>(i)]);
    benchmark::DoNotOptimize(lists.data());
  }
}
BENCHMARK(BM_StencilDrawLists)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_StencilRaster(benchmark::State& state) {
  Sheet sheet(static_cast<std::int32_t>(state.range(0)));
  std::vector<StencilDrawList> lists(kStencils);
  for (int i = 0; i < kStencils; ++i)
    BuildStencilDrawList(sheet.tools[static_cast<std::size_t>(i)]->Picture(),
                         lists[static_cast<std::size_t>(i)]);
  for (auto _ : state) {
    for (const StencilDrawList& list : lists) list.Draw(sheet.dc);
    benchmark::DoNotOptimize(sheet.surface.Bits());
  }
}
BENCHMARK(BM_StencilRaster)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

// The whole repaint: every tool builds its list and draws it, through the scene.
void BM_StencilRepaint(benchmark::State& state) {
  Sheet sheet(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    sheet.scene.Paint(sheet.dc);
    benchmark::DoNotOptimize(sheet.surface.Bits());
  }
}
BENCHMARK(BM_StencilRepaint)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

// One drag step, run on every mouse movement of a drag: the step's arithmetic, its read-out,
// the layout of thirteen grips, guide lines and label, and the rebuild of the draw list for
// the repaint; far below a frame of the display. Argument: the grip dragged (0 a rotate grip,
// 1 a side grip, 2 a corner grip), with reference lines on.
void BM_StencilDragStep(benchmark::State& state) {
  EnsureCatalogue();
  modAPI::ShowReferenceLines = true;
  platform::WindowlessContainer sheet;
  ctlRatioGrid tool;
  sheet.Add(tool);
  tool.Move(0, 0, kWidth, kHeight);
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
  modAPI::ShowReferenceLines = false;
}
BENCHMARK(BM_StencilDragStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  platform::Application::InitializeForTests(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
