// The worksheet, its frame window and a stencil on a real X server, over a window of the
// probe's own that reports every click it gets. What the main window will do later (switching
// modes) is done here by a small stand-in.
//
//   probe_worksheet run MODE   MODE: edit | template | blend | max | hole | cross
//                              prints "press below X Y" / "press worksheet X Y" per click,
//                              "worksheet L T R B", "frame L T R B" and "hole X Y" once shown,
//                              then "ready"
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

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  const char* command = argc > 1 ? argv[1] : "";
  if (std::strcmp(command, "pixel") == 0) return Pixel(argc, argv);
  if (std::strcmp(command, "shot") == 0) return Shot(argc, argv);
  if (std::strcmp(command, "run") != 0 || argc < 3) {
    std::fprintf(stderr, "usage: %s run edit|template|blend|max|hole|cross | pixel X Y | shot FILE\n", argv[0]);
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
  });
  return platform::Application::Run();
}
