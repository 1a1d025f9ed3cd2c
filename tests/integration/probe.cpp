// A small program built from the real libraries, for whole-program tests of what the real
// binary cannot yet show from outside. It prints what happened, one line per event.
//
//   probe wheel            a form with the wheel hook; prints "Scroll down" / "Scroll up"
//   probe stack CLICKTHRU  two forms on top of each other, the upper one layered and, when
//                          CLICKTHRU is 1, click-through; prints "press bottom" / "press top"
//   probe instance         prints "prev=1" or "prev=0" and keeps a form open
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/modMain.h"
#include "platform/Application.h"
#include "platform/Form.h"

namespace {

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

class PrintingNeighbours : public modMain::Neighbours {
 public:
  void ShowMainWindow() override {}
  void SetMode(std::int32_t, bool) override {}
  void Scroll(bool down) override { Say(down ? "Scroll down" : "Scroll up"); }
  void PositionWorksheet() override {}
};

class PressReporter : public QObject {
 public:
  explicit PressReporter(const char* name) : name_(name) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      char line[64];
      std::snprintf(line, sizeof line, "press %s", name_);
      Say(line);
    }
    return false;
  }

 private:
  const char* name_;
};

std::unique_ptr<platform::Form> MakeForm(const char* caption, int x, int y) {
  auto form = std::make_unique<platform::Form>();
  form->setCaption(QString::fromLatin1(caption));
  form->Move(x, y, 300, 200);
  return form;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  const char* mode = argc > 1 ? argv[1] : "";
  PrintingNeighbours neighbours;
  modMain::RegisterNeighbours(&neighbours);

  std::unique_ptr<platform::Form> bottom, top;
  PressReporter bottomReporter("bottom"), topReporter("top");
  if (std::strcmp(mode, "wheel") == 0) {
    top = MakeForm("Probe wheel", 100, 100);
    top->Show();
    modMain::MouseHookHandle = platform::SetWindowsHookEx(platform::WH_MOUSE, &modMain::MouseHookProc);
  } else if (std::strcmp(mode, "stack") == 0) {
    const bool clickThrough = argc > 2 && std::strcmp(argv[2], "1") == 0;
    bottom = MakeForm("Probe bottom", 100, 100);
    bottom->Show();
    bottom->Widget()->installEventFilter(&bottomReporter);
    top = MakeForm("Probe top", 100, 100);
    top->setBackColor(0x00FF00);
    top->setExStyle(platform::WS_EX_LAYERED | (clickThrough ? platform::WS_EX_TRANSPARENT : 0));
    top->SetLayeredAttributes(0, 160, platform::LWA_ALPHA);
    top->Show();
    top->Widget()->installEventFilter(&topReporter);
  } else if (std::strcmp(mode, "instance") == 0) {
    Say(platform::Application::PrevInstance() ? "prev=1" : "prev=0");
    top = MakeForm("Probe instance", 100, 100);
    top->Show();
  } else {
    std::fprintf(stderr, "usage: probe wheel|stack 0|1|instance\n");
    return 2;
  }
  Say("ready");
  return platform::Application::Run();
}
