// The magnifier redraws every 15 ms all day long, so one frame (capture, enlargement, grid,
// rulers, pointer, hot-spot mark and the repaint of the window) must cost almost nothing,
// in the program and in the X server together. Needs an X server (bench/bench_lens.sh
// starts one and measures the server's share).
//
//   bench_lens                       one frame at the default size and factor
//   LENS_SOAK_SECONDS=10 XSERVER_PID=<pid> bench_lens --benchmark_filter=none
//                                    the magnifier on its own 15 ms timer for that long (the
//                                    script moves the pointer meanwhile); prints the CPU of
//                                    the program and of the server per tick
//   LENS_SOAK_SECONDS=10 LENS_SOAK_IDLE=1 ...
//                                    the same with the magnifier hidden (its timer only
//                                    counts): what pointer movement costs the server anyway
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "core/MlStringModule.h"
#include "dialogs/LensModel.h"
#include "dialogs/frmLens.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Timer.h"

namespace {

// The default window: rulers on all four sides and a 300 x 300 lens at factor 4.
frmLens& ShowLens() {
  frmLens& lens = frmLens::instance();
  lens.MainTimer().setEnabled(false);
  lens.setFactor(4);
  lens.Show();
  const platform::POINTAPI nc = lens.NonClientSize();
  lens.Move(700, 80, 366 + nc.x, 342 + nc.y);
  platform::Application::DoEvents();
  return lens;
}

// A pointer path over the left part of the screen, a few pixels per frame.
platform::POINTAPI PathPoint(std::int64_t frame) {
  const double t = static_cast<double>(frame) * 0.02;
  return {static_cast<std::int32_t>(300 + 200 * std::cos(t)),
          static_cast<std::int32_t>(400 + 150 * std::sin(1.3 * t))};
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::optional<double> OtherProcessCpuSeconds(const char* pid) {
  std::ifstream stat(std::string("/proc/") + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // Fields after the command: state is field 3; utime and stime are fields 14 and 15.
  std::size_t pos = close + 2;
  for (int field = 3; field < 14; ++field) pos = text.find(' ', pos) + 1;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  char* end = nullptr;
  const double utime = std::strtod(text.c_str() + pos, &end);
  const double stime = std::strtod(end, nullptr);
  return (utime + stime) / ticks;
}

void BM_LensFrame(benchmark::State& state) {
  frmLens& lens = ShowLens();
  std::int64_t frame = 0;
  for (auto _ : state) {
    platform::SetCursorOverride(PathPoint(frame++));
    lens.tmrMain_Timer();
    platform::Application::DoEvents();  // the repaint of the window
  }
  platform::SetCursorOverride(std::nullopt);
  state.counters["shm"] = lens.CaptureUsedSharedMemory() ? 1 : 0;
}
BENCHMARK(BM_LensFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// The drawing alone, without the X server: enlargement, grid, pointer, hot-spot mark and the
// two rulers that change when the pointer moves.
void BM_LensCompose(benchmark::State& state) {
  const lens::LensLayout layout = lens::ArrangeControls(366, 342, 4, true, {});
  platform::Image capture(layout.CaptureWidth, layout.CaptureHeight, 0x336699);
  for (std::int32_t i = 0; i < capture.Width(); ++i) capture.SetPixel(i, i, 0xFFFFFF);
  platform::Image buffer(layout.Lens.Right - layout.Lens.Left, layout.Lens.Bottom - layout.Lens.Top);
  const platform::CursorImage cursor = platform::MakeCursorImage(
      24, 24, 1, 1, std::vector<std::uint32_t>(576, 0x000000),
      std::vector<std::uint8_t>(576, 255));
  lens::LensSettings settings;
  lens::RulerPainter top, left;
  platform::Image topImage, leftImage;
  std::int64_t frame = 0;
  for (auto _ : state) {
    const platform::POINTAPI p = PathPoint(frame++);
    lens::LensFrame f;
    f.Factor = 4;
    f.LensWidth = layout.LensWidth;
    f.LensHeight = layout.LensHeight;
    f.Cursor = p;
    f.CaptureOrigin = {p.x - 37, p.y - 37};
    top.Paint(topImage, lens::MakeRulerState(lens::RulerSide::Top, layout, 4, true, f.CaptureOrigin.x));
    left.Paint(leftImage, lens::MakeRulerState(lens::RulerSide::Left, layout, 4, true, f.CaptureOrigin.y));
    lens::ComposeLens(capture, buffer, f, settings, cursor);
    benchmark::DoNotOptimize(buffer.Bits());
  }
}
BENCHMARK(BM_LensCompose)->Unit(benchmark::kMicrosecond);

// The program as it runs: the magnifier's own 15 ms timer in the event loop, for `seconds`.
void Soak(double seconds, const char* serverPid, bool idle) {
  frmLens& lens = ShowLens();
  if (idle) lens.Hide();
  std::int64_t frames = 0;
  auto counter = lens.MainTimer().Tick.Subscribe([&frames] { ++frames; });
  platform::Timer stop(static_cast<std::int32_t>(seconds * 1000), true);
  auto stopped = stop.Tick.Subscribe([] { frmLens::unload(); });
  const double cpu0 = ProcessCpuSeconds();
  const std::optional<double> server0 = serverPid ? OtherProcessCpuSeconds(serverPid) : std::nullopt;
  lens.MainTimer().setEnabled(true);
  platform::Application::Run();
  const double cpu = ProcessCpuSeconds() - cpu0;
  const double n = static_cast<double>(std::max<std::int64_t>(frames, 1));
  std::printf("%s %lld\n", idle ? "ticks while hidden" : "frames", static_cast<long long>(frames));
  std::printf("program CPU per tick: %.3f ms\n", cpu * 1000 / n);
  if (server0) {
    const double server = *OtherProcessCpuSeconds(serverPid) - *server0;
    std::printf("X server CPU per tick: %.3f ms\n", server * 1000 / n);
    std::printf("together per tick: %.3f ms\n", (cpu + server) * 1000 / n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // A fixed number of frames, for counting instructions from outside (perf stat).
  if (const char* count = std::getenv("LENS_FRAMES")) {
    frmLens& lens = ShowLens();
    for (std::int64_t i = 0, n = std::atoll(count); i < n; ++i) {
      platform::SetCursorOverride(PathPoint(i));
      lens.tmrMain_Timer();
      platform::Application::DoEvents();
    }
    platform::SetCursorOverride(std::nullopt);
  }
  if (const char* soak = std::getenv("LENS_SOAK_SECONDS")) {
    Soak(std::atof(soak), std::getenv("XSERVER_PID"), std::getenv("LENS_SOAK_IDLE") != nullptr);
  }
  frmLens::unload();
  benchmark::Shutdown();
  return 0;
}
