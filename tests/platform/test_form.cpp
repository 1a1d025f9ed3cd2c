#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWheelEvent>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/DeviceContext.h"
#include "platform/Input.h"
#include "platform/Windowless.h"

using namespace platform;

namespace {

class TestForm : public Form {
 public:
  std::vector<std::string> log;
  std::int16_t cancelQuery = 0;

 protected:
  void Form_Load() override { log.push_back("Load"); }
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t mode) override {
    log.push_back("QueryUnload " + std::to_string(mode));
    cancel = cancelQuery;
  }
  void Form_Unload(std::int16_t&) override { log.push_back("Unload"); }
  void Form_Resize() override { log.push_back("Resize"); }
};

LRESULT FixedWidthProc(Form* w, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = {250, 90};
    info->ptMaxTrackSize.x = 250;
    return 0;
  }
  return CallWindowProc(&Form::RuntimeWindowProc, w, message, wParam, lParam);
}

TEST(Form, SizeLimitsFromTheWindowProcedureBindTheWindow) {
  TestForm form;
  form.Load();
  form.SetWindowProc(&FixedWidthProc);
  QWidget* w = form.Widget();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->minimumWidth(), 250);
  EXPECT_EQ(w->maximumWidth(), 250);
  EXPECT_EQ(w->minimumHeight(), 90);
  form.Move(10, 10, 400, 50);
  EXPECT_EQ(form.Width(), 250);
  EXPECT_EQ(form.Height(), 90);
  form.Unload();
}

TEST(Form, CloseCommandAsksQueryUnloadAndCanBeCancelled) {
  TestForm form;
  form.Show();
  const int before = Application::LoadedFormCount();
  form.cancelQuery = 1;
  form.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(form.IsLoaded());
  form.cancelQuery = 0;
  form.log.clear();
  form.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(form.log, (std::vector<std::string>{"QueryUnload 0", "Unload"}));
  EXPECT_EQ(Application::LoadedFormCount(), before - 1);
}

TEST(Form, StateSetBeforeLoadIsAppliedToTheWindow) {
  TestForm form;
  form.setCaption("Caption");
  form.setShowInTaskbar(false);
  form.setBorderless(true);
  form.Move(20, 30, 200, 100);
  form.Load();
  QWidget* w = form.Widget();
  EXPECT_EQ(w->windowTitle(), QString("Caption"));
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(form.ScaleWidth(), 200);
  EXPECT_EQ(form.log, (std::vector<std::string>{"Load"}));
  form.Unload();
}

TEST(Form, LayeredClickThroughIsStateAndAnInputTransparentWindow) {
  TestForm form;
  form.Show();
  form.setExStyle(WS_EX_TRANSPARENT);
  EXPECT_FALSE(form.ClickThrough()) << "transparent without layered takes the mouse";
  form.setExStyle(WS_EX_LAYERED | WS_EX_TRANSPARENT);
  form.SetLayeredAttributes(0x123456, 128, LWA_ALPHA);
  EXPECT_TRUE(form.ClickThrough());
  EXPECT_EQ(form.GetLayeredAttributes(), (LayeredAttributes{0x123456, 128, LWA_ALPHA}));
  EXPECT_TRUE(form.Widget()->windowHandle()->flags() & Qt::WindowTransparentForInput);
  EXPECT_NEAR(form.Widget()->windowOpacity(), 128 / 255.0, 1e-3);
  form.setExStyle(WS_EX_LAYERED);
  EXPECT_FALSE(form.Widget()->windowHandle()->flags() & Qt::WindowTransparentForInput);
  EXPECT_TRUE(form.Visible()) << "changing styles must not hide the window";
  form.Unload();
}

TEST(Form, SystemMenuModelAndCommands) {
  TestForm form;
  form.Load();
  auto& menu = form.GetSystemMenu();
  menu.Append(MF_SEPARATOR, 0, QString());
  menu.Append(MF_STRING, 1010, "Edit");
  EXPECT_TRUE(menu.Enable(1010, MF_GRAYED));
  ASSERT_NE(menu.Find(1010), nullptr);
  EXPECT_FALSE(menu.Find(1010)->Enabled());
  EXPECT_TRUE(menu.Modify(1010, MF_STRING, 1010, "Bearbeiten"));
  EXPECT_EQ(menu.Find(1010)->caption, QString("Bearbeiten"));
  EXPECT_TRUE(menu.Find(1010)->Enabled()) << "a modified item is enabled again";
  EXPECT_FALSE(menu.Enable(4242, MF_GRAYED));
  form.Unload();
}

TEST(Form, PlacementNeverChangesVisibility) {
  TestForm form;
  form.Load();
  WINDOWPLACEMENT wp;
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition = RECT{40, 50, 340, 250};
  form.SetPlacement(wp);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.GetPlacement().rcNormalPosition, wp.rcNormalPosition);
  form.Show();
  wp.rcNormalPosition = RECT{60, 70, 260, 170};
  form.SetPlacement(wp);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.GetPlacement().rcNormalPosition, wp.rcNormalPosition);
  // A maximised placement keeps its normal rectangle for the next restore.
  wp.showCmd = SW_SHOWMAXIMIZED;
  wp.rcNormalPosition = RECT{30, 40, 230, 190};
  form.SetPlacement(wp);
  EXPECT_EQ(form.WindowState(), vbMaximized);
  EXPECT_EQ(form.GetPlacement().showCmd, SW_SHOWMAXIMIZED);
  EXPECT_EQ(form.GetPlacement().rcNormalPosition, wp.rcNormalPosition);
  form.Unload();
}

TEST(Form, APlacementRestoredBeforeTheFrameIsKnownKeepsItsOuterSize) {
  // The saved rectangle includes the frame; a window restored before it was ever framed
  // must not come up larger by the frame once it shows (and so grow at every start).
  TestForm form;
  form.Load();
  WINDOWPLACEMENT wp;
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition = RECT{40, 50, 340, 250};
  form.SetPlacement(wp);
  form.Show();
  QApplication::processEvents();
  const POINTAPI frame = form.NonClientSize();
  const RECT got = form.GetPlacement().rcNormalPosition;
  EXPECT_EQ(got.Right - got.Left, 300) << "frame " << frame.x;
  EXPECT_EQ(got.Bottom - got.Top, 200) << "frame " << frame.y;
  EXPECT_EQ(form.ScaleWidth(), 300 - frame.x);
  form.Unload();
}

TEST(InstanceMarker, SecondHolderSeesTheFirst) {
  const QString name = QStringLiteral("kelvaro-test-%1").arg(QCoreApplication::applicationPid());
  {
    InstanceMarker first(name);
    EXPECT_FALSE(first.AlreadyExisted());
    InstanceMarker second(name);
    EXPECT_TRUE(second.AlreadyExisted());
  }
  InstanceMarker again(name);
  EXPECT_FALSE(again.AlreadyExisted()) << "a marker is gone with its holders";
}

TEST(MsgBox, ScriptedResponderRecordsWhatWasAsked) {
  ScriptedMessageBoxes boxes({vbNo, vbCancel});
  EXPECT_EQ(MsgBox("Save?", vbYesNoCancel | vbQuestion), vbNo);
  EXPECT_EQ(MsgBox("Again?", vbYesNoCancel | vbQuestion, "Other"), vbCancel);
  EXPECT_EQ(MsgBox("Third", vbOKOnly), vbCancel);
  ASSERT_EQ(boxes.Asked().size(), 3u);
  EXPECT_EQ(boxes.Asked()[0].prompt, QString("Save?"));
  EXPECT_EQ(boxes.Asked()[0].title, QString("Kelvaro"));
  EXPECT_EQ(boxes.Asked()[0].ButtonSet(), vbYesNoCancel);
  EXPECT_EQ(boxes.Asked()[0].Icon(), vbQuestion);
  EXPECT_EQ(boxes.Asked()[1].title, QString("Other"));
}

}  // namespace

namespace {

std::vector<std::int32_t> g_hookDeltas;
LRESULT RecordingHook(std::int32_t code, WPARAM message, LPARAM lParam) {
  if (code == HC_ACTION && message == WM_MOUSEWHEEL) {
    g_hookDeltas.push_back(HiWord(reinterpret_cast<MOUSEHOOKSTRUCTEX*>(lParam)->mouseData));
  }
  return 1;  // even a hook that answers non-zero must not keep the message from its window
}

class WheelCounter : public QObject {
 public:
  int wheels = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Wheel) ++wheels;
    return false;
  }
};

void SendWheel(QWindow* window, QPoint angle) {
  QWheelEvent event(QPointF(10, 10), QPointF(110, 110), QPoint(), angle, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window, &event);
}

}  // namespace

TEST(MouseHook, OneMessagePerWheelEventAndTheWindowStillGetsIt) {
  Form form;
  form.Show();
  WheelCounter counter;
  form.Widget()->installEventFilter(&counter);
  const HookHandle hook = SetWindowsHookEx(WH_MOUSE, &RecordingHook);
  g_hookDeltas.clear();
  QWindow* window = form.Widget()->windowHandle();
  SendWheel(window, QPoint(0, -120));
  SendWheel(window, QPoint(0, 360));   // a fast wheel: three notches in one event
  SendWheel(window, QPoint(-120, 0));  // horizontal: not the hook's business
  SendWheel(window, QPoint(0, -60));   // half a notch from a fine-grained device...
  SendWheel(window, QPoint(0, -60));   // ...completes one
  EXPECT_EQ(g_hookDeltas, (std::vector<std::int32_t>{-120, 360, -120}));
  EXPECT_EQ(counter.wheels, 5);
  UnhookWindowsHookEx(hook);
  form.Unload();
}

TEST(Form, ModalShowReturnsWhenTheFormHides) {
  Form owner;
  owner.Show();
  Form dialog;
  bool shownDuringLoop = false;
  QTimer::singleShot(0, [&] {
    shownDuringLoop = dialog.Visible();
    dialog.Hide();
  });
  dialog.Show(vbModal, &owner);
  EXPECT_TRUE(shownDuringLoop);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(dialog.Widget()->windowHandle()->transientParent(), owner.Widget()->windowHandle());
  dialog.Unload();
  owner.Unload();
}

// Without a window manager (the offscreen platform has none) the layer follows the pointer
// itself: the far side stays put, the size limits of the window procedure hold, and the
// window procedure sees the moves and sizes.
namespace {
int followerMoves = 0;
int followerSizes = 0;
LRESULT CountingLimitedProc(Form* w, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOVE) ++followerMoves;
  if (message == WM_SIZE) ++followerSizes;
  if (message == WM_GETMINMAXINFO) {
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {120, 80};
    return 0;
  }
  return CallWindowProc(&Form::RuntimeWindowProc, w, message, wParam, lParam);
}
}  // namespace

TEST(Form, MoveResizeWithoutWindowManagerFollowsThePointerWithinTheLimits) {
  using Edge = Form::SizeEdge;
  struct Case {
    Edge edge;
    int dx, dy;
    int left, top, right, bottom;  // expected change of each side; kMin: at the minimum size
  };
  constexpr int kMin = 9999;
  // The pointer goes from 350,300, over a form at 200,200 of about 300 x 200.
  const Case cases[] = {
      {Edge::Move, 30, -20, 30, -20, 30, -20},
      {Edge::Left, -40, 10, -40, 0, 0, 0},
      {Edge::Top, 5, 25, 0, 25, 0, 0},
      {Edge::Right, 15, 7, 0, 0, 15, 0},
      {Edge::Bottom, 3, -30, 0, 0, 0, -30},
      {Edge::TopLeft, -10, -10, -10, -10, 0, 0},
      {Edge::TopRight, 10, -10, 0, -10, 10, 0},
      {Edge::BottomLeft, 10, 10, 10, 0, 0, 10},
      {Edge::BottomRight, -1000, -1000, 0, 0, kMin, kMin},  // the minimum holds
      {Edge::TopLeft, 1000, 1000, kMin, kMin, 0, 0},        // from the far side too
  };
  for (const Case& c : cases) {
    Form form;
    form.Move(200, 200, 300, 200);
    form.SetWindowProc(&CountingLimitedProc);
    form.Show();
    QWidget* w = form.Widget();
    const RECT s = form.WindowRect();
    followerMoves = followerSizes = 0;
    form.BeginMoveResize(c.edge, POINTAPI{350, 300});
    const QPointF to(350 + c.dx, 300 + c.dy);
    QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, w->mapFromGlobal(to), to, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
    const RECT e{c.left == kMin ? s.Right - 120 : s.Left + c.left,
                 c.top == kMin ? s.Bottom - 80 : s.Top + c.top,
                 c.right == kMin ? s.Left + 120 : s.Right + c.right,
                 c.bottom == kMin ? s.Top + 80 : s.Bottom + c.bottom};
    const RECT r = form.WindowRect();
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
              (std::vector<int>{e.Left, e.Top, e.Right, e.Bottom}))
        << "edge " << static_cast<int>(c.edge);
    EXPECT_GT(followerMoves + followerSizes, 0);
    // Released: the pointer no longer moves the window.
    const QPointF later(0, 0);
    QMouseEvent after(QEvent::MouseMove, w->mapFromGlobal(later), later, Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &after);
    EXPECT_EQ(form.WindowRect().Left, r.Left);
    form.Unload();
  }
}

TEST(Form, WindowRegionAndOverrideRedirectAreKeptAsState) {
  Form form;
  EXPECT_FALSE(form.WindowRgn().has_value());
  form.setOverrideRedirect(true);
  form.Move(0, 0, 50, 40);
  form.SetWindowRgn(Region::Rect(0, 0, 10, 10));
  form.Show();
  ASSERT_TRUE(form.WindowRgn().has_value());
  EXPECT_TRUE(form.WindowRgn()->Contains(5, 5));
  EXPECT_TRUE(form.OverrideRedirect());
  EXPECT_TRUE(form.Widget()->windowFlags() & Qt::BypassWindowManagerHint);
  EXPECT_TRUE(form.Widget()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  form.SetWindowRgn(std::nullopt);
  EXPECT_FALSE(form.WindowRgn().has_value());
  // Offscreen no compositor runs: a colour key is a mask there.
  form.setExStyle(WS_EX_LAYERED);
  form.SetLayeredAttributes(0xFF00FF, 255, LWA_COLORKEY);
  EXPECT_FALSE(form.KeyedByAlpha());
  form.Unload();
}

namespace {

class SceneForm : public Form {
 public:
  std::vector<std::string> log;

 protected:
  void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override {
    log.push_back("form down " + std::to_string(button) + " " + std::to_string(shift) + " " +
                  std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
  }
  void Form_MouseUp(std::int16_t button, std::int16_t, float, float) override {
    log.push_back("form up " + std::to_string(button));
  }
};

class RecordingShape : public Shape {
 public:
  std::vector<std::string>* log = nullptr;
  bool HitTest(float x, float y) const override {
    return x >= 0 && y >= 0 && x < Width() && y < Height();
  }
  void MouseDown(std::int16_t button, std::int16_t, float x, float y) override {
    log->push_back("shape down " + std::to_string(button) + " " +
                   std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
  }
  void MouseUp(std::int16_t button, std::int16_t, float, float) override {
    log->push_back("shape up " + std::to_string(button));
  }
};

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, modifiers);
  QCoreApplication::sendEvent(w, &event);
}

std::uint32_t PixelOf(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return static_cast<std::uint32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
}

class PartRepaintingForm : public SceneForm {
 protected:
  bool SceneRepaintsPart() const override { return true; }
};

}  // namespace

// An unloaded form's window is deleted later, and the form itself may be gone before that:
// what the window still had queued for the form (the area of a scene change, the key's
// shape) must not reach it.
TEST(Form, WorkQueuedForAnUnloadedFormNeverReachesItOnceItIsGone) {
  RecordingShape shape;
  {
    PartRepaintingForm form;
    form.setExStyle(WS_EX_LAYERED);
    form.SetLayeredAttributes(0xFF00FF, 255, LWA_COLORKEY);
    form.Move(0, 0, 60, 40);
    form.Show();
    QCoreApplication::processEvents();
    shape.log = &form.log;
    shape.Move(10, 10, 20, 10);
    form.Scene().Add(shape);
    form.Widget()->repaint();  // a keyed paint queues the key's shape
    form.Unload();
    form.Scene().Remove(shape);
  }
  // Under the sanitizers, a call that reached the destroyed form ends the test here.
  QCoreApplication::processEvents();
}

TEST(Form, DrawsItsSurfaceThenTheSceneAndRoutesTheMouse) {
  SceneForm form;
  form.setBackColor(0x202020);
  form.Move(0, 0, 100, 80);
  form.Show();
  form.Surface().SetPixel(5, 5, 0x0000FF);
  RecordingShape shape;
  shape.log = &form.log;
  shape.setBackStyle(vbOpaque);
  shape.setBackColor(0x00FF00);
  shape.Move(40, 30, 20, 20);
  form.Scene().Add(shape);

  const QImage shown = form.Widget()->grab().toImage();
  EXPECT_EQ(PixelOf(shown, 5, 5), 0x0000FFu) << "what the form drew stays";
  EXPECT_EQ(PixelOf(shown, 20, 20), 0x202020u);
  EXPECT_EQ(PixelOf(shown, 50, 40), 0x00FF00u) << "the scene lies over the surface";

  QWidget* w = form.Widget();
  SendMouse(w, QEvent::MouseButtonPress, {45, 35}, Qt::LeftButton, Qt::LeftButton);
  // Captured: the release far outside still goes to the shape.
  SendMouse(w, QEvent::MouseButtonRelease, {95, 75}, Qt::LeftButton, Qt::NoButton);
  SendMouse(w, QEvent::MouseButtonPress, {10, 12}, Qt::RightButton, Qt::RightButton,
            Qt::ShiftModifier | Qt::ControlModifier);
  SendMouse(w, QEvent::MouseButtonRelease, {10, 12}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(form.log, (std::vector<std::string>{"shape down 1 5,5", "shape up 1",
                                                "form down 2 3 10,12", "form up 2"}));
  form.Scene().Remove(shape);
  form.Unload();
}

TEST(Form, HoverReachesTheFormAndTheToolTipIsTheControlsUnderThePointer) {
  SceneForm form;
  form.Move(0, 0, 100, 80);
  form.Show();
  RecordingShape shape;
  shape.log = &form.log;
  shape.Move(40, 30, 20, 20);
  shape.setToolTipText(QStringLiteral("Move the grip"));
  form.Scene().Add(shape);
  QWidget* w = form.Widget();
  EXPECT_TRUE(w->hasMouseTracking());  // moves without a button reach the form

  const auto ask = [&](QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &help);
  };
  ask({45, 35});
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Move the grip");
  ask({10, 10});  // over the form's own surface: the tooltip goes (after its short fade)
  QElapsedTimer waited;
  waited.start();
  while (QToolTip::isVisible() && waited.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(QToolTip::isVisible());
  form.Scene().Remove(shape);
  form.Unload();
}

// A press holds the mouse capture for the pressed window, on its own surface as on a
// windowless control, until the last button is up; a move with no button held, a hide or
// the start of a window move ends a capture whose release never came.
TEST(Form, APressedWindowHoldsTheCaptureUntilItsLastButtonIsUp) {
  SceneForm form;
  form.Move(0, 0, 100, 80);
  form.Show();
  RecordingShape shape;
  shape.log = &form.log;
  shape.Move(40, 30, 20, 20);
  form.Scene().Add(shape);
  QWidget* w = form.Widget();
  ReleaseCapture();
  for (QPoint at : {QPoint(10, 10), QPoint(45, 35)}) {
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(GetCapture(), HandleOf(&form)) << at.x();
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::RightButton);
    EXPECT_EQ(GetCapture(), HandleOf(&form)) << "the right button is still down";
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(GetCapture()) << at.x();
  }
  SendMouse(w, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, {12, 10}, Qt::NoButton, Qt::NoButton);
  EXPECT_FALSE(GetCapture()) << "a lost release";
  SendMouse(w, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  form.Hide();
  EXPECT_FALSE(GetCapture()) << "hidden";
  form.Show();
  SendMouse(w, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  form.BeginMoveResize(Form::SizeEdge::Move, POINTAPI{10, 10});
  EXPECT_FALSE(GetCapture()) << "a window move takes the rest of the press";
  form.Scene().Remove(shape);
  form.Unload();
}

// The window shows the surface with the scene over it, composed again inside the part that
// is repainted; a form without a scene shows its surface as it is.
TEST(FormPaint, ComposesSurfaceAndSceneInsideTheRepaintedPart) {
  platform::Form form;
  platform::Line line;
  line.setBorderColor(0x000000);
  line.setX1(0);
  line.setY1(5);
  line.setX2(40);
  line.setY2(5);
  form.Scene().Add(line);
  form.Move(0, 0, 40, 30);
  form.Show();
  QWidget* w = form.Widget();
  ASSERT_NE(w, nullptr);
  const int width = form.ScaleWidth(), height = form.ScaleHeight();
  ASSERT_GE(width, 30);
  platform::DeviceContext(form.Surface()).FillRect(platform::RECT{0, 0, width, height}, 0xFFFFFF);
  QImage whole(width, height, QImage::Format_RGB32);
  w->render(&whole);
  EXPECT_EQ(whole.pixel(10, 5), qRgb(0, 0, 0));
  EXPECT_EQ(whole.pixel(10, 6), qRgb(255, 255, 255));

  platform::DeviceContext(form.Surface()).FillRect(platform::RECT{0, 0, width, height}, 0x0000FF);
  QImage part(width, height, QImage::Format_RGB32);
  part.fill(qRgb(0, 255, 0));
  w->render(&part, QPoint(), QRegion(0, 0, 20, height));
  EXPECT_EQ(part.pixel(10, 5), qRgb(0, 0, 0));      // the scene, inside
  EXPECT_EQ(part.pixel(10, 6), qRgb(255, 0, 0));    // the new surface, inside
  EXPECT_EQ(part.pixel(25, 6), qRgb(0, 255, 0));    // outside: not painted

  form.Scene().Remove(line);
  QImage bare(width, height, QImage::Format_RGB32);
  w->render(&bare);
  EXPECT_EQ(bare.pixel(10, 5), qRgb(255, 0, 0));
  form.Unload();
}

namespace {

// A form that says which part of it a change of its scene needs painted again.
class PartRepaintForm : public platform::Form {
 public:
  platform::RECT area{10, 12, 30, 20};
  int asked = 0;

 protected:
  bool SceneRepaintsPart() const override { return true; }
  platform::RECT SceneRepaintArea() override {
    ++asked;
    return area;
  }
};

}  // namespace

// The part is measured once after all the changes of a pass (a drag step moves several
// parts of a tool), and the window composes and puts only it.
TEST(FormPaint, ASceneChangePaintsOnlyThePartTheFormAsksFor) {
  PartRepaintForm form;
  platform::Shape shape;
  form.Scene().Add(shape);
  form.Move(0, 0, 100, 80);
  form.Show();
  const auto waitFor = [&](const platform::RECT& r) {
    QElapsedTimer waited;
    waited.start();
    while (form.LastPaintedArea() != r && waited.elapsed() < 2000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return form.LastPaintedArea();
  };
  const platform::RECT whole{0, 0, form.ScaleWidth(), form.ScaleHeight()};
  ASSERT_EQ(waitFor(whole), whole);
  form.asked = 0;
  shape.Move(12, 12, 5, 5);
  shape.Move(14, 12, 5, 5);
  shape.setBorderColor(0x0000FF);
  EXPECT_EQ(waitFor(form.area), form.area);
  EXPECT_EQ(form.asked, 1);
  form.Scene().Remove(shape);
  form.Unload();
}
