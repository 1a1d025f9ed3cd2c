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
//   probe_screenshot series N  the program as it starts (magnifier and cross-hair on from its
//                            settings), first the screen without the program's windows
//                            over the worksheet, then N screenshots in a row, each a click
//                            on the main window's screenshot button once the magnifier, the
//                            cross-hair and the main window show again; for each "shot I
//                            shown S mismatch M" (S pixels of the program's windows on the
//                            screen before the click, M pixels of the picture that are not
//                            the screen without them), then "ready"
//   probe_screenshot readclip  prints "clip W H HASH" of the clipboard's picture, as another
//                            program sees it, and exits
#include "ProbeSay.h"
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <algorithm>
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
#include "platform/SyntheticInput.h"
#include "platform/Timer.h"
#include "worksheet/frmWorksheet.h"

// Last: Xlib's macros clash with the program's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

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

// Pixels inside `part` (screen pixels) where two pictures of the worksheet's area differ.
std::int64_t DifferencesIn(const platform::Image& a, const platform::Image& b,
                           const platform::RECT& sheet, const platform::RECT& part) {
  std::int64_t n = 0;
  for (int y = std::max(part.Top, sheet.Top); y < std::min(part.Bottom, sheet.Bottom); ++y)
    for (int x = std::max(part.Left, sheet.Left); x < std::min(part.Right, sheet.Right); ++x)
      n += a.Pixel(x - sheet.Left, y - sheet.Top) != b.Pixel(x - sheet.Left, y - sheet.Top);
  return n;
}

// The series: one state per tick of a short timer, each waiting (bounded) for what the
// window manager and the compositor show.
class Series {
 public:
  explicit Series(int shots) : shots_(shots) {
    ticks_ = timer_.Tick.Subscribe([this] { Tick(); });
    clicks_ = frmSettings::instance().cmdScreenshot.Click.Subscribe([this] { Shot(); });
    timer_.setEnabled(true);
  }

 private:
  enum class State { Starting, Clearing, Returning, Clicked, Done };

  static platform::RECT Sheet() { return frmWorksheet::instance().WindowRect(); }

  void Fail(const std::string& why) {
    Say("error " + why);
    Say("ready");
    state_ = State::Done;
    timer_.setEnabled(false);
  }

  void Tick() {
    ++waited_;
    frmWorksheet& sheet = frmWorksheet::instance();
    frmSettings& main = frmSettings::instance();
    switch (state_) {
      case State::Starting:
        if (!frmLens::instance().Visible() || !sheet.CrossHairEnabled()) {
          if (waited_ > 100) Fail("the magnifier or the cross-hair did not show at start");
          return;
        }
        mainLeft_ = main.Left();
        frmLens::instance().Hide();
        sheet.setCrossHairEnabled(false);
        modAPI::InitVirtualScreen();
        main.Move(modAPI::VirtualScreenRight, main.Top());
        state_ = State::Clearing;
        waited_ = 0;
        return;
      case State::Clearing: {
        // The screen without the program's windows: the same picture five ticks in a row.
        platform::Image now = RootPixels(Sheet());
        steady_ = Differences(now, clean_) == 0 ? steady_ + 1 : 0;
        clean_ = std::move(now);
        if (steady_ < 5) {
          if (waited_ > 100) Fail("the screen never settled without the program's windows");
          return;
        }
        main.Move(mainLeft_, main.Top());
        frmLens::instance().Show(platform::vbModeless, &sheet);
        sheet.setCrossHairEnabled(true);
        Return();
        return;
      }
      case State::Returning: {
        // The magnifier and the main window are on the screen again before the click.
        const platform::Image now = RootPixels(Sheet());
        const std::int64_t lens = DifferencesIn(now, clean_, Sheet(), frmLens::instance().WindowRect());
        const std::int64_t form = DifferencesIn(now, clean_, Sheet(), main.WindowRect());
        if (lens == 0 || form == 0) {
          if (waited_ > 100) Fail("the magnifier or the main window did not come back");
          return;
        }
        shown_ = Differences(now, clean_);
        const platform::RECT b = main.cmdScreenshot.ScreenRect();
        const platform::POINTAPI at{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
        using K = platform::MouseInput::Kind;
        state_ = State::Clicked;
        waited_ = 0;
        platform::SendMouseInput({{K::MoveTo, at}, {K::LeftDown, {}}, {K::LeftUp, {}}});
        return;
      }
      case State::Clicked:
        if (waited_ > 100) Fail("the click on the screenshot button did not arrive");
        return;
      case State::Done:
        return;
    }
  }

  void Return() {
    state_ = State::Returning;
    waited_ = 0;
  }

  // Runs after the main window's own handler of the button: the clipboard holds the shot.
  void Shot() {
    if (state_ != State::Clicked) return;
    const platform::Image shot = platform::GetClipboardImage();
    Say("shot " + std::to_string(++taken_) + " shown " + std::to_string(shown_) + " mismatch " +
        std::to_string(Differences(shot, clean_)));
    if (taken_ < shots_) {
      Return();
    } else {
      Say("ready");
      state_ = State::Done;
      timer_.setEnabled(false);
    }
  }

  int shots_;
  int taken_ = 0;
  int waited_ = 0;
  int steady_ = 0;
  std::int64_t shown_ = 0;
  std::int32_t mainLeft_ = 0;
  State state_ = State::Starting;
  platform::Image clean_;
  platform::Timer timer_{50};
  platform::Event<>::Subscription ticks_, clicks_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "readclip") == 0) {
    const platform::Image clip = platform::GetClipboardImage();
    Say("clip " + Size(clip) + " " + std::to_string(Hash(clip)));
    return 0;
  }
  if (std::strcmp(mode, "series") == 0 && argc > 2) {
    RegisterMainWindowServices();
    modMain::Main();
    Series series(std::atoi(argv[2]));
    return platform::Application::Run();
  }
  if (std::strcmp(mode, "shoot") != 0) {
    std::fprintf(stderr, "usage: probe_screenshot shoot | series N | readclip\n");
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
      // The pointer inside the worksheet, so that both cross-hair lines cross it, and off
      // every tool: a grip under it would show its tooltip at any moment of the run.
      int px = (r.Left + r.Right) / 2, py = (r.Top + r.Bottom) / 2;
      for (int i = 1; i < 16 && (sheet.Scene().ControlAt(px - r.Left, py - r.Top) ||
                                 !sheet.Scene().ToolTipAt(px - r.Left, py - r.Top).isEmpty());
           ++i) {
        px = r.Left + (r.Right - r.Left) * (i % 4 + 1) / 5;
        py = r.Top + (r.Bottom - r.Top) * (i / 4 + 1) / 5;
      }
      platform::SetCursorPos(px, py);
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
