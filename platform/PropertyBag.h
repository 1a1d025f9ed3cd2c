#pragma once
// The property bag of a user control: the values its host keeps for it between sessions.
// Keys are the property names (compared without regard to case); a value equal to its
// default is not kept, so a bag holds only what differs from the control's defaults.

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/Font.h"
#include "platform/Picture.h"

namespace platform {

class PropertyBag {
 public:
  // Fonts and pictures are kept as objects; a picture compares by identity, none being null.
  using Value = std::variant<bool, std::int32_t, double, QString, Font, PictureRef>;

  bool Contains(const QString& key) const;
  std::size_t Count() const { return entries_.size(); }
  // The keys in the order they were first written.
  std::vector<QString> Keys() const;
  void Clear() { entries_.clear(); }

  // The stored value, or `defaultValue` when the key is missing.
  Value Read(const QString& key, const Value& defaultValue) const;
  // Typed reads convert what is stored: numbers between each other (whole numbers round
  // half to even, clamped to the type), True as -1, and a text that is a whole number in
  // C-locale notation; anything else that does not convert gives the default.
  std::int32_t ReadLong(const QString& key, std::int32_t defaultValue) const;
  double ReadDouble(const QString& key, double defaultValue) const;
  bool ReadBool(const QString& key, bool defaultValue) const;
  // Numbers as text: whole numbers plainly, others with up to 15 significant digits and "."
  // as the decimal point; Booleans as "True" and "False".
  QString ReadString(const QString& key, const QString& defaultValue) const;
  // Objects: a stored value of another type gives the default.
  Font ReadFont(const QString& key, const Font& defaultValue) const;
  PictureRef ReadPicture(const QString& key, const PictureRef& defaultValue) const;

  // Stores `value`, or removes the key when it equals `defaultValue` (same type and value).
  void Write(const QString& key, const Value& value, const Value& defaultValue);
  void WriteLong(const QString& key, std::int32_t value, std::int32_t defaultValue) {
    Write(key, Value(value), Value(defaultValue));
  }
  void WriteDouble(const QString& key, double value, double defaultValue) {
    Write(key, Value(value), Value(defaultValue));
  }
  void WriteBool(const QString& key, bool value, bool defaultValue) {
    Write(key, Value(value), Value(defaultValue));
  }
  void WriteString(const QString& key, const QString& value, const QString& defaultValue) {
    Write(key, Value(value), Value(defaultValue));
  }
  void WriteFont(const QString& key, const Font& value, const Font& defaultValue) {
    Write(key, Value(value), Value(defaultValue));
  }
  void WritePicture(const QString& key, const PictureRef& value, const PictureRef& defaultValue) {
    Write(key, Value(value), Value(defaultValue));
  }

 private:
  struct Entry {
    QString key;
    Value value;
  };
  const Entry* Find(const QString& key) const;
  std::vector<Entry> entries_;
};

}  // namespace platform
