// Tooltips of windowless controls: asked of the control under the pointer, and of the
// constituent (a grip) under it inside a windowless user control.
#include <gtest/gtest.h>

#include "platform/Windowless.h"

using namespace platform;

namespace {

// Takes the mouse only on its one constituent, as a tool does on its grips.
class GripControl : public WindowlessUserControl {
 public:
  GripControl() {
    Children().Add(grip);
    grip.Move(10, 10, 8, 8);
    grip.setToolTipText(QStringLiteral("grip"));
  }
  bool HitTest(float x, float y) const override {
    return grip.Visible() && x >= grip.Left() && x < grip.Left() + grip.Width() && y >= grip.Top() &&
           y < grip.Top() + grip.Height();
  }
  Shape grip;
};

class Box : public WindowlessControl {
 public:
  bool HitTest(float x, float y) const override { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
};

}  // namespace

TEST(WindowlessToolTip, TheControlOrItsGripUnderThePoint) {
  WindowlessContainer scene;
  Box box;
  scene.Add(box);
  box.Move(0, 0, 100, 100);
  box.setToolTipText(QStringLiteral("box"));
  GripControl tool;
  scene.Add(tool);
  tool.Move(20, 20, 100, 100);
  tool.setToolTipText(QStringLiteral("tool"));

  EXPECT_EQ(scene.ToolTipAt(32, 32), QStringLiteral("grip"));   // on the grip, in tool pixels 12,12
  EXPECT_EQ(scene.ToolTipAt(50, 50), QStringLiteral("box"));    // the tool lets the point through
  tool.grip.setVisible(false);
  EXPECT_EQ(scene.ToolTipAt(32, 32), QStringLiteral("box"));    // a hidden grip answers nothing
  tool.grip.setVisible(true);
  tool.grip.setToolTipText(QString());
  EXPECT_EQ(scene.ToolTipAt(32, 32), QStringLiteral("tool"));   // a grip without text: the tool's
  EXPECT_EQ(scene.ToolTipAt(150, 150), QString());
}

// A label takes no clicks, yet its text shows where nothing in front of it takes the point.
TEST(WindowlessToolTip, ALabelInFrontOfWhatTakesThePoint) {
  WindowlessContainer scene;
  Box back;
  scene.Add(back);
  back.Move(0, 0, 100, 100);
  Label label;
  scene.Add(label);
  label.Move(10, 10, 50, 10);
  label.setToolTipText(QStringLiteral("/a/long/path"));
  Box front;
  scene.Add(front);
  front.Move(40, 0, 60, 100);
  front.setToolTipText(QStringLiteral("front"));

  EXPECT_EQ(scene.ToolTipAt(20, 15), QStringLiteral("/a/long/path"));  // over a box without text
  EXPECT_EQ(scene.ToolTipAt(45, 15), QStringLiteral("front"));  // a control in front wins
  EXPECT_EQ(scene.ToolTipAt(20, 50), QString());                // beside the label
  back.setToolTipText(QStringLiteral("back"));
  EXPECT_EQ(scene.ToolTipAt(20, 15), QStringLiteral("back"));   // what takes the point speaks first
  label.setVisible(false);
  back.setToolTipText(QString());
  EXPECT_EQ(scene.ToolTipAt(20, 15), QString());                // a hidden label says nothing
}
