#include "controls/TextBoxNumericModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/NumberText.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"
#include "platform/Locale.h"
#include "platform/UserControl.h"

namespace {

constexpr std::int16_t kBackspace = 8;
constexpr std::int16_t kCtrlC = 3;
constexpr std::int16_t kCtrlV = 22;
constexpr std::int16_t kCtrlX = 24;

double ReadNumber(const QString& text) {
  QString s = text;
  s.replace(u',', u'.');
  return controls::ReadPlainNumber(s);
}

}  // namespace

TextBoxNumericModel::TextBoxNumericModel(platform::TextBoxModel& tb)
    : tb_(tb),
      keyPress_(tb.KeyPress.Subscribe([this](std::int16_t& k) { OnKeyPress(k); })),
      keyDown_(tb.KeyDown.Subscribe([this](std::int16_t& code, std::int16_t shift) { OnKeyDown(code, shift); })),
      keyDone_(tb.KeyDone.Subscribe([this] { internalChange_ = false; })),
      change_(tb.Change.Subscribe([this] { OnChange(); })),
      gotFocus_(tb.GotFocus.Subscribe([this] { OnGotFocus(); })) {}

void TextBoxNumericModel::setDecimalsMax(std::int32_t v) {
  decimalsMax_ = v == INT32_MIN ? INT32_MAX : std::abs(v);
}

void TextBoxNumericModel::OnKeyDown(std::int16_t& keyCode, std::int16_t /*shift*/) {
  if (keyCode == platform::vbKeyDelete) internalChange_ = true;
}

void TextBoxNumericModel::OnKeyPress(std::int16_t& k) {
  internalChange_ = true;
  const QChar sep = platform::DecimalSeparator();
  const QString text = tb_.Text();
  const std::int32_t selStart = tb_.SelStart(), selLength = tb_.SelLength();

  if (k == u',' || k == u'.') {
    if (decimalsMax_ == 0) {
      k = 0;
    } else {
      k = static_cast<std::int16_t>(sep.unicode());
      // A separator inside the stretch the key replaces does not count.
      QString copy = text;
      if (selLength > 0) copy.replace(selStart, selLength, QString(selLength, u'x'));
      if (copy.contains(sep)) k = 0;
    }
  } else if (k == u'-') {
    k = 0;
    if ((sign_ == 0 || sign_ == 2) && !text.startsWith(u'-')) {
      tb_.setText(QStringLiteral("-") + text);
      tb_.setSelStart(selStart + 1);
      tb_.setSelLength(selLength);
    }
  } else if (k == u'+') {
    k = 0;
    if (sign_ != 2) {
      QString positive = text;
      positive.remove(u'-');
      tb_.setText(positive);
    }
  } else if (k >= u'0' && k <= u'9') {
    const qsizetype firstSep = text.indexOf(sep);
    const bool inFraction = firstSep >= 0 && firstSep + 1 <= selStart;
    if (inFraction) {
      const qsizetype decimals = text.size() - (text.lastIndexOf(sep) + 1);
      if (decimals >= decimalsMax_) {
        if (selStart >= text.size())
          k = 0;
        else if (selLength == 0)
          tb_.setSelLength(1);  // the typed digit overwrites the next one
      }
    }
  } else if (k == kBackspace || k == kCtrlC) {
    // accepted
  } else if (k == kCtrlV || k == kCtrlX) {
    internalChange_ = false;  // the change that follows is normalised
  } else {
    k = 0;
  }

  // Nothing can be typed in front of a minus sign.
  if (tb_.Text().startsWith(u'-') && tb_.SelStart() == 0 && tb_.SelLength() == 0) k = 0;
}

void TextBoxNumericModel::OnChange() {
  if (internalChange_) {
    internalChange_ = false;
    Change.Raise();
    return;
  }
  // A paste, a cut, a drop: rewrite the text in normal form; the change that causes is
  // accepted above. A text already in normal form is accepted as it came.
  const QString before = tb_.Text();
  setValue(Value());
  if (tb_.Text() == before) Change.Raise();
}

void TextBoxNumericModel::OnGotFocus() {
  if (!markAll_) return;
  tb_.setSelStart(0);
  tb_.setSelLength(static_cast<std::int32_t>(tb_.Text().size()));
}

double TextBoxNumericModel::Value() const { return ReadNumber(tb_.Text()); }

void TextBoxNumericModel::setValue(double v) {
  if (sign_ == 1) v = std::fabs(v);
  if (sign_ == 2) v = -std::fabs(v);
  QString text;
  if (decimalsMax_ > 0 && vb::Int(v) != v) {
    // Beyond the digits a Double carries, more decimals change nothing.
    constexpr std::int32_t kMostDecimals = 340;
    const QString mask = QStringLiteral("#######################0.") +
                         QString(std::min(decimalsMax_, kMostDecimals), u'#');
    text = vb::Format(v, mask);
    // The fractional form was chosen before rounding: a fraction that rounds away leaves
    // the separator standing, as the number pattern always has.
    if (!text.contains(platform::DecimalSeparator())) text += platform::DecimalSeparator();
  } else {
    text = vb::Format(v, u"#######################0");
  }
  internalChange_ = true;
  if (tb_.Text() == text) {
    internalChange_ = false;  // no change follows to clear it
    return;
  }
  tb_.setText(text);
}

void TextBoxNumericModel::setText(const QString& s) {
  const QString text = controls::GeneralNumberText(ReadNumber(s));
  internalChange_ = tb_.Text() != text;
  tb_.setText(text);
}

void TextBoxNumericModel::setStoredText(const QString& s) {
  internalChange_ = tb_.Text() != s;
  tb_.setText(s);
}
