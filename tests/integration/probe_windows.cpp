// Window services and the colour key on a real X server. Reads commands from standard input,
// one a line, prints what happened, and ends when its input ends.
//
//   probe_windows key     a green form "Probe below" at 60,60, 500 x 400 (prints "press below")
//                         partly under a borderless keyed form "Probe keyed" at 300,200,
//                         400 x 300, whose key colour is
//                         its back colour, holding a red square 60 x 60 at 20,20 (prints
//                         "press keyed"). "move X Y" moves the square. Prints "alpha 0|1"
//                         at the start and whenever the key's representation changes;
//                         "ring" gives the keyed form a window region: a frame 20 wide.
//   probe_windows stack   forms "Win A", "Win B", "Win C" and "Win D" owned by A; prints
//                         "id NAME XID". "insert X Y": X directly below Y; "raise X"; "topmost X";
//                         "quiet": shows "Win E" without activating it.
//   probe_windows line    an override-redirect one-pixel line "Probe line"; prints "id XID".
//   probe_windows size    a borderless form at 200,200, 300 x 200, no smaller than 120 x 80,
//                         that moves or sizes from the edge set by "edge NAME" when pressed;
//                         "reset" puts it back, "rect" prints "rect L T R B", "messages"
//                         prints "messages MOVES SIZES" (window procedure calls since reset).
#include "ProbeSay.h"
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/Application.h"
#include "platform/Compositor.h"
#include "platform/Form.h"
#include "platform/Windowless.h"

using platform::Form;

namespace {

constexpr std::uint32_t kKey = 0xFF00FF;  // magenta
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;

class ProbeForm : public Form {
 public:
  std::string name;
  Form::SizeEdge edge = Form::SizeEdge::Move;
  bool sizing = false;

 protected:
  void Form_MouseDown(std::int16_t button, std::int16_t, float x, float y) override {
    Say("press " + name);
    if (sizing) {
      const platform::POINTAPI at = ClientToScreen(platform::POINTAPI{static_cast<int>(x),
                                                                      static_cast<int>(y)});
      BeginMoveResize(edge, at, button);
    }
  }
};

int moves = 0;
int sizes = 0;

platform::LRESULT LimitedProc(Form* w, std::uint32_t message, platform::WPARAM wParam,
                              platform::LPARAM lParam) {
  if (message == platform::WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<platform::MINMAXINFO*>(lParam);
    info->ptMinTrackSize = {120, 80};
    return 0;
  }
  if (message == platform::WM_MOVE) ++moves;
  if (message == platform::WM_SIZE) ++sizes;
  return platform::CallWindowProc(&Form::RuntimeWindowProc, w, message, wParam, lParam);
}

std::unique_ptr<ProbeForm> MakeForm(const std::string& name, const char* caption, int x, int y,
                                    int w, int h, std::uint32_t colour) {
  auto form = std::make_unique<ProbeForm>();
  form->name = name;
  form->setCaption(QString::fromLatin1(caption));
  form->Move(x, y, w, h);
  form->setBackColor(colour);
  return form;
}

const std::map<std::string, Form::SizeEdge> kEdges = {
    {"move", Form::SizeEdge::Move},         {"left", Form::SizeEdge::Left},
    {"top", Form::SizeEdge::Top},           {"right", Form::SizeEdge::Right},
    {"bottom", Form::SizeEdge::Bottom},     {"topleft", Form::SizeEdge::TopLeft},
    {"topright", Form::SizeEdge::TopRight}, {"bottomleft", Form::SizeEdge::BottomLeft},
    {"bottomright", Form::SizeEdge::BottomRight}};

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  std::map<std::string, std::unique_ptr<ProbeForm>> forms;
  platform::Shape square;
  platform::Event<>::Subscription compositorChanged;

  if (mode == "key") {
    forms["below"] = MakeForm("below", "Probe below", 60, 60, 500, 400, kGreen);
    auto& keyed = forms["keyed"] = MakeForm("keyed", "Probe keyed", 300, 200, 400, 300, kKey);
    forms["below"]->Show();
    keyed->setBorderless(true);
    keyed->setExStyle(platform::WS_EX_LAYERED);
    keyed->SetLayeredAttributes(kKey, 255, platform::LWA_COLORKEY);
    square.setBackStyle(platform::vbOpaque);
    square.setBackColor(kRed);
    square.setBorderStyle(platform::vbBSNone);
    square.Move(20, 20, 60, 60);
    keyed->Scene().Add(square);
    keyed->Show();
    Form* k = keyed.get();
    compositorChanged = platform::CompositorChanged().Subscribe(
        [k] { Say(std::string("alpha ") + (k->KeyedByAlpha() ? "1" : "0")); });
    Say(std::string("alpha ") + (k->KeyedByAlpha() ? "1" : "0"));
  } else if (mode == "stack") {
    forms["A"] = MakeForm("A", "Win A", 100, 100, 200, 150, 0x0000C0);
    forms["B"] = MakeForm("B", "Win B", 150, 150, 200, 150, 0x00C000);
    forms["C"] = MakeForm("C", "Win C", 200, 200, 200, 150, 0xC00000);
    forms["D"] = MakeForm("D", "Win D", 250, 250, 200, 150, 0xC0C000);
    forms["E"] = MakeForm("E", "Win E", 300, 300, 200, 150, 0x00C0C0);
    forms["A"]->Show();
    forms["D"]->Show(platform::vbModeless, forms["A"].get());
    forms["B"]->Show();
    forms["C"]->Show();
    for (const char* n : {"A", "B", "C", "D"}) {
      Say(std::string("id ") + n + " " +
          std::to_string(static_cast<unsigned long>(forms[n]->Widget()->winId())));
    }
  } else if (mode == "line") {
    auto& line = forms["line"] = MakeForm("line", "Probe line", 300, 100, 1, 300, kRed);
    line->setOverrideRedirect(true);
    line->setBorderless(true);
    line->Show();
    Say("id " + std::to_string(static_cast<unsigned long>(line->Widget()->winId())));
  } else if (mode == "size") {
    auto& f = forms["size"] = MakeForm("size", "Probe size", 200, 200, 300, 200, 0x808080);
    f->setBorderless(true);
    f->sizing = true;
    f->SetWindowProc(&LimitedProc);
    f->Show();
  } else {
    std::fprintf(stderr, "usage: probe_windows key|stack|line|size\n");
    return 2;
  }

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  std::string pending;
  QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {  // the test has gone
      input.setEnabled(false);
      QCoreApplication::exit(0);
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      std::istringstream line(pending.substr(0, end));
      pending.erase(0, end + 1);
      std::string command, a, b;
      line >> command >> a >> b;
      if (command == "move") {
        square.Move(std::stof(a), std::stof(b));
        Say("moved");
      } else if (command == "ring") {
        // A frame 20 pixels wide around the keyed form; its inside is a hole.
        platform::Region ring = platform::Region::Rect(0, 0, 400, 20);
        ring.Combine(platform::Region::Rect(0, 20, 20, 280));
        ring.Combine(platform::Region::Rect(380, 20, 400, 280));
        ring.Combine(platform::Region::Rect(0, 280, 400, 300));
        forms["keyed"]->SetWindowRgn(ring);
        Say("ringed");
      } else if (command == "insert" && forms.count(a) && forms.count(b)) {
        forms[a]->InsertAfter(forms[b].get());
        Say("done");
      } else if (command == "topmost" && forms.count(a)) {
        forms[a]->setTopmost(true);
        Say("done");
      } else if (command == "raise" && forms.count(a)) {
        forms[a]->RaiseWithoutActivation();
        Say("done");
      } else if (command == "quiet") {
        forms["E"]->ShowWithoutActivation();
        Say("id E " + std::to_string(static_cast<unsigned long>(forms["E"]->Widget()->winId())));
      } else if (command == "edge" && kEdges.count(a)) {
        forms["size"]->edge = kEdges.at(a);
        Say("done");
      } else if (command == "reset") {
        forms["size"]->Move(200, 200, 300, 200);
        QApplication::processEvents();
        moves = sizes = 0;
        Say("done");
      } else if (command == "rect") {
        const platform::RECT r = forms["size"]->WindowRect();
        Say("rect " + std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
            std::to_string(r.Right) + " " + std::to_string(r.Bottom));
      } else if (command == "messages") {
        Say("messages " + std::to_string(moves) + " " + std::to_string(sizes));
      } else {
        Say("unknown " + command);
      }
    }
  });
  return platform::Application::Run();
}
