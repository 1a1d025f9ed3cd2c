#include "platform/PropertyBag.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

std::int32_t ToLong(double v, bool& ok) {
  ok = std::isfinite(v);
  if (!ok) return 0;
  const double r = std::nearbyint(v);  // halves to even
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(r, lo, hi));
}

bool ToDouble(const PropertyBag::Value& v, double& out) {
  if (const auto* b = std::get_if<bool>(&v)) out = *b ? -1.0 : 0.0;
  else if (const auto* l = std::get_if<std::int32_t>(&v)) out = *l;
  else if (const auto* d = std::get_if<double>(&v)) out = *d;
  else if (const auto* s = std::get_if<QString>(&v)) {
    bool ok = false;
    out = s->trimmed().toDouble(&ok);  // C locale
    return ok && std::isfinite(out);
  } else {
    return false;  // fonts and pictures are no numbers
  }
  return true;
}

}  // namespace

const PropertyBag::Entry* PropertyBag::Find(const QString& key) const {
  for (const Entry& e : entries_)
    if (e.key.compare(key, Qt::CaseInsensitive) == 0) return &e;
  return nullptr;
}

bool PropertyBag::Contains(const QString& key) const { return Find(key) != nullptr; }

std::vector<QString> PropertyBag::Keys() const {
  std::vector<QString> keys;
  for (const Entry& e : entries_) keys.push_back(e.key);
  return keys;
}

PropertyBag::Value PropertyBag::Read(const QString& key, const Value& defaultValue) const {
  const Entry* e = Find(key);
  return e ? e->value : defaultValue;
}

std::int32_t PropertyBag::ReadLong(const QString& key, std::int32_t defaultValue) const {
  const Entry* e = Find(key);
  double d = 0;
  if (!e || !ToDouble(e->value, d)) return defaultValue;
  bool ok = false;
  const std::int32_t v = ToLong(d, ok);
  return ok ? v : defaultValue;
}

double PropertyBag::ReadDouble(const QString& key, double defaultValue) const {
  const Entry* e = Find(key);
  double d = 0;
  return (e && ToDouble(e->value, d)) ? d : defaultValue;
}

bool PropertyBag::ReadBool(const QString& key, bool defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (const auto* s = std::get_if<QString>(&e->value)) {
    if (s->compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    if (s->compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
  }
  double d = 0;
  return ToDouble(e->value, d) ? d != 0 : defaultValue;
}

QString PropertyBag::ReadString(const QString& key, const QString& defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (const auto* s = std::get_if<QString>(&e->value)) return *s;
  if (const auto* b = std::get_if<bool>(&e->value))
    return *b ? QStringLiteral("True") : QStringLiteral("False");
  if (const auto* l = std::get_if<std::int32_t>(&e->value)) return QString::number(*l);
  if (const auto* d = std::get_if<double>(&e->value)) return QString::number(*d, 'g', 15);
  return defaultValue;
}

Font PropertyBag::ReadFont(const QString& key, const Font& defaultValue) const {
  const Entry* e = Find(key);
  const auto* f = e ? std::get_if<Font>(&e->value) : nullptr;
  return f ? *f : defaultValue;
}

PictureRef PropertyBag::ReadPicture(const QString& key, const PictureRef& defaultValue) const {
  const Entry* e = Find(key);
  const auto* p = e ? std::get_if<PictureRef>(&e->value) : nullptr;
  return p ? *p : defaultValue;
}

void PropertyBag::Write(const QString& key, const Value& value, const Value& defaultValue) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.key.compare(key, Qt::CaseInsensitive) == 0;
  });
  if (value == defaultValue) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  if (it != entries_.end()) it->value = value;
  else entries_.push_back(Entry{key, value});
}

}  // namespace platform
