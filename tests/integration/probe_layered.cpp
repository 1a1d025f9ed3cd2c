// Layered and nested forms as a root capture sees them. All forms are borderless.
//
//   probe_layered   "Layer below" blue at 100,100, 200 x 150, under "Layer top" green at the
//                   same place, layered with uniform alpha 160;
//                   "Layer outer" grey at 400,100, 300 x 250, holding two forms of the same
//                   program shown wholly inside it: "Layer inner" red at 420,120, 100 x 80,
//                   and "Layer keyed" at 550,150, 120 x 150, keyed on its magenta back colour,
//                   with a yellow square 40 x 40 at 20,20.
// Prints "compositor 0|1" at the start and whenever a compositor starts or stops.
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Application.h"
#include "platform/Compositor.h"
#include "platform/Form.h"
#include "platform/Windowless.h"

using platform::Form;

namespace {

void SayCompositor() {
  std::printf("compositor %d\n", platform::CompositorActive() ? 1 : 0);
  std::fflush(stdout);
}

std::unique_ptr<Form> MakeForm(const char* caption, int x, int y, int w, int h,
                               std::uint32_t colour) {
  auto form = std::make_unique<Form>();
  form->setCaption(QString::fromLatin1(caption));
  form->setBorderless(true);
  form->Move(x, y, w, h);
  form->setBackColor(colour);
  return form;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  constexpr std::uint32_t kKey = 0xFF00FF;
  std::vector<std::unique_ptr<Form>> forms;

  forms.push_back(MakeForm("Layer below", 100, 100, 200, 150, 0xFF0000));
  forms.back()->Show();
  forms.push_back(MakeForm("Layer top", 100, 100, 200, 150, 0x00FF00));
  forms.back()->setExStyle(platform::WS_EX_LAYERED);
  forms.back()->SetLayeredAttributes(0, 160, platform::LWA_ALPHA);
  forms.back()->Show();

  forms.push_back(MakeForm("Layer outer", 400, 100, 300, 250, 0x808080));
  forms.back()->Show();
  forms.push_back(MakeForm("Layer inner", 420, 120, 100, 80, 0x0000FF));
  forms.back()->Show();
  auto keyed = MakeForm("Layer keyed", 550, 150, 120, 150, kKey);
  keyed->setExStyle(platform::WS_EX_LAYERED);
  keyed->SetLayeredAttributes(kKey, 255, platform::LWA_COLORKEY);
  platform::Shape square;
  square.setBackStyle(platform::vbOpaque);
  square.setBackColor(0x00FFFF);
  square.setBorderStyle(platform::vbBSNone);
  square.Move(20, 20, 40, 40);
  keyed->Scene().Add(square);
  keyed->Show();

  const auto changed = platform::CompositorChanged().Subscribe([] { SayCompositor(); });
  SayCompositor();
  return platform::Application::Run();
}
