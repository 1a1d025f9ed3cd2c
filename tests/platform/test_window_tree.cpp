#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/UserControl.h"
#include "platform/WindowTree.h"

using namespace platform;

namespace {

// A form at (100, 100) with a control holding a smaller one, a disabled control and a hidden
// one; the desktop stack is the test's own.
class WindowTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.setBorderless(true);
    form.Move(100, 100, 300, 200);
    form.Show();
    outer.AttachTo(host);
    outer.Move(10, 10, 100, 80);
    inner.AttachTo(outer);
    inner.Move(5, 5, 20, 20);
    disabled.AttachTo(host);
    disabled.Move(150, 10, 40, 40);
    disabled.setEnabledState(false);
    hidden.AttachTo(host);
    hidden.Move(150, 100, 40, 40);
    hidden.setVisible(false);
    QApplication::processEvents();
    const QRect r = form.Widget()->frameGeometry();
    ours = StackedWindow{0, RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}, true,
                         form.Widget()};
  }
  void TearDown() override {
    SetWindowStackOverride(nullptr);
    form.Unload();
  }
  void UseStack(std::vector<StackedWindow> stack) {
    SetWindowStackOverride([stack](POINTAPI) { return stack; });
  }

  Form form;
  FormControlHost host{form};
  UserControl outer, inner, disabled, hidden;
  StackedWindow ours;
};

}  // namespace

TEST_F(WindowTreeTest, FindsTheInnermostUsableControlOfOurs) {
  const StackedWindow clickThrough{55, RECT{0, 0, 2000, 2000}, false, nullptr};
  const StackedWindow other{77, RECT{350, 100, 450, 200}, true, nullptr};
  UseStack({clickThrough, other, ours});
  const struct {
    POINTAPI p;
    WindowHandle expected;
    const char* what;
  } cases[] = {
      {{180, 150}, outer.hWnd(), "the outer control"},
      {{117, 117}, inner.hWnd(), "a control on a control"},
      {{260, 120}, HandleOf(&form), "a disabled control passes the point to its form"},
      {{260, 210}, HandleOf(&form), "a hidden control is not there"},
      {{105, 280}, HandleOf(&form), "the form's own surface"},
      {{360, 150}, WindowHandle::Foreign(77), "another program's window above ours"},
      {{399, 299}, HandleOf(&form), "the form's last pixel, below the other window"},
      {{400, 300}, WindowHandle(), "nothing takes input there"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowFromPoint(c.p), c.expected) << c.what;
  EXPECT_EQ(FormFromPoint(POINTAPI{117, 117}), &form);
  EXPECT_EQ(FormFromPoint(POINTAPI{360, 150}), nullptr);
  EXPECT_NE(WindowHandle::Foreign(77), WindowHandle::Foreign(78));
  EXPECT_TRUE(WindowHandle::Foreign(77).IsForeign());
}

TEST_F(WindowTreeTest, ADisabledFormIsThereButTakesNothing) {
  UseStack({ours});
  form.setEnabled(false);
  EXPECT_EQ(WindowFromPoint(POINTAPI{120, 120}), HandleOf(&form));
  EXPECT_EQ(FormFromPoint(POINTAPI{120, 120}), nullptr);
  form.setEnabled(true);
}

TEST_F(WindowTreeTest, WithoutAnOverrideTheToolkitsWindowsAnswer) {
  // The offscreen platform has no X server: our own windows are all there is.
  EXPECT_EQ(WindowFromPoint(POINTAPI{117, 117}), inner.hWnd());
  EXPECT_EQ(WindowFromPoint(POINTAPI{180, 150}), outer.hWnd());
  EXPECT_EQ(WindowFromPoint(POINTAPI{260, 120}), HandleOf(&form));
  form.setExStyle(WS_EX_LAYERED | WS_EX_TRANSPARENT);
  EXPECT_EQ(WindowFromPoint(POINTAPI{117, 117}), WindowHandle()) << "click-through";
  EXPECT_EQ(FormFromPoint(POINTAPI{117, 117}), nullptr);
  form.setExStyle(0);
}
