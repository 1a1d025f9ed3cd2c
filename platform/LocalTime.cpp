#include "platform/LocalTime.h"

#include <QDateTime>

namespace platform {
namespace {
std::optional<QString>& Override() {
  static std::optional<QString> text;
  return text;
}
}  // namespace

QString LocalTimeText() {
  if (Override()) return *Override();
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void SetLocalTimeTextOverride(std::optional<QString> text) { Override() = std::move(text); }

}  // namespace platform
