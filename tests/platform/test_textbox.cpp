#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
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
