// A stencil dragged by the real pointer, reference lines on, (100, 100, 299, 199) in its host:
//
//   probe_stencil_drag SHOT.png            on a plain borderless form of 800 x 600 at the
//                                          screen's top-left corner, routed as the worksheet
//                                          routes its tools
//   probe_stencil_drag SHOT.png worksheet  on the program's own worksheet inside its frame
//                                          window, the stencil loaded by the worksheet
//
// Prints the screen centres of two grips ("grip side1 X Y", "grip rotate0 X Y") and "ready",
// then after every change "rect L T R B", "angle DEGREES" and "info TEXT" (the read-out, its
// line break shown as " | "), "tip TEXT" when the hovered grip's tooltip changes, and "up" at
// each release, after the grips' centres anew. During the first rotation past 20 degrees it
// grabs the form's area from the screen into SHOT.png and prints "shot teal=N halo=N" (pixels
// of the guide lines' colour and of the read-out's halo in the grab).
#include "ProbeSay.h"
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/WorksheetToolHost.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

// Last: Xlib defines macros that clash with the program's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

std::string Fixed(double v, int decimals) {
  return QString::number(v, 'f', decimals).toStdString();
}

class Sheet : public platform::Form, public WorksheetToolHost {
 public:
  ctlRatioGrid tool;

  ToolEventSource WorksheetSource() const override { return this; }
  const platform::Form* WorksheetWindow() const override { return this; }
  platform::Form* ForegroundWindow() const override { return nullptr; }
  void SetFocusToSelectedControl() override {}
  void RemoveFocusFromOtherControls(ToolControl&) override {}

  void Form_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override {
    tool.GlobalMouseMove(button, shift, x, y, WorksheetSource());
  }
};

// What the main window does for the worksheet: nothing here.
class QuietMainWindow : public MainWindowServices {
 public:
  void SetMode(AppMode, bool) override {}
  void ShowHelp() override {}
  void ShowOptions(std::int32_t) override {}
  void setWorksheetMaxSized(bool) override {}
  bool MainWindowShown() const override { return false; }
  platform::RECT MainWindowRect() const override { return {}; }
  void BringMainWindowForward() override {}
};

// The form's area of the screen as the X server shows it, composited windows included.
QImage GrabScreen(int x, int y, int w, int h) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return {};
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  QImage out;
  if (image) {
    const Visual* v = DefaultVisual(d, DefaultScreen(d));
    const auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0;
      while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
      }
      return static_cast<int>((pixel >> shift) & mask);
    };
    out = QImage(w, h, QImage::Format_RGB32);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        const unsigned long p = XGetPixel(image, col, row);
        out.setPixel(
            col, row,
            qRgb(channel(p, v->red_mask), channel(p, v->green_mask), channel(p, v->blue_mask)));
      }
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool onWorksheet = argc == 3 && std::string(argv[2]) == "worksheet";
  if (argc != 2 && !onWorksheet) {
    std::fprintf(stderr, "usage: %s SHOT.png [worksheet]\n", argv[0]);
    return 2;
  }
  const QString shotPath = QString::fromLocal8Bit(argv[1]);
  platform::Application::Initialize(argc, argv);
  modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
  modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
  modAPI::ShowReferenceLines = true;
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  PatternTable::BuildPatternTable();

  auto sheet = std::make_unique<Sheet>();
  QuietMainWindow mainWindow;
  ctlRatioGrid* hosted = &sheet->tool;
  platform::Form* form = sheet.get();
  if (onWorksheet) {
    RegisterWorksheetNeighbours({&mainWindow, nullptr, nullptr});
    frmResizer& frame = frmResizer::instance();
    frame.SetRuntimeTexts();
    frame.Move(0, 0, 900, 700);
    frmWorksheet& ws = frmWorksheet::instance();
    ws.setBackColor(0xFFFFFF);
    ws.setAlpha(255);
    ws.setClickAlpha(255);
    hosted = dynamic_cast<ctlRatioGrid*>(ws.AddNewControl(kStencilTool));
    if (!hosted) return 1;
    ws.setClickable(true);
    frame.Show();
    ws.Show(platform::vbModeless, &frame);
    form = &ws;
  } else {
    Sheet& s = *sheet;
    s.setCaption(QStringLiteral("Probe stencil drag"));
    s.setBorderless(true);
    s.setBackColor(0xFFFFFF);
    s.Move(0, 0, 800, 600);
    s.tool.setHost(&s);
    s.Scene().Add(s.tool);
    s.tool.Move(0, 0, 800, 600);
    s.Show();
    // The worksheet hands every movement reported by a tool to every tool's hover.
    static auto moved = s.tool.MouseMove.Subscribe(
        [&s](std::int16_t b, std::int16_t sh, float x, float y, ToolEventSource source) {
          s.tool.GlobalMouseMove(b, sh, x, y, source);
        });
  }
  ctlRatioGrid& tool = *hosted;
  tool.SetDefaultProperties();
  tool.setLineWidth(2);
  tool.setSelected(true);
  tool.setRectBound({100, 100, 299, 199});
  tool.History.Initialize(ctlRatioGrid::HistoryUpperBound);
  tool.History.Add(true);
  // Screen pixels of the host's client area's top-left corner.
  const auto origin = [form] {
    return platform::POINTAPI{form->WindowRect().Left, form->WindowRect().Top};
  };

  static std::string lastTip;
  static platform::Timer tipPoll(50);
  static auto tipping = tipPoll.Tick.Subscribe([&] {
    const std::string tip = "tip " + tool.ToolTipText().toStdString();
    if (tip != lastTip) Say(lastTip = tip);
  });
  static bool shot = false;
  static platform::Timer shutter(150, false);
  static auto shooting = shutter.Tick.Subscribe([&] {
    shutter.setEnabled(false);
    const QImage grab = GrabScreen(origin().x, origin().y, 800, 600);
    int teal = 0, halo = 0;
    for (int y = 0; y < grab.height(); ++y)
      for (int x = 0; x < grab.width(); ++x) {
        const QRgb p = grab.pixel(x, y);
        if (p == qRgb(0, 192, 192)) ++teal;
        if (p == qRgb(255, 230, 0)) ++halo;
      }
    grab.save(shotPath);
    Say("shot teal=" + std::to_string(teal) + " halo=" + std::to_string(halo));
  });
  static auto changed = tool.Change.Subscribe([&] {
    const modAPI::DoubleRect r = tool.RectBound();
    Say("rect " + Fixed(r.Left, 1) + " " + Fixed(r.Top, 1) + " " + Fixed(r.Right, 1) + " " +
        Fixed(r.Bottom, 1));
    Say("angle " + Fixed(tool.RotationAngle() * 180 / modAPI::Pi, 1));
    Say("info " + tool.lblInfo()
                      .Caption()
                      .replace(QStringLiteral("\r\n"), QStringLiteral(" | "))
                      .toStdString());
    const auto grip = tool.CapturedGrip();
    if (!shot && grip && grip->Kind == GripKind::Rotate && tool.RotationAngle() > 0.35 &&
        tool.RotationAngle() < 3) {
      shot = true;
      shutter.setEnabled(true);
    }
  });
  const auto centre = [&](GripKind kind, int index) {
    const platform::Shape& g = tool.Grip(kind, index);
    return std::to_string(static_cast<int>(origin().x + g.Left() + g.Width() / 2)) + " " +
           std::to_string(static_cast<int>(origin().y + g.Top() + g.Height() / 2));
  };
  const auto tellGrips = [&] {
    Say("grip side1 " + centre(GripKind::Side, 1));
    Say("grip rotate0 " + centre(GripKind::Rotate, 0));
  };
  static auto released = tool.MouseUp.Subscribe([&](std::int16_t, std::int16_t, float, float) {
    tellGrips();
    // What the window's last paint, a step of the drag, composed and put.
    const platform::RECT painted = form->LastPaintedArea();
    Say("painted " + std::to_string(painted.Right - painted.Left) + " " +
        std::to_string(painted.Bottom - painted.Top) + " of " + std::to_string(form->ScaleWidth()) +
        " " + std::to_string(form->ScaleHeight()));
    Say("up");
  });
  // Once the window is where it stays.
  static platform::Timer settle(500);
  static auto settled = settle.Tick.Subscribe([&] {
    settle.setEnabled(false);
    Say("origin " + std::to_string(origin().x) + " " + std::to_string(origin().y));
    tellGrips();
    Say("ready");
  });
  return platform::Application::Run();
}
