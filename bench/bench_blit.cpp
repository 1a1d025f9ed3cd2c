// Blits run on every repaint of the full-screen worksheet and on every 15 ms tick of the
// magnifier, so a plain copy must cost about what copying the memory costs.
#include <benchmark/benchmark.h>

#include "platform/DeviceContext.h"
#include "platform/Image.h"

// Argument 0: a plain copy; 1: a raster operation that reads the destination.
static void BM_BitBltScreen(benchmark::State& state) {
  const std::uint32_t rop = state.range(0) == 0 ? platform::SRCCOPY : platform::SRCINVERT;
  platform::Image source(1920, 1080, 0x336699);
  platform::Image target(1920, 1080, 0);
  platform::DeviceContext dc(target);
  for (auto _ : state) {
    dc.BitBlt(0, 0, 1920, 1080, source, 0, 0, rop);
    benchmark::DoNotOptimize(target.Bits());
  }
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_BitBltScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The magnifier's step: a small screen area stretched to the lens.
static void BM_StretchBltLens(benchmark::State& state) {
  platform::Image source(30, 30, 0x336699);
  platform::Image target(240, 240, 0);
  platform::DeviceContext dc(target);
  for (auto _ : state) {
    dc.StretchBlt(0, 0, 240, 240, source, 0, 0, 30, 30, platform::SRCCOPY, false);
    benchmark::DoNotOptimize(target.Bits());
  }
}
BENCHMARK(BM_StretchBltLens)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
