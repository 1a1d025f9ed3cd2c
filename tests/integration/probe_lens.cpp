// The magnifier over a known picture, for the whole-program test of what it shows.
//
//   probe_lens stick      the magnifier attached to the mouse; prints "at LEFT TOP" whenever
//                         its window has moved, "size WIDTH HEIGHT" whenever its outer size
//                         (frame included) has changed and "client WIDTH HEIGHT" whenever its
//                         client area's has, then "window ID" (its X window) and "ready". At
//                         SIGUSR1 the window grows by 40 x 30 pixels and is hidden and shown
//                         again, wherever it is at that moment; then "changed".
//   probe_lens capture    the picture below without a magnifier; puts the pointer on it and
//                         prints "pointer X Y", then one line per case of the magnifier's
//                         capture asked for together with the pointer: "CASE X Y SECOND
//                         same|differs", (X, Y) the pointer's answer, SECOND how many of the
//                         captures so far needed a second round trip, "same" when the capture
//                         is the one made at the same place afterwards on its own. Cases: the
//                         area expected around the resting pointer ("near"), one beside it
//                         ("far"), one that reaches off the screen ("edge"); then "done".
//   probe_lens [FACTOR [PICTURE]]
//                         a borderless form at (20, 20) of 256 x 256 pixels whose pixel (x, y)
//                         has the colour R = x - 20, G = y - 20, B = 128 (screen pixels), and
//                         the magnifier at (600, 100) with a client area of 366 x 342. Prints
//                         "lens LEFT TOP FACTOR CAPTUREWIDTH CAPTUREHEIGHT GRID LX LY" (the
//                         lens picture's top-left on the screen, and in the client area) and
//                         then "ready". With PICTURE, writes the magnifier's whole picture
//                         of its client area there (a binary PPM) whenever it has changed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "core/MlStringModule.h"
#include "dialogs/LensModel.h"
#include "dialogs/frmLens.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/ScreenCapture.h"
#include "platform/Timer.h"

namespace {

volatile std::sig_atomic_t g_change = 0;

// The magnifier's capture at a factor of 4 (75 x 75 screen pixels), asked for together with
// the pointer, beside the same rectangle captured on its own afterwards.
void CaptureCases(platform::POINTAPI at) {
  constexpr std::int32_t w = 75, h = 75;
  const platform::RECT screen{0, 0, 1280, 1024};
  const auto originFor = [&](platform::POINTAPI p) { return lens::CaptureOrigin(p, w, h, screen); };
  const platform::RECT near = lens::ExpectedCaptureArea(at, at, w, h, screen);
  const platform::RECT far{near.Left + 300, near.Top, near.Right + 300, near.Bottom};
  const platform::RECT edge{-40, -40, near.Right, near.Bottom};
  platform::ScreenCapture capture, alone;
  for (const auto& [name, around] :
       {std::pair{"near", near}, std::pair{"far", far}, std::pair{"edge", edge}}) {
    platform::Image together, after;
    platform::ForgetSharedPointer();
    const platform::ScreenCapture::AtPointer got =
        capture.CaptureAtPointer(w, h, around, originFor, together, 0x00FF00, 0);
    alone.Capture(got.origin.x, got.origin.y, w, h, after, 0x00FF00);
    std::printf("%s %d %d %llu %s\n", name, got.pointer.position.x, got.pointer.position.y,
                static_cast<unsigned long long>(capture.SecondCaptures()),
                together == after ? "same" : "differs");
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  if (argc > 1 && std::strcmp(argv[1], "stick") == 0) {
    frmLens& lens = frmLens::instance();
    lens.Show();
    lens.Move(600, 100, 200, 150);
    lens.setSticked(true);
    platform::POINTAPI last{-99999, -99999}, lastSize{-1, -1}, lastClient{-1, -1};
    std::signal(SIGUSR1, [](int) { g_change = 1; });
    platform::Timer poll(50, true);
    auto watching = poll.Tick.Subscribe([&] {
      if (g_change != 0) {
        g_change = 0;
        lens.Move(lens.Left(), lens.Top(), lens.Width() + 40, lens.Height() + 30);
        lens.Hide();
        lens.Show();
        std::printf("changed\n");
      }
      const platform::POINTAPI size{lens.Width(), lens.Height()};
      if (size != lastSize) {
        lastSize = size;
        std::printf("size %d %d\n", size.x, size.y);
      }
      const platform::POINTAPI client{lens.ScaleWidth(), lens.ScaleHeight()};
      if (client != lastClient) {
        lastClient = client;
        std::printf("client %d %d\n", client.x, client.y);
      }
      const platform::POINTAPI now{lens.Left(), lens.Top()};
      if (now != last) {
        last = now;
        std::printf("at %d %d\n", now.x, now.y);
      }
      std::fflush(stdout);
    });
    std::printf("window %lu\nready\n", static_cast<unsigned long>(lens.hWnd()));
    std::fflush(stdout);
    return platform::Application::Run();
  }
  const bool captureCases = argc > 1 && std::strcmp(argv[1], "capture") == 0;
  const std::int16_t factor =
      argc > 1 && !captureCases ? static_cast<std::int16_t>(std::atoi(argv[1])) : 4;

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
  if (captureCases) {
    // Once the picture is on the screen: the pointer on it, and the cases when it rests.
    platform::Timer later(300, false);
    int step = 0;
    platform::POINTAPI at;
    auto stepping = later.Tick.Subscribe([&] {
      if (step++ == 0) {
        at = pattern.ClientToScreen(platform::POINTAPI{100, 110});
        platform::SetCursorPos(at.x, at.y);
        std::printf("pointer %d %d\n", at.x, at.y);
        return;
      }
      later.setEnabled(false);
      CaptureCases(at);
      std::printf("done\n");
      std::fflush(stdout);
    });
    later.setEnabled(true);
    return platform::Application::Run();
  }

  frmLens& lens = frmLens::instance();
  lens.setFactor(factor);
  lens.Show();
  const platform::POINTAPI nc = lens.NonClientSize();
  lens.Move(600, 100, 366 + nc.x, 342 + nc.y);
  platform::Application::DoEvents();
  // The layout, again whenever it changes (a window manager may size the window late).
  const auto report = [&] {
    const lens::LensLayout& layout = lens.Layout();
    const platform::POINTAPI at = lens.ClientToScreen({layout.Lens.Left, layout.Lens.Top});
    std::printf("lens %d %d %d %d %d %d %d %d\n", at.x, at.y, lens.Factor(), layout.CaptureWidth,
                layout.CaptureHeight, lens.GridOn ? 1 : 0, layout.Lens.Left, layout.Lens.Top);
    std::fflush(stdout);
  };
  lens::LensLayout reported = lens.Layout();
  report();
  // The picture the window is to show, for comparing with what the screen shows.
  platform::Image written;
  platform::Timer dump(100, true);
  auto dumping = dump.Tick.Subscribe([&] {
    if (!(lens.Layout() == reported)) {
      reported = lens.Layout();
      report();
    }
    const platform::Image& picture = lens.Picture();
    if (picture == written) return;
    written = picture;
    if (argc < 3) return;
    const std::string path = argv[2], temporary = path + ".part";
    std::ofstream out(temporary, std::ios::binary);
    out << "P6\n" << picture.Width() << " " << picture.Height() << "\n255\n";
    for (std::int32_t y = 0; y < picture.Height(); ++y)
      for (std::int32_t x = 0; x < picture.Width(); ++x) {
        const std::uint32_t c = picture.Pixel(x, y);  // &HBBGGRR
        out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>((c >> 8) & 0xFF)).put(static_cast<char>((c >> 16) & 0xFF));
      }
    out.close();
    std::rename(temporary.c_str(), path.c_str());
  });
  std::printf("ready\n");
  std::fflush(stdout);
  return platform::Application::Run();
}
