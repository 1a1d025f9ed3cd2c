#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QWidget>

#include "platform/Clipboard.h"
#include "platform/Form.h"
#include "platform/TextBox.h"
#include "platform/UserControl.h"

using namespace platform;

namespace {

class HostForm : public Form {};

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
}

}  // namespace

TEST(TextBoxModel, TypingEditingAndMaxLength) {
  TextBoxModel tb;
  int changes = 0;
  auto sub = tb.Change.Subscribe([&] { ++changes; });
  tb.setMaxLength(3);
  for (char c : std::string("abcd")) tb.UserKeyPress(c);
  EXPECT_EQ(tb.Text(), "abc");  // typing stops at MaxLength
  EXPECT_EQ(changes, 3);
  tb.setText("a much longer text");  // code is never cut
  tb.setMaxLength(0);  // no limit for the edits below
  EXPECT_EQ(tb.Text(), "a much longer text");
  EXPECT_EQ(tb.SelStart(), 0);
  tb.setSelStart(2);
  tb.setSelLength(4);
  EXPECT_EQ(tb.SelText(), "much");
  tb.UserKeyPress(24);  // Ctrl+X
  EXPECT_EQ(tb.Text(), "a  longer text");
  EXPECT_EQ(GetClipboardText(), "much");
  tb.UserInsert("big\r\nsecond line");  // only the first line of a paste
  EXPECT_EQ(tb.Text(), "a big longer text");
  EXPECT_EQ(tb.SelStart(), 5);
  changes = 0;
  tb.setText(tb.Text());  // the same text: no Change
  tb.UserKeyPress(0);
  EXPECT_EQ(changes, 0);
  // A handler that drops the key.
  auto drop = tb.KeyPress.Subscribe([](std::int16_t& k) { if (k == 'x') k = 0; });
  tb.UserKeyPress('x');
  EXPECT_EQ(changes, 0);
}

TEST(TextBoxWindow, KeysPastesAndDropsReachOneChangePath) {
  HostForm form;
  form.Load();
  FormControlHost host(form);
  TextBox tb;
  tb.AttachTo(host);
  tb.Move(2, 3, 80, 20);
  auto* edit = form.Widget()->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->geometry(), QRect(2, 3, 80, 20));
  std::vector<std::string> log;
  auto d = tb.KeyDown.Subscribe([&](std::int16_t& k, std::int16_t s) { log.push_back("down " + std::to_string(k) + "/" + std::to_string(s)); });
  auto p = tb.KeyPress.Subscribe([&](std::int16_t& k) { log.push_back("press " + std::to_string(k)); });
  auto c = tb.Change.Subscribe([&] { log.push_back("change " + tb.Text().toStdString()); });
  SetClipboardText(QString());
  Key(edit, Qt::Key_1, Qt::NoModifier, "1");
  Key(edit, Qt::Key_V, Qt::ControlModifier, QString());
  EXPECT_EQ(log, (std::vector<std::string>{"down 49/0", "press 49", "change 1", "down 86/2", "press 22"}));
  EXPECT_EQ(edit->text(), "1");
  log.clear();
  // The widget's own paste (its context menu) and an insertion as a drop or middle click
  // make: both reach the model and raise Change.
  SetClipboardText("23");
  edit->paste();
  EXPECT_EQ(tb.Text(), "123");
  edit->insert("4");
  EXPECT_EQ(tb.Text(), "1234");
  EXPECT_EQ(log, (std::vector<std::string>{"change 123", "change 1234"}));
  // Code shows in the widget, with the selection.
  tb.setText("hello");
  tb.setSelStart(1);
  tb.setSelLength(3);
  EXPECT_EQ(edit->text(), "hello");
  EXPECT_EQ(edit->selectedText(), "ell");
  // Navigation keys are the widget's; the model follows the caret.
  Key(edit, Qt::Key_End, Qt::NoModifier, QString());
  EXPECT_EQ(tb.SelStart(), 5);
  EXPECT_EQ(tb.SelLength(), 0);
  Key(edit, Qt::Key_Backspace, Qt::NoModifier, QString());
  EXPECT_EQ(edit->text(), "hell");
  form.Unload();
}

TEST(TextBoxModel, PastesObeyMaxLengthAsTypingDoes) {
  struct Case {
    const char* what;
    const char* text;
    int selStart, selLength;
    QString paste;
    const char* expected;
    int caret;
  } cases[] = {
      {"fits", "ab", 2, 0, "cd", "abcd", 4},
      {"cut to the room left", "ab", 1, 0, "1234", "a123b", 4},
      {"replacing the selection", "abcde", 1, 3, "123456", "a123e", 4},
      {"full: nothing taken", "abcde", 5, 0, "x", "abcde", 5},
      {"longer by code: nothing taken", "abcdefg", 0, 0, "x", "abcdefg", 0},
      {"never half a surrogate pair", "abc", 3, 0, QString::fromUtf16(u"d\U0001F600"), "abcd", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBoxModel tb;
    tb.setText(c.text);  // code: not cut
    tb.setMaxLength(5);
    tb.setSelStart(c.selStart);
    tb.setSelLength(c.selLength);
    tb.UserInsert(c.paste);
    EXPECT_EQ(tb.Text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(tb.SelStart(), c.caret);
    // Ctrl+V takes the same road.
    TextBoxModel typed;
    typed.setText(c.text);
    typed.setMaxLength(5);
    typed.setSelStart(c.selStart);
    typed.setSelLength(c.selLength);
    SetClipboardText(c.paste);
    typed.UserKeyPress(22);
    EXPECT_EQ(typed.Text(), QString::fromUtf8(c.expected));
  }
}

TEST(TextBoxWindow, TheWidgetsOwnPastesAndDropsObeyMaxLength) {
  HostForm form;
  form.Load();
  FormControlHost host(form);
  TextBox tb;
  tb.AttachTo(host);
  tb.Move(0, 0, 120, 20);
  auto* edit = form.Widget()->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  std::vector<std::string> changes;
  auto c = tb.Change.Subscribe([&] { changes.push_back(tb.Text().toStdString()); });
  tb.setMaxLength(6);
  tb.setText("ab");
  tb.setSelStart(1);
  // The context menu's paste.
  SetClipboardText("123456789");
  edit->paste();
  EXPECT_EQ(tb.Text(), "a1234b");
  EXPECT_EQ(edit->text(), "a1234b");
  EXPECT_EQ(tb.SelStart(), 5);
  // Full: a further insertion (middle button) is undone in the widget too.
  edit->insert("zz");
  EXPECT_EQ(tb.Text(), "a1234b");
  EXPECT_EQ(edit->text(), "a1234b");
  // A drop from another program.
  tb.setText("xy");
  QMimeData mime;
  mime.setText("dropped text");
  QDragEnterEvent enter(QPoint(2, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  QDragMoveEvent move(QPoint(2, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &move);
  QDropEvent drop(QPointF(2, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &drop);
  EXPECT_EQ(tb.Text().size(), 6);
  EXPECT_EQ(edit->text(), tb.Text());
  EXPECT_TRUE(tb.Text().contains("drop")) << tb.Text().toStdString();
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a1234b", "xy", tb.Text().toStdString()}));
  // Text set by code is never cut, in the model or in the widget.
  tb.setText("longer than six");
  EXPECT_EQ(edit->text(), "longer than six");
  form.Unload();
}
