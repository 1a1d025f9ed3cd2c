// The worksheet repaints its whole screen-sized surface while a stencil is dragged: fills,
// the dotted lines of every stencil, the numbers of the rulers and the copy to the window
// must together stay within a few milliseconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Windowless.h"
#include "reference/Loops.h"

namespace {
constexpr std::int32_t kW = 1920, kH = 1080;
}

static void BM_FillRectScreen(benchmark::State& state) {
  platform::Image target(kW, kH, 0);
  platform::DeviceContext dc(target);
  std::uint32_t colour = 0;
  for (auto _ : state) {
    dc.FillRect(platform::RECT{0, 0, kW, kH}, colour++ & 0xFFFFFF);
    benchmark::DoNotOptimize(target.Bits());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_FillRectScreen)->Unit(benchmark::kMillisecond);

// The yardstick of BM_FillRectScreen: a vectorised fill of the same image.
static void BM_ReferenceFillScreen(benchmark::State& state) {
  platform::Image target(kW, kH, 0);
  std::uint32_t colour = 0;
  for (auto _ : state) {
    reference::Fill(target.Bits(), std::int64_t{kW} * kH, 0xFF000000u | (colour++ & 0xFFFFFF));
    benchmark::DoNotOptimize(target.Bits());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_ReferenceFillScreen)->Unit(benchmark::kMillisecond);

// A rectangle outline and a filled rectangle a billion pixels wide: only the visible part counts.
static void BM_HugeFrame(benchmark::State& state) {
  platform::Image target(kW, kH, 0);
  platform::DeviceContext dc(target);
  dc.SetPen(platform::PS_DOT, 1, 0xFFFFFF);
  dc.SetHollowBrush();
  for (auto _ : state) {
    dc.Rectangle(5, 5, 1000000000, 1000000000);
    benchmark::DoNotOptimize(target.Bits());
  }
}
BENCHMARK(BM_HugeFrame)->Unit(benchmark::kMicrosecond);

// The lines of 34 stencils: each a dotted outline and a dozen dotted and solid lines running
// across the screen, as proportion stencils draw them.
static void BM_StencilLines(benchmark::State& state) {
  platform::Image target(kW, kH, 0x808080);
  platform::DeviceContext dc(target);
  std::mt19937 random(34);
  std::uniform_int_distribution<std::int32_t> x(0, kW - 1), y(0, kH - 1);
  std::vector<std::vector<platform::POINTAPI>> paths;
  for (int stencil = 0; stencil < 34; ++stencil) {
    for (int line = 0; line < 12; ++line)
      paths.push_back({{x(random), y(random)}, {x(random), y(random)}});
    const platform::POINTAPI a{x(random), y(random)};
    paths.push_back({a, {a.x + 300, a.y}, {a.x + 300, a.y + 200}, {a.x, a.y + 200}, a});
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      dc.SetPen(i % 3 == 0 ? platform::PS_SOLID : platform::PS_DOT, 1, 0x0000FF);
      dc.Polyline(paths[i]);
    }
    benchmark::DoNotOptimize(target.Bits());
  }
}
BENCHMARK(BM_StencilLines)->Unit(benchmark::kMillisecond);

// A grid of 300 x 300 pixels with a line every 10 pixels, as the ratio grid draws it.
static void BM_PixelGrid(benchmark::State& state) {
  platform::Image target(kW, kH, 0x808080);
  platform::DeviceContext dc(target);
  dc.SetPen(platform::PS_DOT, 1, 0);
  for (auto _ : state) {
    for (std::int32_t i = 0; i <= 300; i += 10) {
      dc.MoveTo(100 + i, 100);
      dc.LineTo(100 + i, 400);
      dc.MoveTo(100, 100 + i);
      dc.LineTo(400, 100 + i);
    }
    benchmark::DoNotOptimize(target.Bits());
  }
}
BENCHMARK(BM_PixelGrid)->Unit(benchmark::kMicrosecond);

// Forty numbers of a ruler, drawn one call each.
static void BM_TextOutNumbers(benchmark::State& state) {
  platform::Image target(kW, 40, 0xFFFFFF);
  platform::DeviceContext dc(target);
  std::vector<QString> numbers;
  for (int i = 0; i < 40; ++i) numbers.push_back(QString::number(i * 25));
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) dc.TextOut(i * 45, 10, numbers[static_cast<std::size_t>(i)]);
    benchmark::DoNotOptimize(target.Bits());
  }
}
BENCHMARK(BM_TextOutNumbers)->Unit(benchmark::kMicrosecond);

// A wide pen along a long diagonal.
static void BM_WidePenLine(benchmark::State& state) {
  platform::Image target(kW, kH, 0);
  platform::DeviceContext dc(target);
  dc.SetPen(platform::PS_SOLID, 5, 0xFFFFFF);
  for (auto _ : state) {
    dc.MoveTo(-1000000, -1000000);
    dc.LineTo(1000000, 1000000);
    benchmark::DoNotOptimize(target.Bits());
  }
}
BENCHMARK(BM_WidePenLine)->Unit(benchmark::kMicrosecond);

// The paint of a screen-sized form: its surface composed into the window's frame and copied
// to the window's backing store (Qt's offscreen platform stands in for the display).
// Argument 0: a bare form (its surface goes to the window as it is); 1: a form with a
// windowless line over its surface (surface and scene composed first).
static void BM_FormPaint(benchmark::State& state) {
  platform::Form form;
  platform::Line line;
  if (state.range(0) == 1) {
    line.setX2(kW);
    line.setY2(kH);
    form.Scene().Add(line);
  }
  form.Move(0, 0, kW, kH);
  form.Show();
  platform::Application::DoEvents();
  for (auto _ : state) {
    form.Refresh();
    platform::Application::DoEvents();
  }
  // The size the window really got: the offscreen screen must hold it.
  state.counters["width"] = form.ScaleWidth();
  state.counters["height"] = form.ScaleHeight();
  form.Unload();
  if (state.range(0) == 1) form.Scene().Remove(line);
}
BENCHMARK(BM_FormPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Qt's offscreen platform with a screen large enough for a full-screen form.
  const std::string config = "/tmp/kelvaro_bench_screen.json";
  if (FILE* f = std::fopen(config.c_str(), "w")) {
    std::fputs(
        "{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": 1920, "
        "\"height\": 1080, \"logicalDpi\": 96, \"dpr\": 1}]}",
        f);
    std::fclose(f);
    if (!std::getenv("QT_QPA_PLATFORM"))
      setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  }
  platform::Application::InitializeForTests(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
