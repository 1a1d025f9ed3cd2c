// Probe for the automatic mouse drag on a real display.
//
//   probe_drag target      a window at (100, 100), 400 x 300, of its own process; prints
//                          "ready", then "press X Y", "move X Y" (with the left button held)
//                          and "release X Y" in screen pixels as the events arrive
//   probe_drag target-at X Y   the same, 100 x 100 at (X, Y), titled "Probe drag other"
//   probe_drag warp X Y    puts the pointer at (X, Y) and exits
//   probe_drag drag L T R B   plays the drag of a stencil whose rectangle is (L, T)-(R, B) on
//                          a worksheet at the screen's origin, with a visible stand-in
//                          magnifier and main window; prints "lens 0|1" as it hides and shows,
//                          "main X" as the main window moves, then "cursor X Y" (the pointer
//                          afterwards), "lens visible 0|1" and "done"
#include "ProbeSay.h"
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "mainwindow/SyntheticDrag.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/Timer.h"

// Last: Xlib's macros clash with the program's names.
#include <X11/Xlib.h>

namespace {

class Target : public platform::Form {
 protected:
  void Form_MouseDown(std::int16_t button, std::int16_t, float x, float y) override {
    if (button == 1) Tell("press", x, y);
  }
  void Form_MouseMove(std::int16_t button, std::int16_t, float x, float y) override {
    if (button & 1) Tell("move", x, y);
  }
  void Form_MouseUp(std::int16_t button, std::int16_t, float x, float y) override {
    if (button == 1) Tell("release", x, y);
  }

 private:
  void Tell(const char* what, float x, float y) {
    const platform::POINTAPI s = ClientToScreen({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    Say(std::string(what) + " " + std::to_string(s.x) + " " + std::to_string(s.y));
  }
};

class Host : public SyntheticDragHost {
 public:
  Host(modAPI::DoubleRect rect, platform::Form& lens, platform::Form& main)
      : rect_(rect), lens_(lens), main_(main) {}
  modAPI::DoubleRect StencilRect() const override { return rect_; }
  platform::POINTAPI ControlPosition() const override { return {0, 0}; }
  platform::POINTAPI WorksheetToScreen(platform::POINTAPI client) const override { return client; }
  void SetTemplateMode() override { Say("template"); }
  void ShowMouseAction() override {}
  bool LensVisible() const override { return lens_.Visible(); }
  void setLensVisible(bool visible) override {
    Say(visible ? "lens 1" : "lens 0");
    lens_.setVisible(visible);
  }
  bool FrameVisible() const override { return false; }
  void setFrameVisible(bool) override { Say("frame changed"); }
  bool MainWindowNormal() const override { return true; }
  std::int32_t MainWindowLeft() const override { return main_.Left(); }
  void setMainWindowLeft(std::int32_t left) override {
    Say("main " + std::to_string(left));
    main_.Move(left, main_.Top());
  }

 private:
  modAPI::DoubleRect rect_;
  platform::Form& lens_;
  platform::Form& main_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  const char* mode = argc > 1 ? argv[1] : "";
  const bool other = std::strcmp(mode, "target-at") == 0 && argc == 4;
  if (std::strcmp(mode, "target") == 0 || other) {
    static Target target;
    target.setCaption(other ? QStringLiteral("Probe drag other") : QStringLiteral("Probe drag target"));
    target.setBorderless(true);
    target.setBackColor(0x808080);
    if (other) {
      target.Move(std::atoi(argv[2]), std::atoi(argv[3]), 100, 100);
    } else {
      target.Move(100, 100, 400, 300);
    }
    target.Show();
    Say("ready");
    return platform::Application::Run();
  }
  if (std::strcmp(mode, "warp") == 0 && argc == 4) {
    // On a connection of its own, synced, so the pointer is there when this returns.
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, std::atoi(argv[2]), std::atoi(argv[3]));
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
  }
  if (std::strcmp(mode, "drag") == 0 && argc == 6) {
    const modAPI::DoubleRect rect{std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]),
                                  std::atof(argv[5])};
    static platform::Form lens, main;
    lens.setCaption(QStringLiteral("Probe drag lens"));
    lens.setBorderless(true);
    lens.Move(600, 600, 60, 60);
    lens.Show();
    main.setCaption(QStringLiteral("Probe drag main"));
    main.setBorderless(true);
    main.Move(700, 20, 60, 60);
    main.Show();
    static Host host(rect, lens, main);
    static platform::Timer once(400);
    static auto run = once.Tick.Subscribe([] {
      once.setEnabled(false);
      const platform::POINTAPI before = platform::GetCursorPos();
      Say("before " + std::to_string(before.x) + " " + std::to_string(before.y));
      SyntheticDrag::ApplyMouseAction(host);
      const platform::POINTAPI p = platform::GetCursorPos();
      Say("cursor " + std::to_string(p.x) + " " + std::to_string(p.y));
      Say(lens.Visible() ? "lens visible 1" : "lens visible 0");
      Say("main at " + std::to_string(main.Left()));
      Say("done");
      lens.Unload();
      main.Unload();
    });
    once.setEnabled(true);
    return platform::Application::Run();
  }
  std::fprintf(stderr, "usage: probe_drag target | warp X Y | drag L T R B\n");
  return 2;
}
