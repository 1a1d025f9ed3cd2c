// The magnifier over a known picture, for the whole-program test of what it shows.
//
//   probe_lens stick      the magnifier attached to the mouse; prints "at LEFT TOP" whenever
//                         its window has moved, then "ready"
//   probe_lens [FACTOR]   a borderless form at (20, 20) of 256 x 256 pixels whose pixel (x, y)
//                         has the colour R = x, G = y, B = 128, and the magnifier at
//                         (600, 100) with a client area of 366 x 342. Prints
//                         "lens LEFT TOP FACTOR CAPTUREWIDTH CAPTUREHEIGHT GRID" (the lens
//                         picture's top-left on the screen) and then "ready".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/MlStringModule.h"
#include "dialogs/frmLens.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Timer.h"

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  if (argc > 1 && std::strcmp(argv[1], "stick") == 0) {
    frmLens& lens = frmLens::instance();
    lens.Show();
    lens.Move(600, 100, 200, 150);
    lens.setSticked(true);
    platform::POINTAPI last{-99999, -99999};
    platform::Timer poll(50, true);
    auto watching = poll.Tick.Subscribe([&] {
      const platform::POINTAPI now{lens.Left(), lens.Top()};
      if (now == last) return;
      last = now;
      std::printf("at %d %d\n", now.x, now.y);
      std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return platform::Application::Run();
  }
  const std::int16_t factor = argc > 1 ? static_cast<std::int16_t>(std::atoi(argv[1])) : 4;

  platform::Form pattern;
  pattern.setCaption(QStringLiteral("Lens pattern"));
  pattern.setBorderless(true);
  pattern.setShowInTaskbar(false);
  pattern.Move(20, 20, 256, 256);
  pattern.Show();
  platform::Image& surface = pattern.Surface();
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    for (std::int32_t x = 0; x < surface.Width(); ++x)
      surface.SetPixel(x, y, static_cast<std::uint32_t>((x & 0xFF) | ((y & 0xFF) << 8) | 0x800000));
  pattern.Refresh();

  frmLens& lens = frmLens::instance();
  lens.setFactor(factor);
  lens.Show();
  const platform::POINTAPI nc = lens.NonClientSize();
  lens.Move(600, 100, 366 + nc.x, 342 + nc.y);
  platform::Application::DoEvents();
  const lens::LensLayout& layout = lens.Layout();
  const platform::POINTAPI at = lens.ClientToScreen({layout.Lens.Left, layout.Lens.Top});
  std::printf("lens %d %d %d %d %d %d\n", at.x, at.y, lens.Factor(), layout.CaptureWidth,
              layout.CaptureHeight, lens.GridOn ? 1 : 0);
  std::printf("ready\n");
  std::fflush(stdout);
  return platform::Application::Run();
}
