// Disabled windows take no input, decided in one place per kind: a user control asks
// TakesInput (itself and every host up to the form), the scene passes disabled windowless
// controls over, and a disabled form's window hands nothing on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/UserControl.h"
#include "platform/Windowless.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

class Logging : public UserControl {
 public:
  Log log;

 protected:
  void UserControl_MouseDown(std::int16_t, std::int16_t, float, float) override { log.push_back("down"); }
  void UserControl_MouseMove(std::int16_t, std::int16_t, float, float) override { log.push_back("move"); }
  void UserControl_MouseUp(std::int16_t, std::int16_t, float, float) override { log.push_back("up"); }
  void UserControl_KeyDown(std::int16_t, std::int16_t) override { log.push_back("key"); }
  void UserControl_KeyPress(std::int16_t) override { log.push_back("press"); }
  void UserControl_AccessKeyPress(std::int16_t) override { log.push_back("access"); }
};

void Poke(UserControl& c) {
  c.DispatchMouseDown(1, 0, 1, 1);
  c.DispatchMouseMove(1, 0, 2, 2);
  c.DispatchMouseUp(1, 0, 2, 2);
  c.DispatchKeyDown(65, 0);
  c.DispatchKeyPress(97);
  c.DispatchAccessKey(97);
}

class Grip : public WindowlessControl {
 public:
  Log log;
  bool HitTest(float x, float y) const override { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
  void MouseDown(std::int16_t, std::int16_t, float, float) override { log.push_back("down"); }
  void MouseMove(std::int16_t, std::int16_t, float, float) override { log.push_back("move"); }
  void MouseUp(std::int16_t, std::int16_t, float, float) override { log.push_back("up"); }
};

class SurfaceForm : public Form {
 public:
  Log log;

 protected:
  void Form_MouseDown(std::int16_t, std::int16_t, float, float) override { log.push_back("down"); }
};

}  // namespace

TEST(DisabledInput, ControlsOnADisabledHostTakeNothing) {
  Form form;
  form.Load();
  FormControlHost host(form);
  Logging panel, button;
  panel.AttachTo(host);
  button.AttachTo(panel);
  const Log all{"down", "move", "up", "key", "press", "access"};

  Poke(button);
  EXPECT_EQ(button.log, all);
  button.log.clear();

  panel.setEnabledState(false);  // the panel holding the button
  EXPECT_FALSE(button.TakesInput());
  Poke(button);
  Poke(panel);
  EXPECT_TRUE(button.log.empty());
  EXPECT_TRUE(panel.log.empty());
  panel.setEnabledState(true);

  form.setEnabled(false);  // the form under both
  EXPECT_FALSE(panel.TakesInput());
  Poke(button);
  EXPECT_TRUE(button.log.empty());
  form.setEnabled(true);
  EXPECT_TRUE(button.TakesInput());
  form.Unload();
}

TEST(DisabledInput, TheSceneSkipsDisabledControlsAndDisablingReleasesTheMouse) {
  WindowlessContainer scene;
  Grip below, above;
  scene.Add(below);
  scene.Add(above);
  below.Move(0, 0, 50, 50);
  above.Move(0, 0, 50, 50);
  above.setEnabled(false);
  EXPECT_EQ(scene.MouseDown(1, 0, 5, 5), &below) << "the point reaches what lies beneath";
  scene.MouseUp(1, 0, 5, 5);
  EXPECT_TRUE(above.log.empty());

  above.setEnabled(true);
  EXPECT_EQ(scene.MouseDown(1, 0, 5, 5), &above);
  above.setEnabled(false);  // while it holds the mouse
  EXPECT_EQ(scene.CaptureHolder(), nullptr);
  scene.MouseMove(1, 0, 6, 6);
  scene.MouseUp(1, 0, 6, 6);
  EXPECT_EQ(above.log, (Log{"down"}));
}

TEST(DisabledInput, ADisabledFormsWindowHandsNothingOn) {
  SurfaceForm form;
  form.Move(0, 0, 100, 100);
  form.Show();
  Grip grip;
  form.Scene().Add(grip);
  grip.Move(0, 0, 10, 10);
  form.setEnabled(false);
  for (const QPointF at : {QPointF(5, 5), QPointF(50, 50)}) {
    QMouseEvent down(QEvent::MouseButtonPress, at, form.Widget()->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.Widget(), &down);
  }
  EXPECT_TRUE(grip.log.empty());
  EXPECT_TRUE(form.log.empty());
  form.setEnabled(true);
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(50, 50), form.Widget()->mapToGlobal(QPointF(50, 50)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.Widget(), &down);
  EXPECT_EQ(form.log, (Log{"down"}));
  form.Unload();
}

TEST(ControlHosting, APanelOfManyControlsNeedsNoToolkitType) {
  // What a panel outside this layer does: a user control that hosts others, placed on a form.
  Form form;
  form.setBorderless(true);
  form.Move(0, 0, 400, 300);
  FormControlHost host(form);
  Logging panel;
  panel.AttachTo(host);
  panel.Move(10, 10, 300, 200);
  std::vector<std::unique_ptr<Logging>> buttons;
  for (int i = 0; i < 30; ++i) {
    auto b = std::make_unique<Logging>();
    b->AttachTo(panel);  // before any window exists
    b->Move((i % 10) * 30, (i / 10) * 30, 25, 25);
    buttons.push_back(std::move(b));
  }
  EXPECT_FALSE(host.HasHostWindow());
  form.Show();
  QApplication::processEvents();
  EXPECT_TRUE(panel.HasHostWindow());
  for (int i = 0; i < 30; ++i) {
    const RECT r = buttons[i]->ScreenRect();
    EXPECT_EQ(WindowFromPoint(POINTAPI{r.Left + 3, r.Top + 3}), buttons[i]->hWnd()) << i;
  }
  form.Unload();
}
