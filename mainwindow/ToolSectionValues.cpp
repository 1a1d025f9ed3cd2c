#include "mainwindow/ToolSectionValues.h"

#include <algorithm>
#include <cmath>

#include "core/INIFile.h"
#include "core/modAPI_format.h"

namespace ToolSection {

namespace {
constexpr std::int32_t kStoredTrue = -1;
constexpr std::int32_t kStoredFalse = 0;
}  // namespace

double ReadDouble(INIFile& ini, const QString& key, double defaultValue, double limit) {
  const double value = ini.DoubleValue(key, defaultValue);
  if (!std::isfinite(value) || std::fabs(value) > limit) return defaultValue;
  return value;
}

std::int32_t ReadLong(INIFile& ini, const QString& key, std::int32_t defaultValue,
                      std::int32_t low, std::int32_t high) {
  return std::clamp(ini.LongValue(key, defaultValue), low, high);
}

std::int32_t ReadColour(INIFile& ini, const QString& key, std::int32_t defaultValue) {
  return ini.LongValue(key, defaultValue) & 0xFFFFFF;
}

bool ReadBoolean(INIFile& ini, const QString& key, bool defaultValue) {
  return ini.LongValue(key, defaultValue ? kStoredTrue : kStoredFalse) != 0;
}

QString ReadString(INIFile& ini, const QString& key, const QString& defaultValue) {
  return ini.OptionalStringValue(key, defaultValue);
}

void WriteBoolean(INIFile& ini, const QString& key, bool value) {
  ini.setLongValue(key, 0, value ? kStoredTrue : kStoredFalse);
}

bool SameText(INIFile& ini, const QString& key, double value) {
  return modAPI::DoubleTextEquals(ini.DoubleValue(key, 0), value);
}

bool SameExact(INIFile& ini, const QString& key, double value) {
  return ini.DoubleValue(key, 0) == value;
}

bool SameNumber(INIFile& ini, const QString& key, std::int32_t value, std::int32_t compareDefault) {
  return ini.LongValue(key, compareDefault) == value;
}

bool SameBoolean(INIFile& ini, const QString& key, bool value) {
  return SameNumber(ini, key, value ? kStoredTrue : kStoredFalse);
}

bool SameString(INIFile& ini, const QString& key, const QString& value) {
  return ini.OptionalStringValue(key, QString()) == value;
}

}  // namespace ToolSection
