#include "platform/Locale.h"

#include <QLocale>
#include <QString>

namespace platform {

namespace {
QChar g_override;
}

QChar DecimalSeparator() {
  if (!g_override.isNull()) return g_override;
  const QString point = QLocale::system().decimalPoint();
  return point.isEmpty() ? QChar(u'.') : point.front();
}

void SetDecimalSeparatorForTests(QChar separator) {
  g_override = separator;
}

}  // namespace platform
