#include "controls/TextBoxNumeric.h"

namespace {
constexpr std::uint32_t kWindowBackground = 0x80000005;
constexpr std::uint32_t kWindowText = 0x80000008;
const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kEnabled = QStringLiteral("Enabled");
const QString kFont = QStringLiteral("Font");
const QString kMaxLength = QStringLiteral("MaxLength");
const QString kText = QStringLiteral("Text");
const QString kToolTipText = QStringLiteral("ToolTipText");
const QString kDecimalsMax = QStringLiteral("DecimalsMax");
const QString kSign = QStringLiteral("Sign");
const QString kMarkAll = QStringLiteral("MarkAllOnGotFocus");
std::int32_t Long(std::uint32_t c) { return static_cast<std::int32_t>(c); }
}  // namespace

TextBoxNumeric::TextBoxNumeric()
    : click_(TB.Click.Subscribe([this] { Click.Raise(); })),
      dblClick_(TB.DblClick.Subscribe([this] { DblClick.Raise(); })),
      change_(numeric_.Change.Subscribe([this] { Change.Raise(); })) {
  TB.AttachTo(*this);
  // The text box takes the characters itself.
  setAcceptsCharacters(true);
}

void TextBoxNumeric::setBackColor(std::uint32_t c) { TB.setBackColor(c); PropertyChangedNotify(kBackColor); }
void TextBoxNumeric::setForeColor(std::uint32_t c) { TB.setForeColor(c); PropertyChangedNotify(kForeColor); }
void TextBoxNumeric::setEnabled(bool on) { TB.setEnabled(on); PropertyChangedNotify(kEnabled); }
void TextBoxNumeric::setFont(const platform::Font& f) { TB.setFont(f); PropertyChangedNotify(kFont); }
void TextBoxNumeric::setMaxLength(std::int32_t v) { TB.setMaxLength(v); PropertyChangedNotify(kMaxLength); }
void TextBoxNumeric::setToolTipText(const QString& s) { TB.setToolTipText(s); PropertyChangedNotify(kToolTipText); }
void TextBoxNumeric::setDecimalsMax(std::int32_t v) { numeric_.setDecimalsMax(v); PropertyChangedNotify(kDecimalsMax); }
void TextBoxNumeric::setSign(std::int32_t v) { numeric_.setSign(v); PropertyChangedNotify(kSign); }
void TextBoxNumeric::setMarkAllOnGotFocus(bool on) { numeric_.setMarkAllOnGotFocus(on); PropertyChangedNotify(kMarkAll); }

void TextBoxNumeric::setText(const QString& s) {
  numeric_.setText(s);
  PropertyChangedNotify(kText);
}

void TextBoxNumeric::UserControl_Resize() { TB.Move(0, 0, ScaleWidth(), ScaleHeight()); }

void TextBoxNumeric::UserControl_InitProperties() {
  numeric_.setMarkAllOnGotFocus(true);
  numeric_.setStoredDecimalsMax(0);
  numeric_.setSign(0);
  TB.setFont(HostAmbientFont());
}

void TextBoxNumeric::UserControl_ReadProperties(const platform::PropertyBag& bag) {
  TB.setBackColor(static_cast<std::uint32_t>(bag.ReadLong(kBackColor, Long(kWindowBackground))));
  TB.setForeColor(static_cast<std::uint32_t>(bag.ReadLong(kForeColor, Long(kWindowText))));
  TB.setEnabled(bag.ReadBool(kEnabled, true));
  TB.setFont(bag.ReadFont(kFont, HostAmbientFont()));
  TB.setMaxLength(bag.ReadLong(kMaxLength, 0));
  numeric_.setStoredText(bag.ReadString(kText, QStringLiteral("0")));
  TB.setToolTipText(bag.ReadString(kToolTipText, QString()));
  numeric_.setStoredDecimalsMax(bag.ReadLong(kDecimalsMax, 0));
  numeric_.setSign(bag.ReadLong(kSign, 0));
  numeric_.setMarkAllOnGotFocus(bag.ReadBool(kMarkAll, true));
}

void TextBoxNumeric::UserControl_WriteProperties(platform::PropertyBag& bag) {
  bag.WriteLong(kBackColor, Long(TB.BackColor()), Long(kWindowBackground));
  bag.WriteLong(kForeColor, Long(TB.ForeColor()), Long(kWindowText));
  bag.WriteBool(kEnabled, TB.Enabled(), true);
  bag.WriteFont(kFont, TB.Font(), HostAmbientFont());
  bag.WriteLong(kMaxLength, TB.MaxLength(), 0);
  bag.WriteString(kText, TB.Text(), QStringLiteral("0"));
  bag.WriteString(kToolTipText, TB.ToolTipText(), QString());
  bag.WriteLong(kDecimalsMax, numeric_.DecimalsMax(), 0);
  bag.WriteLong(kSign, numeric_.Sign(), 0);
  bag.WriteBool(kMarkAll, numeric_.MarkAllOnGotFocus(), true);
}
