// The panel list and the tool factory in a real window: an add button above the list, the
// program's own mouse hook scrolling the list, and the real message box.
//
//   probe_panels   a form titled "Probe panels" at (0, 0) with an add button at (10, 10)
//                  (client pixels) and the list below it. Prints "added N" (N loaded panels)
//                  after each add, "refused" after the limit message was closed, "top T"
//                  after each wheel notch (the content's top), and "ready" at the start.
#include <cstdio>
#include <memory>
#include <vector>

#include "controls/OrvaneButtonXP.h"
#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "core/modMain.h"
#include "mainwindow/PanelListView.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/MouseHook.h"
#include "platform/Screen.h"
#include "platform/UserControl.h"
#include "tests/support/FakeToolWorksheet.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"

#include <cmath>

namespace {

class ProbeWindow : public PanelListWindow {
 public:
  explicit ProbeWindow(platform::Form& form) : form_(form) {}
  std::int32_t ScaleWidth() const override { return form_.ScaleWidth(); }
  std::int32_t ScaleHeight() const override { return form_.ScaleHeight(); }
  std::int32_t WindowHeight() const override { return form_.Height(); }
  std::int32_t WindowTop() const override { return form_.Top(); }
  std::int32_t FrameHeight() const override { return form_.NonClientSize().y; }
  void setWindowHeight(std::int32_t h) override { form_.Move(form_.Left(), form_.Top(), form_.Width(), h); }
  std::int32_t ScreenBottom() const override { return platform::WorkArea().Bottom; }
  std::int32_t MinHeight() const override { return 60 + form_.NonClientSize().y; }
  bool CollapsedInTemplateMode() const override { return false; }
  bool ToolsReloading() const override { return false; }

 private:
  platform::Form& form_;
};

PanelListView* g_view = nullptr;

class Wheel : public modMain::WheelServices {
 public:
  void Scroll(bool down) override {
    g_view->Scroll(down);
    std::printf("top %d\n", g_view->picInner().Top());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  platform::Application::Initialize(argc, argv);
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
  modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
  modAPI::InvSqrt2 = 1 / std::sqrt(2.0);
  PatternTable::BuildPatternTable();

  platform::Form form;
  form.setCaption(QStringLiteral("Probe panels"));
  form.setBackColor(0x606060);
  form.Move(0, 0, 380, 600);
  form.Show();
  platform::FormControlHost host(form);
  OrvaneButtonXP add;
  add.AttachTo(host);
  add.Move(10, 10, 60, 30);
  add.setCaption(QStringLiteral("Add"));

  FakeToolWorksheet worksheet(1280, 1024);
  ProbeWindow window(form);
  PanelListView view(host, window, worksheet, 50, 4);
  g_view = &view;
  platform::Timer fast(40, true);
  view.Panels().setRepeatClock(&fast);
  view.Panels().Caption = [] { return QStringLiteral("Tool limit probe"); };
  view.Panels().BindDesignTimePanels();
  view.Form_Resize();
  view.FitFormToPanels(true, true);
  view.Form_Resize();

  int kind = 0;
  auto clicked = add.Click.Subscribe([&] {
    if (view.Panels().AddNewControl(kind) == nullptr) {
      std::printf("refused\n");
    } else {
      std::printf("added %d\n", view.Panels().LoadedPanelCount());
      kind = 1 - kind;
    }
    std::fflush(stdout);
  });
  Wheel wheel;
  modMain::RegisterWheelServices(&wheel);
  modMain::MouseHookHandle = platform::SetWindowsHookEx(platform::WH_MOUSE, &modMain::MouseHookProc);
  std::printf("ready\n");
  std::fflush(stdout);
  const int rc = platform::Application::Run();
  platform::UnhookWindowsHookEx(modMain::MouseHookHandle);
  return rc;
}
