#include "controls/NumberText.h"

#include <cmath>
#include <limits>

#include "core/NumberFormat.h"
#include "core/modAPI_format.h"

namespace controls {

QString GeneralNumberText(double value) {
  return vb::Format(value, u"0.###############");
}

QString SingleNumberText(float value) {
  return GeneralNumberText(modAPI::RoundSignificant(value, 7, false));
}

double ReadPlainNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  const qsizetype start = i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  bool digits = false;
  auto isDigit = [&](qsizetype k) { return k < text.size() && text[k] >= u'0' && text[k] <= u'9'; };
  while (isDigit(i)) { ++i; digits = true; }
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (isDigit(i)) { ++i; digits = true; }
  }
  if (!digits) return 0;
  QString number = text.mid(start, i - start);
  if (number.endsWith(u'.')) number.chop(1);
  bool ok = false;
  const double v = number.toDouble(&ok);
  if (std::isfinite(v) && ok) return v;
  // Only a run of digits too long for a Double can fail here.
  const double max = std::numeric_limits<double>::max();
  return number.startsWith(u'-') ? -max : max;
}

}  // namespace controls
