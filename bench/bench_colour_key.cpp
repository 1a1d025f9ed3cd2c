// A keyed form repaints whenever a stencil on the worksheet moves: its shape (no compositor)
// or its transparent pixels (compositor) must follow within a few milliseconds at full
// screen. The hand-over to the X server needs a display (run under xvfb-run); without one
// only the pure steps run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/ShapeMask.h"
#include "platform/X11Window.h"

namespace {

constexpr std::uint32_t kKey = 0xFF00FF;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A worksheet picture: the key everywhere but for 40 dotted lines across it, horizontal,
// vertical and slanted, as the stencils draw them.
platform::Image DottedLines() {
  platform::Image image(kWidth, kHeight, kKey);
  platform::DeviceContext dc(image);
  dc.SetPen(platform::PS_DOT, 1, 0x000000);
  for (int i = 0; i < 40; ++i) {
    switch (i % 3) {
      case 0:
        dc.MoveTo(0, 20 + i * 26);
        dc.LineTo(kWidth, 20 + i * 26);
        break;
      case 1:
        dc.MoveTo(30 + i * 46, 0);
        dc.LineTo(30 + i * 46, kHeight);
        break;
      default:
        dc.MoveTo(i * 40, 0);
        dc.LineTo(i * 40 + 800, kHeight);
        break;
    }
  }
  return image;
}

std::unique_ptr<platform::Form>& Window() {
  static std::unique_ptr<platform::Form> form;
  return form;
}

}  // namespace

// Without a compositor: the picture's shape as rectangles.
static void BM_KeyMaskBuild(benchmark::State& state) {
  const platform::Image picture = DottedLines();
  platform::ShapeRects rects;
  for (auto _ : state) {
    platform::KeyMaskRects(picture, kKey, rects);
    benchmark::DoNotOptimize(rects.data());
  }
  state.counters["rectangles"] = static_cast<double>(rects.size());
}
BENCHMARK(BM_KeyMaskBuild)->Unit(benchmark::kMillisecond);

// Without a compositor: build and hand over, until the server has taken the shape.
static void BM_KeyMaskBuildAndHandOver(benchmark::State& state) {
  if (!Window()) {
    state.SkipWithError("no X display");
    return;
  }
  const platform::Image picture = DottedLines();
  const auto id = static_cast<platform::x11::NativeWindow>(Window()->hWnd());
  platform::ShapeRects rects;
  for (auto _ : state) {
    platform::KeyMaskRects(picture, kKey, rects);
    platform::x11::SetShape(id, platform::x11::ShapeKind::Bounding, rects);
    platform::x11::Sync();
  }
}
BENCHMARK(BM_KeyMaskBuildAndHandOver)->Unit(benchmark::kMillisecond);

// Under a compositor: the alpha pass over the whole picture.
static void BM_KeyAlphaPass(benchmark::State& state) {
  const platform::Image picture = DottedLines();
  platform::Image out;
  for (auto _ : state) {
    platform::KeyToAlpha(picture, kKey, platform::RECT{0, 0, kWidth, kHeight}, out);
    benchmark::DoNotOptimize(out.Bits());
  }
}
BENCHMARK(BM_KeyAlphaPass)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") != nullptr) {
    platform::Application::Initialize(argc, argv);
    auto& form = Window();
    form = std::make_unique<platform::Form>();
    form->setBorderless(true);
    form->Move(0, 0, kWidth, kHeight);
    form->ShowWithoutActivation();
    platform::Application::DoEvents();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Window().reset();
  return 0;
}
