// Probe for the pointer on a real display. One line per change, so the scripts can wait for it.
//
//   probe_pointer hover   a form with one button; prints "button L T R B" (its screen
//                         rectangle) once placed, then "hover 1"/"hover 0" as the button's hover
//                         look comes and goes, and "under button|form|foreign XID|none|other"
//                         for the window under the pointer, "small W" for the width of a
//                         small button that grows under the pointer (at 200, 100 on the form),
//                         and "foreground ours|other" for the active window
//   probe_pointer menu    pops a menu up at (200, 200); prints "menu ID" with the chosen id
//   probe_pointer open TARGET   opens TARGET with the desktop's opener; prints "opened 1|0"
//   probe_pointer pixel X Y   prints the screen's pixel at (X, Y) as RRGGBB, read from the
//                         root window (a screenshot of one pixel) and exits
#include "ProbeSay.h"
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "controls/OrvaneButtonXP.h"
#include "core/modAPI_hover.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/Menu.h"
#include "platform/Opener.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"

// Last: Xlib defines macros that clash with the program's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

std::string Describe(platform::WindowHandle under, const OrvaneButtonXP& button,
                     const platform::Form& form) {
  if (!under) return "none";
  if (under == button.hWnd()) return "button";
  if (under == platform::HandleOf(&form)) return "form";
  if (under.IsForeign()) return "foreign " + std::to_string(under.ForeignId());
  return "other";
}

}  // namespace

int PrintRootPixel(int x, int y) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 1;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  const Visual* v = DefaultVisual(d, DefaultScreen(d));
  auto channel = [pixel](unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<unsigned>((pixel >> shift) & mask);
  };
  std::printf("%02x%02x%02x\n", channel(v->red_mask), channel(v->green_mask), channel(v->blue_mask));
  XDestroyImage(image);
  XCloseDisplay(d);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "pixel") == 0) return PrintRootPixel(std::atoi(argv[2]), std::atoi(argv[3]));
  platform::Application::Initialize(argc, argv);
  const char* mode = argc > 1 ? argv[1] : "";
  auto form = std::make_unique<platform::Form>();
  form->setCaption(QStringLiteral("Probe pointer"));
  form->setBorderless(true);
  form->Move(100, 100, 300, 200);
  form->setBackColor(0x808080);

  if (std::strcmp(mode, "hover") == 0) {
    form->Show();
    static platform::FormControlHost host(*form);
    static OrvaneButtonXP button;
    button.AttachTo(host);
    button.setName(QStringLiteral("cmdProbe"));
    button.InitProperties();
    button.setButtonStyle(1);
    button.setCaption(QString());
    button.setBackColor(0xC0C0C0);
    button.setForeColor(0x0000FF);  // the hover outline: pure red on the screen
    button.Move(50, 50, 100, 40);
    button.setVisible(true);
    static OrvaneButtonXP small;
    small.AttachTo(host);
    small.InitProperties();
    small.setButtonStyle(2);
    small.setCaption(QString());
    small.Move(200, 100, 20, 20);
    small.setVisible(true);
    static platform::Timer poll(50);
    static std::string lastUnder, lastHover, lastPlace, lastWidth, lastFront;
    static auto polling = poll.Tick.Subscribe([&] {
      // The window manager may still move the form after it showed: the place is told anew.
      const platform::RECT r = button.ScreenRect();
      const std::string place = "button " + std::to_string(r.Left) + " " + std::to_string(r.Top) +
                                " " + std::to_string(r.Right) + " " + std::to_string(r.Bottom);
      if (place != lastPlace) Say(lastPlace = place);
      const std::string under =
          "under " + Describe(platform::WindowFromPoint(platform::GetCursorPos()), button, *form);
      if (under != lastUnder) Say(lastUnder = under);
      const std::string hover = button.IsHover() ? "hover 1" : "hover 0";
      if (hover != lastHover) Say(lastHover = hover);
      std::vector<OrvaneButtonXP*> buttons{&button, &small};
      modAPI::EnlargeButtonUnderCursor(buttons, false);
      const std::string width = "small " + std::to_string(static_cast<int>(small.Width()));
      if (width != lastWidth) Say(lastWidth = width);
      const std::string front = platform::ForegroundIsOurs() ? "foreground ours" : "foreground other";
      if (front != lastFront) Say(lastFront = front);
    });
    poll.setEnabled(true);
  } else if (std::strcmp(mode, "menu") == 0) {
    form->Show();
    static platform::Timer once(300);
    static auto opening = once.Tick.Subscribe([&] {
      once.setEnabled(false);
      platform::PopupMenu menu;
      menu.AppendItem(7, QStringLiteral("&First"));
      menu.AppendItem(8, QStringLiteral("&Greyed"), platform::MenuItemState{true, false});
      menu.AppendSeparator();
      menu.AppendSubMenu(QStringLiteral("&More")).AppendItem(9, QStringLiteral("&Inner"));
      Say("menu open");
      Say("menu " + std::to_string(menu.Track(platform::POINTAPI{200, 200})));
    });
    once.setEnabled(true);
  } else if (std::strcmp(mode, "open") == 0 && argc == 3) {
    Say(platform::OpenWithDesktop(QString::fromLocal8Bit(argv[2])) ? "opened 1" : "opened 0");
    return 0;
  } else {
    std::fprintf(stderr, "usage: probe_pointer hover|menu|open TARGET|pixel X Y\n");
    return 2;
  }
  Say("ready");
  return platform::Application::Run();
}
