#include <gtest/gtest.h>

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Form.h"
#include "platform/KeyPreview.h"
#include "platform/ListBox.h"
#include "platform/Monitors.h"
#include "platform/OptionButton.h"
#include "platform/PictureBox.h"

namespace {

using platform::POINTAPI;
using platform::RECT;

TEST(Dialog, CentredOverItsOwnerAndKeptInTheWorkArea) {
  const RECT work{0, 0, 1280, 1000};
  struct Case { RECT over; POINTAPI expected; };
  const std::vector<Case> cases = {
      {RECT{100, 100, 500, 500}, POINTAPI{250, 250}},    // inside
      {RECT{1100, 0, 1500, 300}, POINTAPI{1180, 100}},   // owner off the right edge
      {RECT{-300, -300, 100, 100}, POINTAPI{0, 0}},      // off the top-left
  };
  for (const Case& c : cases) {
    const POINTAPI at = platform::CentredPosition(POINTAPI{100, 100}, c.over, work);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
  }
  // Larger than the work area: the top-left corner, and so the title bar, stays inside.
  const POINTAPI big = platform::CentredPosition(POINTAPI{2000, 1500}, work, work);
  EXPECT_EQ(big.x, 0);
  EXPECT_EQ(big.y, 0);
}

TEST(Dialog, ModalShowBlocksTheOwnerChainOnlyAndReturnsWhenHidden) {
  platform::Form owner, dialog;
  owner.Move(200, 200, 400, 300);
  owner.Show();
  dialog.Move(0, 0, 100, 80);
  bool focused = false;
  Qt::WindowModality seen = Qt::NonModal;
  RECT placed{};
  QTimer::singleShot(50, [&] {
    seen = dialog.Widget()->windowModality();
    placed = dialog.WindowRect();
    dialog.Hide();
  });
  platform::ShowModalDialog(dialog, &owner, [&] { focused = true; });
  EXPECT_EQ(seen, Qt::WindowModal);
  EXPECT_TRUE(focused);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(dialog.Widget()->windowModality(), Qt::NonModal);
  const RECT o = owner.WindowRect();
  EXPECT_NEAR((placed.Left + placed.Right) / 2, (o.Left + o.Right) / 2, 1);
  EXPECT_NEAR((placed.Top + placed.Bottom) / 2, (o.Top + o.Bottom) / 2, 1);

  // Without an owner every window is blocked, and an unload ends the show as well.
  QTimer::singleShot(20, [&] {
    seen = dialog.Widget()->windowModality();
    dialog.Unload();
  });
  platform::ShowModalDialog(dialog, nullptr);
  EXPECT_EQ(seen, Qt::ApplicationModal);
  EXPECT_FALSE(dialog.IsLoaded());
  owner.Unload();
}

TEST(Dialog, FixedClientSizeHoldsAgainstTheWindowSystem) {
  platform::Form dialog;
  dialog.Load();
  platform::SetFixedClientSize(dialog, 162, 140);
  EXPECT_EQ(dialog.ScaleWidth(), 162);
  EXPECT_EQ(dialog.ScaleHeight(), 140);
  dialog.Show();
  dialog.Widget()->resize(400, 400);
  EXPECT_EQ(dialog.ScaleWidth(), 162);
  EXPECT_EQ(dialog.ScaleHeight(), 140);
  dialog.Unload();
}

TEST(Dialog, KeyPreviewSeesKeysBeforeTheFocusedControlAndMayTakeThem) {
  platform::Form form;
  form.Load();
  platform::FormControlHost host(form);
  platform::ListBox list;
  list.AttachTo(host);
  list.Move(0, 0, 100, 100);
  list.AddItem("a");
  list.AddItem("b");
  form.Show();
  platform::KeyPreview preview(form);
  std::vector<std::int16_t> seen;
  auto sub = preview.KeyDown.Subscribe([&](std::int16_t& key, std::int16_t shift) {
    seen.push_back(key);
    EXPECT_EQ(shift, 2);
    if (key == platform::vbKeyEscape) key = 0;
  });
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::ControlModifier);
  QApplication::sendEvent(list.Widget(), &esc);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
  QApplication::sendEvent(list.Widget(), &down);
  EXPECT_EQ(seen, (std::vector<std::int16_t>{platform::vbKeyEscape, platform::vbKeyDown}));
  // Key after key, each a new event that may well lie where the last one lay.
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Escape}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(list.Widget(), &e);
  }
  EXPECT_EQ(seen.size(), 4u);
  seen.resize(2);
  // A key in another window is not this form's.
  platform::Form other;
  other.Load();
  QKeyEvent elsewhere(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QApplication::sendEvent(other.Widget(), &elsewhere);
  EXPECT_EQ(seen.size(), 2u);
  other.Unload();
  form.Unload();
}

// A key's handler that makes another form with a preview (a dialog loaded for the first time
// by its key) sees that key once, not again once the dialog is made.
TEST(Dialog, APreviewMadeByAKeysHandlerLeavesThatKeySeenOnce) {
  platform::Form form;
  form.Load();
  platform::FormControlHost host(form);
  platform::ListBox list;
  list.AttachTo(host);
  list.Move(0, 0, 100, 100);
  form.Show();
  platform::KeyPreview preview(form);
  platform::Form dialog;
  std::unique_ptr<platform::KeyPreview> dialogPreview;
  int seen = 0;
  auto sub = preview.KeyDown.Subscribe([&](std::int16_t&, std::int16_t) {
    ++seen;
    if (!dialogPreview) {
      dialog.Load();
      dialogPreview = std::make_unique<platform::KeyPreview>(dialog);
    }
  });
  QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
  QApplication::sendEvent(list.Widget(), &f12);
  EXPECT_EQ(seen, 1);
  // Both previews take keys from then on, each those of its own window.
  QKeyEvent again(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
  QApplication::sendEvent(list.Widget(), &again);
  EXPECT_EQ(seen, 2);
  int dialogSeen = 0;
  auto dialogSub = dialogPreview->KeyDown.Subscribe([&](std::int16_t&, std::int16_t) { ++dialogSeen; });
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dialog.Widget(), &esc);
  EXPECT_EQ(dialogSeen, 1);
  EXPECT_EQ(seen, 2);
  dialogSub.Reset();
  dialogPreview.reset();
  dialog.Unload();
  form.Unload();
}

// A form whose preview hands every key to its own key handler, as the program's forms do.
class KeyedForm : public platform::Form {
 public:
  KeyedForm() {
    sub_ = preview_.KeyDown.Subscribe(
        [this](std::int16_t& key, std::int16_t shift) { Form_KeyDown(key, shift); });
  }
  std::vector<std::int16_t> seen;

 protected:
  void Form_KeyDown(std::int16_t& key, std::int16_t& /*shift*/) override { seen.push_back(key); }

 private:
  platform::KeyPreview preview_{*this};
  platform::Event<std::int16_t&, std::int16_t>::Subscription sub_;
};

TEST(Dialog, AKeyOnTheFormItselfReachesItsKeyHandlerOnce) {
  // F1 on a main window without a focused control once opened the help twice.
  KeyedForm form;
  form.Load();
  form.Show();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(form.Widget(), &f1);
  EXPECT_EQ(form.seen, std::vector<std::int16_t>{platform::vbKeyF1});
  form.Unload();
}

TEST(OptionButton, GroupsAreExclusiveAndOnlyTheUserRaisesClick) {
  platform::OptionGroup a, b;
  std::array<platform::OptionButton, 3> inA;
  platform::OptionButton inB;
  for (auto& o : inA) o.setGroup(a);
  inB.setGroup(b);
  int clicks = 0;
  auto sub = inA[1].Click.Subscribe([&] { ++clicks; });
  EXPECT_EQ(a.Selected(), -1);
  inA[0].setValue(true);
  inB.setValue(true);
  inA[2].setValue(true);
  EXPECT_FALSE(inA[0].Value());
  EXPECT_EQ(a.Selected(), 2);
  EXPECT_TRUE(inB.Value());  // another group
  EXPECT_EQ(clicks, 0);
  inA[1].UserClick();
  inA[1].UserClick();  // already selected: raised again
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(a.Selected(), 1);
  inA[1].setEnabled(false);
  inA[1].UserClick();
  EXPECT_EQ(clicks, 2);

  platform::CheckBox box;
  int boxClicks = 0;
  auto s2 = box.Click.Subscribe([&] { ++boxClicks; });
  box.UserClick();
  EXPECT_TRUE(box.Value());
  box.UserClick();
  EXPECT_FALSE(box.Value());
  box.setValue(true);
  EXPECT_EQ(boxClicks, 2);
}

TEST(OptionButton, TheWindowsClickSelectsThroughTheControl) {
  platform::Form form;
  form.Load();
  platform::FormControlHost host(form);
  platform::OptionGroup g;
  platform::OptionButton x, y;
  for (auto* o : {&x, &y}) {
    o->setGroup(g);
    o->AttachTo(host);
    o->Move(0, 0, 80, 20);
  }
  y.setValue(true);
  static_cast<QAbstractButton*>(x.Widget())->click();
  EXPECT_TRUE(x.Value());
  EXPECT_FALSE(y.Value());
  static_cast<QAbstractButton*>(x.Widget())->click();  // a second click keeps it selected
  EXPECT_TRUE(static_cast<QAbstractButton*>(x.Widget())->isChecked());
  EXPECT_FALSE(static_cast<QAbstractButton*>(y.Widget())->isChecked());
  form.Unload();
}

TEST(ListBox, SelectionByCodeAndByTheUser) {
  platform::Form form;
  form.Load();
  platform::FormControlHost host(form);
  platform::ListBox list;
  list.AttachTo(host);
  std::vector<std::string> log;
  auto c = list.Click.Subscribe([&] { log.push_back("click " + std::to_string(list.ListIndex())); });
  auto d = list.DblClick.Subscribe([&] { log.push_back("dbl " + std::to_string(list.ListIndex())); });
  for (const char* t : {"one", "two\tdesc", "three"}) list.AddItem(t);
  list.setItemData(2, 42);
  EXPECT_EQ(list.ItemData(2), 42);
  EXPECT_EQ(list.ItemData(7), 0);
  list.setListIndex(1);
  list.setListIndex(9);  // outside: nothing
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_TRUE(log.empty());
  static_cast<QListWidget*>(list.Widget())->setCurrentRow(2);  // the user's arrow key
  list.UserDblClick(-1);  // below the rows
  list.UserDblClick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"click 2", "dbl 2", "click 0", "dbl 0"}));
  list.Clear();
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(static_cast<QListWidget*>(list.Widget())->count(), 0);
  // Taking the focus selects nothing by itself.
  list.AddItem("again");
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(list.Widget(), &focus);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(static_cast<QListWidget*>(list.Widget())->currentRow(), -1);
  EXPECT_EQ(log.size(), 4u);
  form.Unload();
}

TEST(ComboBox, ChoosingTypingAndEditing) {
  platform::ComboBox drop(platform::ComboBox::Style::DropdownList);
  drop.AddItem("a");
  drop.AddItem("b");
  int clicks = 0;
  auto c = drop.Click.Subscribe([&] { ++clicks; });
  drop.setListIndex(1);
  EXPECT_EQ(drop.Text(), "b");
  drop.UserChoose(0);
  drop.UserKeyPress('x');  // a list takes no typing
  EXPECT_EQ(drop.Text(), "a");
  EXPECT_EQ(clicks, 1);

  platform::ComboBox edit;
  int changes = 0;
  auto ch = edit.Change.Subscribe([&] { ++changes; });
  auto kp = edit.KeyPress.Subscribe([](std::int16_t& k) { if (k == 'q') k = 0; });
  edit.setText("m");
  edit.UserKeyPress('m');
  edit.UserKeyPress('q');
  EXPECT_EQ(edit.Text(), "mm");
  edit.UserKeyPress(8);
  edit.UserEdit("km");
  edit.setText("km");  // unchanged: no event
  EXPECT_EQ(changes, 4);
}

TEST(ComboBox, TypingInTheMiddleKeepsTheCaretWhereTheUserTypes) {
  // Home, then "x" and "y" in front of "m": with the text leaving the list, and with it
  // passing through a list entry ("xm") on the way.
  for (const QStringList& units : {QStringList{"m", "km"}, QStringList{"m", "km", "xm"}}) {
    SCOPED_TRACE(units.join(' ').toStdString());
    platform::Form form;
    form.Load();
    platform::FormControlHost host(form);
    platform::ComboBox box;
    box.AttachTo(host);
    box.Move(0, 0, 80, 21);
    for (const QString& unit : units) box.AddItem(unit);
    form.Show();
    box.setText("m");
    QLineEdit* line = static_cast<QComboBox*>(box.Widget())->lineEdit();
    ASSERT_NE(line, nullptr);
    for (const auto& [key, text] : {std::pair{Qt::Key_Home, ""}, std::pair{Qt::Key_X, "x"},
                                    std::pair{Qt::Key_Y, "y"}}) {
      QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
      QApplication::sendEvent(line, &e);
    }
    EXPECT_EQ(box.Text(), "xym");
    EXPECT_EQ(line->text(), "xym");
    EXPECT_EQ(line->cursorPosition(), 2);
    form.Unload();
  }
}

TEST(PictureBox, ShowsItsColourAndPictureAndTakesNoInputWhenDisabled) {
  platform::PictureBox box;
  box.Move(0, 0, 10, 8);
  box.setBackColor(0x606060);
  platform::Image pic(4, 4, 0xFF);
  box.setPicture(pic);
  EXPECT_EQ(box.Surface().Pixel(1, 1), 0xFFu);
  EXPECT_EQ(box.Surface().Pixel(8, 6), 0x606060u);
  box.setEnabled(false);
  EXPECT_FALSE(box.TakesInput());
}

}  // namespace

namespace {

TEST(Dialog, TabOrderAsGiven) {
  platform::Form form;
  form.Load();
  platform::FormControlHost host(form);
  platform::OptionButton a, b;
  platform::PictureBox c;
  for (auto* o : {&a, &b}) {
    o->AttachTo(host);
    o->Move(0, 0, 50, 20);
  }
  c.AttachTo(host);
  c.Move(0, 30, 20, 20);
  platform::SetTabOrder({b, c, a});
  QWidget* cw = platform::HostWidgetOf(c);
  EXPECT_EQ(b.Widget()->nextInFocusChain(), cw);
  EXPECT_EQ(cw->nextInFocusChain(), a.Widget());
  form.Unload();
}

}  // namespace
