#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/Cursor.h"
#include "platform/Font.h"
#include "platform/Form.h"
#include "platform/Input.h"
#include "platform/Picture.h"
#include "platform/PropertyBag.h"
#include "platform/Region.h"
#include "platform/UserControl.h"

using namespace platform;

namespace {

class Recorder : public UserControl {
 public:
  std::vector<std::string> log;
  int resizes = 0;

 protected:
  void UserControl_Resize() override {
    ++resizes;
    if (Width() < 10) setWidth(10);  // a handler that sizes again
  }
  void UserControl_MouseDown(std::int16_t b, std::int16_t s, float x, float y) override {
    log.push_back("Down " + std::to_string(b) + " " + std::to_string(s) + " " +
                  std::to_string(int(x)) + " " + std::to_string(int(y)));
  }
  void UserControl_MouseUp(std::int16_t b, std::int16_t, float, float) override {
    log.push_back("Up " + std::to_string(b));
  }
  void UserControl_DblClick() override { log.push_back("Dbl"); }
  void UserControl_KeyDown(std::int16_t k, std::int16_t) override {
    log.push_back("KeyDown " + std::to_string(k));
  }
  void UserControl_KeyUp(std::int16_t k, std::int16_t) override {
    log.push_back("KeyUp " + std::to_string(k));
  }
  void UserControl_KeyPress(std::int16_t a) override { log.push_back("Press " + std::to_string(a)); }
  void UserControl_EnterFocus() override { log.push_back("Enter"); }
  void UserControl_ExitFocus() override { log.push_back("Exit"); }
  void UserControl_AccessKeyPress(std::int16_t a) override {
    log.push_back("Access " + std::to_string(a));
  }
};

using Log = std::vector<std::string>;

TEST(UserControlInput, HeldKeyRepeatsKeyDownAndSendsOneKeyUp) {
  Recorder c;
  // X11 delivers a held key as press, (release, press) pairs marked auto-repeat, release.
  c.DispatchKeyDown(vbKeySpace, 0);
  c.DispatchKeyUp(vbKeySpace, 0, true);
  c.DispatchKeyDown(vbKeySpace, 0, true);
  c.DispatchKeyUp(vbKeySpace, 0, true);
  c.DispatchKeyDown(vbKeySpace, 0, true);
  c.DispatchKeyUp(vbKeySpace, 0);
  EXPECT_EQ(c.log, (Log{"KeyDown 32", "KeyDown 32", "KeyDown 32", "KeyUp 32"}));
}

TEST(UserControlInput, FocusStaysThroughDeactivationAndPopups) {
  Recorder c;
  c.DispatchFocusIn();
  c.DispatchFocusOut(FocusChange::WindowDeactivated);
  c.DispatchFocusIn();  // the window comes back
  c.DispatchFocusOut(FocusChange::PopupOpened);
  EXPECT_TRUE(c.HasFocus());
  c.DispatchFocusOut(FocusChange::Other);
  c.DispatchFocusOut(FocusChange::Other);
  EXPECT_FALSE(c.HasFocus());
  EXPECT_EQ(c.log, (Log{"Enter", "Exit"}));
}

TEST(UserControlInput, CaptureRecordFollowsTheButtonsAndDisabledTakesNothing) {
  Recorder c;
  ReleaseCapture();
  c.DispatchMouseDown(1, 2, 3.0f, 4.0f);
  c.DispatchMouseDown(2, 0, 3.0f, 4.0f);
  EXPECT_EQ(GetCapture(), c.hWnd());
  c.DispatchMouseUp(1, 0, 0, 0);
  EXPECT_EQ(GetCapture(), c.hWnd());  // the right button is still down
  c.DispatchMouseUp(2, 0, 0, 0);
  EXPECT_FALSE(GetCapture());
  c.setEnabledState(false);
  c.DispatchMouseDown(1, 0, 0, 0);
  c.DispatchKeyDown(65, 0);
  c.DispatchAccessKey('a');
  EXPECT_EQ(c.log, (Log{"Down 1 2 3 4", "Down 2 0 3 4", "Up 1", "Up 2"}));
  EXPECT_FALSE(GetCapture());
}

TEST(UserControlInput, AccessKeyOwnerIsTheFirstEnabledVisibleControl) {
  Recorder a, b, c;
  a.SetAccessKeys("S");
  b.SetAccessKeys("s");
  c.SetAccessKeys("x");
  a.setEnabledState(false);
  const std::vector<UserControl*> all{&a, &b, &c};
  EXPECT_EQ(UserControl::FindAccessKeyOwner(all, QChar('S')), &b);
  EXPECT_EQ(UserControl::FindAccessKeyOwner(all, QChar('q')), nullptr);
  b.setVisible(false);
  EXPECT_EQ(UserControl::FindAccessKeyOwner(all, QChar('s')), nullptr);
}

TEST(UserControlSurface, ResizeKeepsTheImageInStepAndMayResizeAgain) {
  Recorder c;
  c.setSurfaceBackColor(0x123456);
  c.Move(0, 0, 5, 7);
  EXPECT_EQ(c.Width(), 10);
  EXPECT_EQ(c.Surface().Width(), 10);
  EXPECT_EQ(c.Surface().Height(), 7);
  EXPECT_EQ(c.Surface().Pixel(9, 6), 0x123456u);
  EXPECT_EQ(c.resizes, 2);
}

TEST(Region, RoundRectCornersAndUnion) {
  // Rectangle (0, 0)-(11, 9) with 5 x 5 corners covers pixels 0..9 x 0..7.
  Region r = Region::RoundRect(0, 0, 11, 9, 5, 5);
  const std::vector<std::pair<int, int>> cut{{0, 0}, {1, 0}, {0, 1}, {9, 0}, {8, 0}, {9, 1},
                                             {0, 7}, {1, 7}, {0, 6}, {9, 7}, {8, 7}, {9, 6}};
  for (auto [x, y] : cut) EXPECT_FALSE(r.Contains(x, y)) << x << "," << y;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {0, 2}, {8, 1}, {7, 0}, {8, 6}})
    EXPECT_TRUE(r.Contains(x, y)) << x << "," << y;
  EXPECT_FALSE(r.Contains(10, 4));
  EXPECT_FALSE(r.Contains(4, 8));
  r.Combine(Region::Rect(0, 0, 8, 9));  // square left corners
  EXPECT_TRUE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(0, 7));
  EXPECT_FALSE(r.Contains(9, 0));
  EXPECT_EQ(r.RowSpans(0, 10), (std::vector<std::pair<int, int>>{{0, 8}}));
}

TEST(UserControlSurface, WindowRegionClipsTheHitTest) {
  Recorder c;
  c.Move(0, 0, 20, 12);
  EXPECT_TRUE(c.HitTest(0, 0));
  c.SetWindowRgn(Region::RoundRect(0, 0, 21, 13, 5, 5));
  EXPECT_FALSE(c.HitTest(0, 0));
  EXPECT_TRUE(c.HitTest(1, 1));
  EXPECT_FALSE(c.HitTest(20, 5));
}

TEST(Picture, KindsAndSizes) {
  const PictureRef bmp = Picture::Bitmap(Image(15, 20));
  EXPECT_EQ(bmp->Type(), vbPicTypeBitmap);
  EXPECT_EQ(HiMetricToPixels(bmp->Width()), 15);
  EXPECT_EQ(HiMetricToPixels(bmp->Height()), 20);
  EXPECT_FALSE(HasImage(Picture::Empty()));
  EXPECT_FALSE(HasImage(PictureRef()));
  Image mask(2, 1, 0);
  mask.SetPixel(1, 0, 0xFFFFFF);
  const PictureRef icon = Picture::Icon(Image(2, 1, 0x0000FF), mask);
  EXPECT_TRUE(icon->Opaque(0, 0));
  EXPECT_FALSE(icon->Opaque(1, 0));
}

TEST(PropertyBag, KeepsFontsAndPicturesUnlessDefault) {
  PropertyBag bag;
  Font bold;
  bold.Bold = true;
  const PictureRef pic = Picture::Bitmap(Image(2, 2));
  bag.WriteFont("Font", Font{}, Font{});
  bag.WritePicture("Picture", nullptr, nullptr);
  EXPECT_EQ(bag.Count(), 0u);
  bag.WriteFont("Font", bold, Font{});
  bag.WritePicture("Picture", pic, nullptr);
  EXPECT_EQ(bag.ReadFont("font", Font{}), bold);
  EXPECT_EQ(bag.ReadPicture("PICTURE", nullptr), pic);
  EXPECT_EQ(bag.ReadLong("Font", 7), 7);  // no number
  EXPECT_EQ(bag.ReadString("Picture", "x"), "x");
}

TEST(Fonts, SymbolFaceRegisteredWhenInstalled) {
  EXPECT_EQ(FaceInstalled("Marlett"), QFile::exists("/usr/share/wine/fonts/marlett.ttf"));
}

class HostForm : public Form {};

TEST(UserControlWindow, ChildOfItsFormTakingKeysAsVirtualCodes) {
  HostForm form;
  form.Load();
  FormControlHost host(form);
  Recorder c;
  c.AttachTo(host);
  c.Move(5, 6, 30, 20);
  QWidget* w = HostWidgetOf(c);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parentWidget(), form.Widget());
  EXPECT_EQ(w->geometry(), QRect(5, 6, 30, 20));
  c.setToolTipText("tip");
  EXPECT_EQ(w->toolTip(), "tip");
  // Keys sent to the window arrive as virtual-key codes and characters.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(w, &release);
  EXPECT_EQ(c.log, (Log{"KeyDown 65", "Press 97", "KeyUp 65"}));
  c.log.clear();
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4), Qt::RightButton,
                   Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
  QApplication::sendEvent(w, &down);
  EXPECT_EQ(c.log, (Log{"Down 2 3 3 4"}));
  EXPECT_EQ(GetCapture(), c.hWnd());
  ReleaseCapture();
  form.Unload();
}

// A control that never draws keeps no picture and still shows its back colour; one that
// drew shows its picture, grown with the back colour, also where it drew before its window
// existed.
TEST(UserControlWindow, ShowsItsPictureOrItsBackColourWhenItNeverDrew) {
  HostForm form;
  FormControlHost host(form);
  Recorder blank, drawn;
  blank.AttachTo(host);
  blank.setSurfaceBackColor(0x123456);
  blank.Move(0, 0, 20, 10);
  drawn.AttachTo(host);
  drawn.setSurfaceBackColor(0xFFFFFF);
  drawn.Move(40, 0, 20, 10);
  drawn.Dc().FillRect(RECT{0, 0, 5, 5}, 0x0000FF);
  form.Load();
  blank.setSurfaceBackColor(0x654321);  // a new colour clears nothing that was not made
  drawn.Move(40, 0, 30, 20);
  const QImage shown = form.Widget()->grab().toImage();
  EXPECT_EQ(shown.pixel(10, 5) & 0xFFFFFFu, 0x214365u);
  EXPECT_EQ(shown.pixel(41, 1) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(shown.pixel(46, 1) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(shown.pixel(65, 15) & 0xFFFFFFu, 0xFFFFFFu);
  // Asking for the picture makes it, in the back colour.
  EXPECT_EQ(blank.Surface().Width(), 20);
  EXPECT_EQ(blank.Surface().Pixel(19, 9), 0x654321u);
  form.Unload();
}

TEST(UserControlWindow, ControlsPlacedBeforeTheFormLoadsGetTheirWindowsWithIt) {
  HostForm form;
  FormControlHost host(form);
  Recorder outer, inner;
  outer.AttachTo(host);
  outer.Move(5, 6, 60, 40);
  inner.AttachTo(outer);  // a control on a control, both before any window exists
  inner.Move(2, 3, 10, 10);
  form.Load();
  const auto children = form.Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(children.size(), 1);
  EXPECT_EQ(children.front()->geometry(), QRect(5, 6, 60, 40));
  const auto grandChildren = children.front()->findChildren<QWidget*>();
  ASSERT_EQ(grandChildren.size(), 1);
  EXPECT_EQ(grandChildren.front()->geometry(), QRect(2, 3, 10, 10));
  form.Unload();
}

}  // namespace

namespace {

TEST(UserControlPointer, TheCustomPointerIsAHandOverTheControlWhetherSetBeforeOrAfterItsWindow) {
  Form form;
  FormControlHost host(form);
  Recorder before, after;
  before.setMousePointerState(static_cast<std::int16_t>(vbCustom));
  before.AttachTo(host);
  after.AttachTo(host);
  form.Load();
  after.setMousePointerState(static_cast<std::int16_t>(vbCustom));
  for (Recorder* c : {&before, &after}) {
    QWidget* w = HostWidgetOf(*c);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
  }
  after.setMousePointerState(0);
  EXPECT_FALSE(HostWidgetOf(after)->testAttribute(Qt::WA_SetCursor));
  form.Unload();
}

}  // namespace
