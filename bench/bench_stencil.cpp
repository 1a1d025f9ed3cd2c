// Repainting 34 stencils of five patterns each (both spirals among them) on a 1920 x 1080
// surface, solid (argument 2) and dotted (argument 0): building the draw lists, drawing them,
// and the two together through the tools' own paint as the worksheet runs it. The surface is
// not cleared between repaints; that belongs to the worksheet.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/Windowless.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

constexpr int kStencils = 34;
constexpr int kWidth = 1920, kHeight = 1080;

struct Sheet {
  explicit Sheet(std::int32_t lineWidth) : surface(kWidth, kHeight, 0xFFFFFF), dc(surface) {
    if (!modAPI::PatternCatalogueReady) {
      modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
      modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
      MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
      PatternTable::BuildPatternTable();
    }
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

}  // namespace

int main(int argc, char** argv) {
  platform::Application::InitializeForTests(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
