// A small program built from the real libraries, for whole-program tests of what the real
// binary cannot yet show from outside. It prints what happened, one line per event.
//
//   probe wheel            a form with the wheel hook; prints "Scroll down" / "Scroll up"
//   probe stack CLICKTHRU  two forms on top of each other, the upper one layered and, when
//                          CLICKTHRU is 1, click-through; prints "press bottom" / "press top"
//   probe instance         prints "prev=1" or "prev=0" and keeps a form open
//   probe controls         a form showing the program's buttons in their styles, to look at
#include "ProbeSay.h"
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

#include "controls/GradShape.h"
#include "controls/OrvaneButtonXP.h"
#include "controls/Scroll.h"
#include "controls/TextBoxNumeric.h"
#include "controls/ctlFrame.h"
#include "controls/ctlSlider.h"
#include "core/modMain.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/UserControl.h"

namespace {

class PrintingWheel : public modMain::WheelServices {
 public:
  void Scroll(bool down) override { Say(down ? "Scroll down" : "Scroll up"); }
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
  PrintingWheel wheel;
  modMain::RegisterWheelServices(&wheel);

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
  } else if (std::strcmp(mode, "controls") == 0) {
    top = MakeForm("Probe controls", 0, 0);
    top->Move(0, 0, 420, 330);
    top->setBackColor(0x606060);
    top->Show();
    static platform::FormControlHost host(*top);
    static std::vector<std::unique_ptr<OrvaneButtonXP>> buttons;
    const char* captions[] = {"Style &1", "Style &2", "Style &3", "Style &4"};
    for (int style = 1; style <= 4; ++style) {
      for (int row = 0; row < 3; ++row) {
        auto b = std::make_unique<OrvaneButtonXP>();
        b->AttachTo(host);
        b->setName(QStringLiteral("cmd%1").arg(style));
        b->InitProperties();
        b->setButtonStyle(style);
        b->setCaption(QString::fromLatin1(captions[style - 1]));
        if (row == 1) b->setEnabled(false);
        if (row == 2) {
          b->setControlType(1);
          b->setValue(true);
        }
        b->Move(10.0f + (style - 1) * 100, 10.0f + row * 40, 90.0f, 30.0f);
        b->setVisible(true);
        buttons.push_back(std::move(b));
      }
    }
    static GradShape gradient;
    gradient.AttachTo(host);
    gradient.InitProperties();
    gradient.Move(10, 130, 190, 30);
    gradient.setVisible(true);
    static ctlSlider slider;
    slider.AttachTo(host);
    slider.InitProperties();
    slider.setMax(95);
    slider.setValue(25);
    slider.Move(10, 170, 190, 40);
    slider.setVisible(true);
    static TextBoxNumeric number;
    number.AttachTo(host);
    number.InitProperties();
    number.Move(10, 220, 90, 22);
    number.setValue(1.5);
    number.setVisible(true);
    static platform::Timer clock(40);
    static Scroll scroll;
    scroll.AttachTo(host);
    scroll.InitProperties();
    scroll.setRepeatClock(&clock);
    scroll.setMax(100);
    scroll.setLargeChange(20);
    scroll.Move(390, 130, 17, 190);
    scroll.setVisible(true);
    static ctlFrame frame;
    frame.InitProperties();
    frame.setFrameStyle(3);
    frame.Move(220, 130, 150, 100);
    top->Scene().Add(frame);
  } else {
    std::fprintf(stderr, "usage: probe wheel|stack 0|1|instance|controls\n");
    return 2;
  }
  Say("ready");
  return platform::Application::Run();
}
