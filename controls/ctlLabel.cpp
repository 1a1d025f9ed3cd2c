#include "controls/ctlLabel.h"

#include <algorithm>
#include <cmath>

namespace {

// Left and top of each copy inside the control: the text at (2, 1), the halo around it.
constexpr std::array<std::array<float, 2>, ctlLabel::CopyCount> kCopyPositions{{
    {2, 1}, {2, 1}, {2, 0}, {3, 0}, {4, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 1}, {1, 0}}};

constexpr std::size_t kFirstHalo = 2;
constexpr std::int32_t kDefaultAlignment = 0;
constexpr std::int32_t kDefaultColor = static_cast<std::int32_t>(0x80000012u);  // button text
constexpr double kDefaultFontSize = 9;
const QString kDefaultCaption = QStringLiteral("Label");

// A property bag's font size as text, as stored property bags hold it: a blank in place of
// a plus sign and "." as the decimal point whatever the locale (" 9", " 8.25"). Sizes are
// single precision, shown with at most 7 significant digits.
QString NumberText(double v) {
  const QString digits = QString::number(v, 'g', 7);
  return v < 0 ? digits : QStringLiteral(" ") + digits;
}

// The leading number of a text, stopping at the first character that cannot belong to it;
// 0 when there is none.
double LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  const qsizetype start = i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  bool digits = false;
  while (i < text.size() && text[i].isDigit()) { ++i; digits = true; }
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (i < text.size() && text[i].isDigit()) { ++i; digits = true; }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) ++j;
    if (j < text.size() && text[j].isDigit()) {
      while (j < text.size() && text[j].isDigit()) ++j;
      i = j;
    }
  }
  bool ok = false;
  const double v = text.mid(start, i - start).toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

std::int32_t WholeNumber(double v) {
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(v, -2147483648.0, 2147483647.0)));
}

std::uint32_t Colour(std::int32_t c) { return static_cast<std::uint32_t>(c); }

}  // namespace

ctlLabel::ctlLabel() {
  // The designed look until the host's properties arrive: "Label" in black on a white halo.
  for (std::size_t i = 0; i < CopyCount; ++i) {
    platform::Label& l = lblMain_[i];
    l.setBackStyle(platform::vbTransparent);
    l.setCaption(kDefaultCaption);
    l.setFont(font_);
    l.setForeColor(i < kFirstHalo ? 0x000000u : 0xFFFFFFu);
    l.Move(kCopyPositions[i][0], kCopyPositions[i][1]);
    Children().Add(l);
  }
  // The text copies lie over the halo.
  lblMain_[1].ZOrder(platform::vbBringToFront);
  lblMain_[0].ZOrder(platform::vbBringToFront);
}

void ctlLabel::Resized() {
  // A control smaller than the halo gives empty copies rather than negative sizes.
  const float w = std::max(ScaleWidth() - 4, 0.0f), h = std::max(ScaleHeight() - 2, 0.0f);
  for (platform::Label& l : lblMain_) l.Move(l.Left(), l.Top(), w, h);
}

std::int16_t ctlLabel::FontSize() const {
  return static_cast<std::int16_t>(std::clamp(WholeNumber(lblMain_[0].FontSize()), -32768, 32767));
}

void ctlLabel::SetLabelsFontSize(float size) {
  for (platform::Label& l : lblMain_) l.setFontSize(size);
  font_.Size = size;
}

void ctlLabel::setFontSize(std::int16_t size) {
  SetLabelsFontSize(size);
  PropertyChanged.Raise(QStringLiteral("FontSize"));
}

bool ctlLabel::SetFontSizeProperty(std::int32_t size) {
  setFontSize(static_cast<std::int16_t>(std::clamp(size, 1, 32767)));
  return true;
}

std::int32_t ctlLabel::Alignment() const { return lblMain_[0].Alignment(); }

void ctlLabel::setAlignment(std::int32_t alignment) {
  for (platform::Label& l : lblMain_) l.setAlignment(alignment);
  PropertyChanged.Raise(QStringLiteral("Alignment"));
}

QString ctlLabel::Caption() const { return lblMain_[0].Caption(); }

void ctlLabel::setCaption(const QString& caption) {
  for (platform::Label& l : lblMain_) l.setCaption(caption);
  PropertyChanged.Raise(QStringLiteral("Caption"));
}

std::int32_t ctlLabel::ForeColor() const {
  return static_cast<std::int32_t>(lblMain_[0].ForeColor());
}

void ctlLabel::setForeColor(std::int32_t colour) {
  lblMain_[0].setForeColor(Colour(colour));
  lblMain_[1].setForeColor(Colour(colour));
  PropertyChanged.Raise(QStringLiteral("ForeColor"));
}

std::int32_t ctlLabel::BackColor() const {
  return static_cast<std::int32_t>(lblMain_[kFirstHalo].ForeColor());
}

void ctlLabel::setBackColor(std::int32_t colour) {
  for (std::size_t i = kFirstHalo; i < CopyCount; ++i) lblMain_[i].setForeColor(Colour(colour));
  PropertyChanged.Raise(QStringLiteral("BackColor"));
}

std::int32_t ctlLabel::TextWidth() const {
  return platform::MeasureText(font_, Caption()).Width + 4;
}

std::int32_t ctlLabel::TextHeight() const {
  return platform::MeasureText(font_, Caption()).Height + 2;
}

void ctlLabel::ReadProperties(const platform::PropertyBag& bag) {
  platform::Label& main = lblMain_[0];
  main.setAlignment(bag.ReadLong(QStringLiteral("Alignment"), kDefaultAlignment));
  main.setCaption(bag.ReadString(QStringLiteral("Caption"), kDefaultCaption));
  main.setFontSize(static_cast<float>(
      LeadingNumber(bag.ReadString(QStringLiteral("FontSize"), NumberText(kDefaultFontSize)))));
  main.setForeColor(Colour(bag.ReadLong(QStringLiteral("ForeColor"), kDefaultColor)));
  lblMain_[kFirstHalo].setForeColor(Colour(bag.ReadLong(QStringLiteral("BackColor"), kDefaultColor)));
  for (std::size_t i = 1; i < CopyCount; ++i) {
    lblMain_[i].setAlignment(main.Alignment());
    lblMain_[i].setCaption(main.Caption());
    lblMain_[i].setFontSize(main.FontSize());
    lblMain_[i].setForeColor(lblMain_[kFirstHalo].ForeColor());
  }
  lblMain_[1].setForeColor(main.ForeColor());
  font_.Size = main.FontSize();
}

void ctlLabel::WriteProperties(platform::PropertyBag& bag) const {
  const platform::Label& main = lblMain_[0];
  bag.WriteLong(QStringLiteral("Alignment"), main.Alignment(), kDefaultAlignment);
  bag.WriteString(QStringLiteral("Caption"), main.Caption(), kDefaultCaption);
  bag.WriteString(QStringLiteral("FontSize"), NumberText(main.FontSize()), NumberText(kDefaultFontSize));
  bag.WriteLong(QStringLiteral("ForeColor"), static_cast<std::int32_t>(main.ForeColor()), kDefaultColor);
  bag.WriteLong(QStringLiteral("BackColor"), BackColor(), kDefaultColor);
}
