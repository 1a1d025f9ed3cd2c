// Blits run on every repaint of the full-screen worksheet and on every 15 ms tick of the
// magnifier, so a plain copy must cost about what copying the memory costs, and every other
// raster operation little more.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "reference/Loops.h"

namespace {

constexpr std::array<std::uint32_t, 10> kRops{
    platform::SRCCOPY,    platform::SRCINVERT, platform::SRCAND,    platform::SRCPAINT,
    platform::NOTSRCCOPY, platform::SRCERASE,  platform::MERGECOPY, platform::PATINVERT,
    platform::DSTINVERT,  0x00B8074A /* PSDPxax, a code without a loop of its own */};

}  // namespace

// The argument indexes kRops.
static void BM_BitBltScreen(benchmark::State& state) {
  const std::uint32_t rop = kRops[static_cast<std::size_t>(state.range(0))];
  platform::Image source(1920, 1080, 0x336699);
  platform::Image target(1920, 1080, 0);
  platform::DeviceContext dc(target);
  dc.SetBrush(0x5A5A5A);
  for (auto _ : state) {
    dc.BitBlt(0, 0, 1920, 1080, source, 0, 0, rop);
    benchmark::DoNotOptimize(target.Bits());
  }
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_BitBltScreen)->DenseRange(0, kRops.size() - 1)->Unit(benchmark::kMillisecond);

// The yardsticks of BM_BitBltScreen/0 (SRCCOPY) and /1 (SRCINVERT): a vectorised copy and
// exclusive or of the same images.
static void BM_ReferenceBlitScreen(benchmark::State& state) {
  platform::Image source(1920, 1080, 0x336699);
  platform::Image target(1920, 1080, 0);
  const std::int64_t n = 1920 * 1080;
  for (auto _ : state) {
    if (state.range(0) == 0) reference::Copy(target.Bits(), source.Bits(), n);
    else reference::Xor(target.Bits(), source.Bits(), n);
    benchmark::DoNotOptimize(target.Bits());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReferenceBlitScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The magnifier's step: a small screen area stretched to the lens. Arguments: source and
// destination side.
static void BM_StretchBltLens(benchmark::State& state) {
  const auto from = static_cast<std::int32_t>(state.range(0));
  const auto to = static_cast<std::int32_t>(state.range(1));
  platform::Image source(from, from, 0x336699);
  for (std::int32_t i = 0; i < from; ++i) source.SetPixel(i, i, 0xFFFFFF);
  platform::Image target(to, to, 0);
  platform::DeviceContext dc(target);
  for (auto _ : state) {
    dc.StretchBlt(0, 0, to, to, source, 0, 0, from, from, platform::SRCCOPY, false);
    benchmark::DoNotOptimize(target.Bits());
  }
}
BENCHMARK(BM_StretchBltLens)
    ->Args({30, 240})
    ->Args({48, 480})
    ->Args({75, 300})
    ->Args({96, 960})
    ->Unit(benchmark::kMicrosecond);

// The yardstick of BM_StretchBltLens: each destination row gathered from its source row
// through a table of columns by a vectorised loop, every row (no reuse of the row above).
static void BM_ReferenceStretchLens(benchmark::State& state) {
  const auto from = static_cast<std::int32_t>(state.range(0));
  const auto to = static_cast<std::int32_t>(state.range(1));
  platform::Image source(from, from, 0x336699);
  platform::Image target(to, to, 0);
  std::vector<std::int32_t> cols(static_cast<std::size_t>(to));
  for (std::int32_t i = 0; i < to; ++i) cols[static_cast<std::size_t>(i)] = i * from / to;
  for (auto _ : state) {
    for (std::int32_t j = 0; j < to; ++j)
      reference::Gather(target.Bits() + std::int64_t{j} * to,
                        source.Bits() + std::int64_t{j * from / to} * from, cols.data(), to);
    benchmark::DoNotOptimize(target.Bits());
  }
}
BENCHMARK(BM_ReferenceStretchLens)
    ->Args({30, 240})
    ->Args({48, 480})
    ->Args({75, 300})
    ->Args({96, 960})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
