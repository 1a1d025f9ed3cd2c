// The window under the pointer is asked every 10 ms while a button shows its hover look, and a
// few times per small button near the pointer when buttons grow under it; each answer walks
// the desktop's window stack on the X server. Needs a display (run it under xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/UserControl.h"

namespace {

platform::POINTAPI g_button{0, 0};
platform::POINTAPI g_nothing{0, 0};

void BM_WindowFromPointOverButton(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::WindowFromPoint(g_button));
}
BENCHMARK(BM_WindowFromPointOverButton)->Unit(benchmark::kMicrosecond);

void BM_WindowFromPointOverDesktop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::WindowFromPoint(g_nothing));
}
BENCHMARK(BM_WindowFromPointOverDesktop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr) {
    std::printf("bench_pointer needs an X display; skipped\n");
    return 0;
  }
  platform::Application::Initialize(argc, argv);
  // A panel of 30 buttons, as the main window has.
  platform::Form form;
  form.setBorderless(true);
  form.Move(100, 100, 400, 200);
  form.Show();
  platform::FormControlHost host(form);
  std::vector<std::unique_ptr<platform::UserControl>> buttons;
  for (int i = 0; i < 30; ++i) {
    auto b = std::make_unique<platform::UserControl>();
    b->AttachTo(host);
    b->Move((i % 10) * 30, (i / 10) * 30, 25, 25);
    buttons.push_back(std::move(b));
  }
  for (int i = 0; i < 20; ++i) platform::Application::DoEvents();
  const platform::RECT r = buttons[14]->ScreenRect();
  g_button = platform::POINTAPI{r.Left + 5, r.Top + 5};
  g_nothing = platform::POINTAPI{900, 900};
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
