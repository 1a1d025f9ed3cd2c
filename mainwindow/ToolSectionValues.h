#pragma once
// Reading and comparing the values of one tool's section of a tool-set file, shared by both
// tool panels. The section is the current section of the INIFile given.
//
// Reading never hands a tool a value it cannot use: a file may have been edited by hand or
// written by a damaged copy. Comparing reads the raw value, so that a file whose value had to
// be mended on the way in counts as changed: saving would write something else.

#include <QString>
#include <cstdint>

class INIFile;

namespace ToolSection {

// The Double of the key, or the default when it is missing, not finite or beyond the limit.
double ReadDouble(INIFile& ini, const QString& key, double defaultValue, double limit);
// The whole number of the key held to [low, high].
std::int32_t ReadLong(INIFile& ini, const QString& key, std::int32_t defaultValue,
                      std::int32_t low, std::int32_t high);
// A colour: only the low three bytes (red, green, blue) are kept.
std::int32_t ReadColour(INIFile& ini, const QString& key, std::int32_t defaultValue);
// Any value but 0 is True.
bool ReadBoolean(INIFile& ini, const QString& key, bool defaultValue);
// A text that may rightly be empty: a key present with an empty value reads as "".
QString ReadString(INIFile& ini, const QString& key, const QString& defaultValue);

// Booleans are stored as whole numbers, True as -1; the order of keys is the writer's.
void WriteBoolean(INIFile& ini, const QString& key, bool value);

// The comparisons of the change test; a missing key compares as 0 (or "" for a text).
// Same number text at 15 significant digits.
bool SameText(INIFile& ini, const QString& key, double value);
// The very same Double.
bool SameExact(INIFile& ini, const QString& key, double value);
bool SameNumber(INIFile& ini, const QString& key, std::int32_t value,
                std::int32_t compareDefault = 0);
bool SameBoolean(INIFile& ini, const QString& key, bool value);
// Letter case counts.
bool SameString(INIFile& ini, const QString& key, const QString& value);

}  // namespace ToolSection
