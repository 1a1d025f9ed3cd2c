#include <gtest/gtest.h>

#include <cmath>

#include "controls/TextBoxNumericModel.h"
#include "platform/Clipboard.h"
#include "platform/Locale.h"
#include "platform/TextBox.h"
#include "platform/UserControl.h"

namespace {

// 'S' in a table text stands for the user's decimal separator.
QString WithSep(const char* text, QChar sep) {
  QString s = QString::fromLatin1(text);
  s.replace(u'S', sep);
  return s;
}

struct Key {
  std::int16_t code;   // virtual key
  std::int16_t shift;
  std::int16_t ascii;  // 0: no character
};
Key Char(char c) {
  const auto upper = static_cast<std::int16_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return Key{upper, 0, static_cast<std::int16_t>(c)};
}
constexpr Key kBackspace{8, 0, 8};
constexpr Key kDelete{46, 0, 0};
constexpr Key kCtrlC{'C', 2, 3};
constexpr Key kCtrlV{'V', 2, 22};
constexpr Key kCtrlX{'X', 2, 24};

void Type(platform::TextBoxModel& tb, Key k) {
  tb.UserKeyDown(k.code, k.shift);
  if (k.ascii != 0) tb.UserKeyPress(k.ascii);
}

struct Numeric : ::testing::Test {
  platform::TextBoxModel tb;
  TextBoxNumericModel box{tb};
  int changes = 0;
  platform::Event<>::Subscription sub = box.Change.Subscribe([this] { ++changes; });
  void TearDown() override { platform::SetDecimalSeparatorForTests(QChar()); }
  // A starting text as the host's bag gives it: taken as it is.
  void Start(const QString& text, std::int32_t selStart, std::int32_t selLength = 0) {
    box.setStoredText(text);
    tb.setSelStart(selStart);
    tb.setSelLength(selLength);
    changes = 0;
  }
};

struct FilterCase {
  const char* name;
  const char* text;
  std::int32_t selStart, selLength;
  std::int32_t decimalsMax, sign, maxLength;
  Key key;
  const char* expected;
  std::int32_t caret;
};

const FilterCase kFilter[] = {
    {"digit at the end of full decimals is dropped", "1S25", 4, 0, 2, 0, 0, Char('3'), "1S25", 4},
    {"digit after the separator overwrites", "1S25", 2, 0, 2, 0, 0, Char('7'), "1S75", 3},
    {"overwrite stays within MaxLength", "1S25", 2, 0, 2, 0, 4, Char('7'), "1S75", 3},
    {"digit in the integer part", "1S25", 1, 0, 2, 0, 0, Char('7'), "17S25", 2},
    {"MaxLength stops typing", "123", 3, 0, 2, 0, 3, Char('4'), "123", 3},
    {"point becomes the separator", "12", 2, 0, 2, 0, 0, Char('.'), "12S", 3},
    {"comma becomes the separator", "12", 2, 0, 2, 0, 0, Char(','), "12S", 3},
    {"second separator dropped", "1S5", 3, 0, 2, 0, 0, Char('.'), "1S5", 3},
    {"separator replacing the selected one", "1S5", 1, 1, 2, 0, 0, Char(','), "1S5", 2},
    {"no separator without decimals", "12", 2, 0, 0, 0, 0, Char('.'), "12", 2},
    {"minus leads the text and moves the caret", "12", 1, 0, 2, 0, 0, Char('-'), "-12", 2},
    {"minus keeps the selection", "125", 1, 2, 2, 2, 0, Char('-'), "-125", 2},
    {"second minus changes nothing", "-12", 2, 0, 2, 0, 0, Char('-'), "-12", 2},
    {"minus refused when positive only", "12", 1, 0, 2, 1, 0, Char('-'), "12", 1},
    {"plus removes the minus", "-12", 3, 0, 2, 0, 0, Char('+'), "12", 0},
    {"plus refused when negative only", "-12", 3, 0, 2, 2, 0, Char('+'), "-12", 3},
    {"nothing typed in front of the minus", "-12", 0, 0, 2, 0, 0, Char('5'), "-12", 0},
    {"no backspace in front of the minus", "-12", 0, 0, 2, 0, 0, kBackspace, "-12", 0},
    {"selection over the minus is replaced", "-12", 0, 1, 2, 0, 0, Char('5'), "512", 1},
    {"backspace", "125", 3, 0, 2, 0, 0, kBackspace, "12", 2},
    {"delete", "125", 0, 0, 2, 0, 0, kDelete, "25", 0},
    {"letters dropped", "12", 2, 0, 2, 0, 0, Char('a'), "12", 2},
    {"blank dropped", "12", 1, 0, 2, 0, 0, Char(' '), "12", 1},
    {"ctrl+c leaves the text", "125", 0, 3, 2, 0, 0, kCtrlC, "125", 0},
    {"ctrl+x cuts and normalises", "1S25", 0, 1, 2, 0, 0, kCtrlX, "0S25", 0},
};

}  // namespace

TEST_F(Numeric, FilterTableWithEitherSeparator) {
  for (QChar sep : {QChar(u'.'), QChar(u',')}) {
    platform::SetDecimalSeparatorForTests(sep);
    for (const FilterCase& c : kFilter) {
      SCOPED_TRACE(std::string(c.name) + " with '" + QString(sep).toStdString() + "'");
      box.setDecimalsMax(c.decimalsMax);
      box.setSign(c.sign);
      tb.setMaxLength(c.maxLength);
      Start(WithSep(c.text, sep), c.selStart, c.selLength);
      Type(tb, c.key);
      EXPECT_EQ(tb.Text(), WithSep(c.expected, sep));
      EXPECT_EQ(tb.SelStart(), c.caret);
      EXPECT_EQ(changes, tb.Text() == WithSep(c.text, sep) ? 0 : 1);
    }
  }
}

TEST_F(Numeric, PastedTextIsNormalisedWhateverWayItCame) {
  for (QChar sep : {QChar(u'.'), QChar(u',')}) {
    platform::SetDecimalSeparatorForTests(sep);
    box.setDecimalsMax(12);
    const QString expected = QStringLiteral("1") + sep + u'5';
    // Ctrl+V
    platform::SetClipboardText(QStringLiteral("1,5abc"));
    Start(QString(), 0);
    Type(tb, kCtrlV);
    EXPECT_EQ(tb.Text(), expected);
    EXPECT_EQ(changes, 1);
    // The context menu, the middle button or a drop, after a dropped key and after a key that
    // changed nothing: each must still be normalised.
    for (Key before : {Char('a'), kCtrlC, kBackspace, kDelete}) {
      Start(QString(), 0);
      Type(tb, before);
      changes = 0;
      tb.UserInsert(QStringLiteral("1,5abc"));
      EXPECT_EQ(tb.Text(), expected);
      EXPECT_EQ(changes, 1);
    }
    // An exponent is not read: no overflow, no infinity.
    Start(QString(), 0);
    tb.UserInsert(QStringLiteral("1e999"));
    EXPECT_EQ(tb.Text(), QStringLiteral("1"));
    // A pasted text already in normal form stands and raises Change once.
    Start(QStringLiteral("2"), 1);
    tb.UserInsert(QStringLiteral("5"));
    EXPECT_EQ(tb.Text(), QStringLiteral("25"));
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(Numeric, ValueWritesTheNormalForm) {
  platform::SetDecimalSeparatorForTests(u',');
  box.setDecimalsMax(12);
  box.setValue(3);
  EXPECT_EQ(tb.Text(), QStringLiteral("3"));
  box.setValue(0.125);
  EXPECT_EQ(tb.Text(), QStringLiteral("0,125"));
  EXPECT_EQ(box.Value(), 0.125);
  box.setValue(2.0000000000001);  // the fraction rounds away; the separator stays
  EXPECT_EQ(tb.Text(), QStringLiteral("2,"));
  box.setSign(1);
  box.setValue(-2);
  EXPECT_EQ(tb.Text(), QStringLiteral("2"));
  box.setSign(2);
  box.setValue(2.5);
  EXPECT_EQ(tb.Text(), QStringLiteral("-2,5"));
  // A value set by code is never cut by MaxLength.
  tb.setMaxLength(3);
  box.setSign(0);
  box.setValue(123456.25);
  EXPECT_EQ(tb.Text(), QStringLiteral("123456,25"));
  tb.setText(QString());
  EXPECT_EQ(box.Value(), 0.0);
  // Huge digit runs read as the largest finite number, never as infinity.
  tb.setText(QString(400, u'9'));
  EXPECT_TRUE(std::isfinite(box.Value()));
}

TEST_F(Numeric, TextSetterReadsTheLeadingNumber) {
  platform::SetDecimalSeparatorForTests(u'.');
  box.setText(QStringLiteral("  1,5abc"));
  EXPECT_EQ(tb.Text(), QStringLiteral("1.5"));
  box.setText(QStringLiteral("-0.1e5"));
  EXPECT_EQ(tb.Text(), QStringLiteral("-0.1"));
  box.setText(QStringLiteral("x"));
  EXPECT_EQ(tb.Text(), QStringLiteral("0"));
  // The next paste is normalised although the last assignment changed nothing.
  box.setText(QStringLiteral("0"));
  tb.setSelStart(1);
  tb.UserInsert(QStringLiteral("7q"));
  EXPECT_EQ(tb.Text(), QStringLiteral("7"));
}

TEST_F(Numeric, GotFocusMarksAll) {
  Start(QStringLiteral("123"), 1);
  tb.GotFocus.Raise();
  EXPECT_EQ(tb.SelStart(), 0);
  EXPECT_EQ(tb.SelLength(), 3);
  box.setMarkAllOnGotFocus(false);
  tb.setSelStart(2);
  tb.GotFocus.Raise();
  EXPECT_EQ(tb.SelLength(), 0);
  box.setDecimalsMax(-4);
  EXPECT_EQ(box.DecimalsMax(), 4);
}

#include "controls/TextBoxNumeric.h"
#include "platform/PropertyBag.h"

TEST(TextBoxNumeric, BagTakesTheTextAsStoredAndKeepsValuesWhole) {
  platform::SetDecimalSeparatorForTests(u'.');
  platform::PropertyBag bag;
  bag.WriteLong(QStringLiteral("MaxLength"), 13, 0);
  bag.WriteLong(QStringLiteral("DecimalsMax"), 12, 0);
  bag.WriteString(QStringLiteral("Text"), QStringLiteral("2.54"), QStringLiteral("0"));
  TextBoxNumeric t;
  int changes = 0;
  auto sub = t.Change.Subscribe([&] { ++changes; });
  t.ReadProperties(bag);
  EXPECT_EQ(t.Text(), QStringLiteral("2.54"));
  EXPECT_EQ(t.MaxLength(), 13);
  EXPECT_EQ(t.DecimalsMax(), 12);
  t.setValue(1234567890.123456);  // longer than MaxLength: set by code, not cut
  EXPECT_EQ(t.TB.Text(), QStringLiteral("1234567890.12346"));
  platform::PropertyBag out;
  t.WriteProperties(out);
  EXPECT_EQ(out.ReadLong(QStringLiteral("MaxLength"), 0), 13);
  EXPECT_FALSE(out.Contains(QStringLiteral("Sign")));
  // A paste after the bag was read is normalised.
  t.TB.setSelStart(0);
  t.TB.setSelLength(100);
  t.TB.UserInsert(QStringLiteral("7,5 cm"));
  EXPECT_EQ(t.Value(), 7.5);
  platform::SetDecimalSeparatorForTests(QChar());
}
