// The worksheet, its frame window and a stencil on a real X server, over a window of the
// probe's own that reports every click it gets. What the main window will do later (switching
// modes) is done here by a small stand-in.
//
//   probe_worksheet run MODE   MODE: edit | template | blend | max | hole | cross | compare
//                              prints "press below X Y" / "press worksheet X Y" per click,
//                              "worksheet L T R B", "frame L T R B" and "hole X Y" once shown,
//                              then "ready". compare (Edit mode): once shown, after a move of
//                              the frame window and after a resize, waits until the screen
//                              shows every pixel of the worksheet and of the frame's ring as
//                              the two forms compose them, and prints "same STEP" or
//                              "differs STEP at X Y: screen RRGGBB, composed RRGGBB".
//   probe_worksheet pixel X Y  prints the screen's pixel as rrggbb
//   probe_worksheet shot FILE [X Y W H SCALE]  writes a PNG of the screen (or of a part of it,
//                              enlarged)
#include "ProbeSay.h"
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/modAPI_state.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "tests/support/StartupCatalogue.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmResizer.h"
#include "worksheet/frmWorksheet.h"

// Last: the X headers' macros would clash with the toolkit's names.
#include <X11/Xlib.h>
#include "platform/X11Display.h"

namespace {

std::string Rect(const char* name, const platform::RECT& r) {
  return std::string(name) + " " + std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
         std::to_string(r.Right) + " " + std::to_string(r.Bottom);
}

class PressReporter : public QObject {
 public:
  explicit PressReporter(const char* name) : name_(name) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      const QPoint p = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      Say(std::string("press ") + name_ + " " + std::to_string(p.x()) + " " + std::to_string(p.y()));
    }
    return false;
  }

 private:
  const char* name_;
};

// The main window's part in a mode change, as far as the worksheet and its frame go.
class ProbeMainWindow : public MainWindowServices {
 public:
  void SetMode(AppMode mode, bool) override {
    Say("mode " + std::to_string(ToNumber(mode)));
    frmWorksheet& ws = frmWorksheet::instance();
    frmResizer& frame = frmResizer::instance();
    switch (mode) {
      case AppMode::Edit:
        ws.setClickable(true);
        if (!ws.MaxSized()) frame.Show();
        ws.Show(platform::vbModeless, &frame);
        break;
      case AppMode::Template:
        ws.setClickable(false);
        break;
      case AppMode::Pause:
        ws.setClickable(false);
        ws.Hide();
        frame.Hide();
        break;
    }
  }
  void ShowHelp() override { Say("help"); }
  void ShowOptions(std::int32_t) override { Say("options"); }
  void setWorksheetMaxSized(bool v) override { Say(v ? "maxsized 1" : "maxsized 0"); }
  bool MainWindowShown() const override { return false; }
  platform::RECT MainWindowRect() const override { return {}; }
  void BringMainWindowForward() override {}
};

int Pixel(int argc, char** argv) {
  if (argc < 4) return 2;
  QScreen* screen = QGuiApplication::primaryScreen();
  const QImage image = screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1).toImage();
  std::printf("%06x\n", image.pixel(0, 0) & 0xFFFFFF);
  return 0;
}

int Shot(int argc, char** argv) {
  if (argc < 3) return 2;
  QScreen* screen = QGuiApplication::primaryScreen();
  QImage image = screen->grabWindow(0).toImage();
  if (argc >= 8) {
    // A part of the screen, enlarged, to look at edges pixel by pixel.
    const int scale = std::max(1, std::atoi(argv[7]));
    image = image.copy(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    image = image.scaled(image.width() * scale, image.height() * scale);
  }
  return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}

// Where the screen differs from what the worksheet and the frame window compose, or "" when
// it shows both as composed: the worksheet all over, the frame window on its ring except
// under the worksheet and where its picture is the key (a hole for the eye).
// Where a form's client area lies on the screen, as the X server has it: the window manager
// may have placed the window elsewhere than it was asked to.
platform::RECT OnScreen(const platform::Form& form) {
  Display* d = platform::X11Display();
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(d, static_cast<::Window>(form.hWnd()), DefaultRootWindow(d), 0, 0, &x, &y,
                        &child);
  return platform::RECT{x, y, x + form.ScaleWidth(), y + form.ScaleHeight()};
}

std::string ScreenDifference(frmWorksheet& ws, frmResizer& frame) {
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const auto differs = [&](int x, int y, std::uint32_t composed) -> std::string {
    if (!screen.rect().contains(x, y)) return {};
    const QRgb shown = screen.pixel(x, y) & 0xFFFFFFu;
    const std::uint32_t want =
        ((composed & 0xFFu) << 16) | (composed & 0xFF00u) | ((composed >> 16) & 0xFFu);
    if (shown == want) return {};
    char text[96];
    std::snprintf(text, sizeof text, "at %d %d: screen %06x, composed %06x", x, y, shown, want);
    return text;
  };
  const platform::RECT w = OnScreen(ws);
  platform::Image sheet;
  ws.PaintClient(sheet);
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x)
      if (std::string d = differs(w.Left + x, w.Top + y, sheet.Pixel(x, y)); !d.empty()) return d;
  const platform::RECT f = OnScreen(frame);
  platform::Image ring(frame.ScaleWidth(), frame.ScaleHeight());
  frame.PaintClient(ring, frame.ClientRect());
  for (int y = 0; y < ring.Height(); ++y) {
    for (int x = 0; x < ring.Width(); ++x) {
      const int sx = f.Left + x, sy = f.Top + y;
      if (frame.WindowRgn() && !frame.WindowRgn()->Contains(x, y)) continue;
      if (ring.Pixel(x, y) == frmResizer::kKeyColor) continue;
      if (sx >= w.Left && sx < w.Right && sy >= w.Top && sy < w.Bottom) continue;
      if (std::string d = differs(sx, sy, ring.Pixel(x, y)); !d.empty()) return d;
    }
  }
  return {};
}

// Runs the compare steps one after the other: each waits (at most 5 s) for the screen to
// show what the forms compose, says how it ended, and starts the next.
void CompareSteps(frmWorksheet& ws, frmResizer& frame, int step) {
  static const char* const kSteps[] = {"shown", "moved", "resized"};
  if (step == 1) frame.Move(260, 190, 600, 420);
  if (step == 2) frame.Move(150, 120, 720, 520);
  auto* poll = new QTimer;
  poll->setInterval(100);
  QObject::connect(poll, &QTimer::timeout, [poll, &ws, &frame, step, tries = 0]() mutable {
    const std::string difference = ScreenDifference(ws, frame);
    if (!difference.empty() && ++tries < 50) return;
    poll->stop();
    poll->deleteLater();
    Say(std::string(difference.empty() ? "same " : "differs ") + kSteps[step] +
        (difference.empty() ? "" : " " + difference));
    if (step + 1 < 3) CompareSteps(ws, frame, step + 1);
  });
  poll->start();
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  const char* command = argc > 1 ? argv[1] : "";
  if (std::strcmp(command, "pixel") == 0) return Pixel(argc, argv);
  if (std::strcmp(command, "shot") == 0) return Shot(argc, argv);
  if (std::strcmp(command, "run") != 0 || argc < 3) {
    std::fprintf(stderr, "usage: %s run edit|template|blend|max|hole|cross|compare | pixel X Y | shot FILE\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[2];

  BuildStartupCatalogue();
  ProbeMainWindow mainWindow;
  RegisterWorksheetNeighbours({&mainWindow, nullptr, nullptr});

  // The window below: orange, covering the screen.
  platform::Form below;
  below.setCaption(QStringLiteral("Probe below"));
  below.setBackColor(0x2080F0);
  below.Move(0, 0, 1280, 1024);
  below.Show();
  PressReporter belowReporter("below");
  below.Widget()->installEventFilter(&belowReporter);

  frmResizer& frame = frmResizer::instance();
  frame.SetRuntimeTexts();
  frame.Move(200, 150, 600, 420);
  frmWorksheet& ws = frmWorksheet::instance();
  PressReporter worksheetReporter("worksheet");
  ws.Widget()->installEventFilter(&worksheetReporter);
  ws.setBackColor(0xFFFFFF);
  ws.setAlpha(255);
  ws.setClickAlpha(mode == "blend" ? 128 : 255);
  ws.setGridEnabled(true);
  ws.setGridStyle(kGridLines);
  ws.setGridLineWidth(2);
  modAPI::GridSizeX = 50;
  modAPI::GridSizeY = 50;
  ws.RefreshGrid();

  auto* stencil = dynamic_cast<ctlRatioGrid*>(ws.AddNewControl(kStencilTool));
  if (stencil) {
    stencil->SetDefaultProperties();
    stencil->setColor(0x000000);
    stencil->setLineWidth(4);
    stencil->setRectBound({60, 40, 359, 224});
  }
  mainWindow.SetMode(mode == "template" ? AppMode::Template : AppMode::Edit, false);
  if (mode != "template" && stencil) ws.SelectControl(stencil);
  if (mode == "max") frame.SendMessage(platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
  if (mode == "hole" || mode == "template") frame.Show();  // the template-border option
  if (mode == "hole") ws.Hide();
  if (mode == "cross") ws.setCrossHairEnabled(true);

  QTimer::singleShot(800, [&] {
    Say(Rect("worksheet", ws.WindowRect()));
    Say(Rect("frame", frame.WindowRect()));
    const platform::RECT c = frame.ClientArea();
    const platform::POINTAPI hole = frame.ClientToScreen(platform::POINTAPI{c.Left + 2, c.Top + 40});
    Say("hole " + std::to_string(hole.x) + " " + std::to_string(hole.y));
    Say("ready");
    if (mode == "compare") CompareSteps(ws, frame, 0);
  });
  return platform::Application::Run();
}
