// Event delivery sits under every mouse move (each tool's move reaches every other tool),
// so its cost per subscriber matters.
#include <benchmark/benchmark.h>

#include "platform/Event.h"

static void BM_EventRaise(benchmark::State& state) {
  platform::Event<int, int> event;
  std::vector<platform::Event<int, int>::Subscription> subs;
  long sink = 0;
  for (int i = 0; i < state.range(0); ++i) {
    subs.push_back(event.Subscribe([&sink](int x, int y) { sink += x + y; }));
  }
  for (auto _ : state) {
    event.Raise(1, 2);
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8)->Arg(66);

BENCHMARK_MAIN();
