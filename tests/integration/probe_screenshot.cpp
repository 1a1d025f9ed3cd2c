// Probe for the screenshot command on a real display, with the program's own worksheet,
// cross-hair and magnifier.
//
//   probe_screenshot shoot   starts the program's windows, switches the cross-hair and the
//                            magnifier on (the magnifier over the worksheet), takes the
//                            screenshot, then prints "shot W H" (the clipboard's picture),
//                            "sheet W H" (the worksheet's window), "back lens L cross C" (what
//                            showed again), "differs N" (pixels that differ from the screen
//                            as it was with the magnifier and the cross-hair shown), "mismatch
//                            N" (pixels that differ from the screen with both gone), "hash H"
//                            and "ready"; it keeps the clipboard until killed
//   probe_screenshot readclip  prints "clip W H HASH" of the clipboard's picture, as another
//                            program sees it, and exits
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/modAPI_colors.h"
#include "core/modMain.h"
#include "dialogs/frmLens.h"
#include "mainwindow/ToolbarLink.h"
#include "mainwindow/frmSettings.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Timer.h"
#include "worksheet/frmWorksheet.h"

// Last: Xlib's macros clash with the program's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The root window's pixels as &HBBGGRR, read on a connection of its own.
platform::Image RootPixels(const platform::RECT& r) {
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  platform::Image out(w, h);
  Display* d = XOpenDisplay(nullptr);
  if (!d) return out;
  XImage* image = XGetImage(d, DefaultRootWindow(d), r.Left, r.Top, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (image) {
    const Visual* v = DefaultVisual(d, DefaultScreen(d));
    auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0;
      while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
      }
      return static_cast<std::uint32_t>((pixel >> shift) & mask);
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        out.SetPixel(x, y, channel(p, v->red_mask) | channel(p, v->green_mask) << 8 |
                               channel(p, v->blue_mask) << 16);
      }
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return out;
}

std::int64_t Differences(const platform::Image& a, const platform::Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  std::int64_t n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

std::uint64_t Hash(const platform::Image& image) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) h = (h ^ image.Pixel(x, y)) * 1099511628211ull;
  return h;
}

std::string Size(const platform::Image& image) {
  return std::to_string(image.Width()) + " " + std::to_string(image.Height());
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "readclip") == 0) {
    const platform::Image clip = platform::GetClipboardImage();
    Say("clip " + Size(clip) + " " + std::to_string(Hash(clip)));
    return 0;
  }
  if (std::strcmp(mode, "shoot") != 0) {
    std::fprintf(stderr, "usage: probe_screenshot shoot | readclip\n");
    return 2;
  }
  RegisterMainWindowServices();
  modMain::Main();

  static std::unique_ptr<ToolbarLink> link;
  static platform::Timer step(700);
  static int stage = 0;
  static platform::Image withBoth;
  static auto ticks = step.Tick.Subscribe([] {
    frmWorksheet& sheet = frmWorksheet::instance();
    const platform::RECT r = sheet.WindowRect();
    if (stage == 0) {
      MainWindowHooks hooks;
      hooks.mainWindow = &frmSettings::instance();
      hooks.mode = [] { return frmSettings::instance().Mode(); };
      link = std::make_unique<ToolbarLink>(hooks, std::array<OrvaneButtonXP*, 5>{});
      // The pointer inside the worksheet, so that both cross-hair lines cross it.
      platform::SetCursorPos((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
      link->Commands().SetCrossHair(true);
      link->Commands().SetLens(true);
      frmLens::instance().Move(r.Left + 20, r.Top + 20, 160, 160);
    } else if (stage == 1) {
      withBoth = RootPixels(r);
      link->Commands().cmdScreenshot_Click();
      const platform::Image shot = platform::GetClipboardImage();
      Say("shot " + Size(shot));
      Say("sheet " + std::to_string(r.Right - r.Left) + " " + std::to_string(r.Bottom - r.Top));
      Say(std::string("back lens ") + (frmLens::instance().Visible() ? "1" : "0") + " cross " +
          (sheet.CrossHairEnabled() ? "1" : "0"));
      Say("differs " + std::to_string(Differences(shot, withBoth)));
      // The screen as it is without the magnifier, the cross-hair and the main window.
      frmLens::instance().Hide();
      sheet.setCrossHairEnabled(false);
      modAPI::InitVirtualScreen();
      frmSettings::instance().Move(modAPI::VirtualScreenRight, frmSettings::instance().Top());
    } else if (stage == 2) {
      const platform::Image shot = platform::GetClipboardImage();
      Say("mismatch " + std::to_string(Differences(shot, RootPixels(r))));
      Say("hash " + std::to_string(Hash(shot)));
      Say("ready");
      step.setEnabled(false);
    }
    ++stage;
  });
  step.setEnabled(true);
  return platform::Application::Run();
}
