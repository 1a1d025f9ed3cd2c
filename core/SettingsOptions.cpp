#include "core/SettingsOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/INIFile.h"
#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "platform/Application.h"
#include "platform/LocalTime.h"

namespace {

using S = SettingsOptions;
constexpr double kColorMax = 0xFFFFFF;
constexpr std::array<std::int32_t, 2> kLanguages = {9, 1031};
// The magnifier's draw modes: inverted, restrained, colour, and the two of fixed colour.
constexpr std::array<std::int32_t, 5> kLensDrawModes = {6, 7, 9, 13, 15};
// Heights in twips: a window taller than any screen is cut to the screen at start-up anyway.
constexpr double kMaxHeightTwips = 1'000'000;

// Order matters: it is the order of the keys in the file.
const std::array<OptionKey, 37> kOptionKeys = {{
    {"ShowReferenceLines", &S::ShowReferenceLines},
    {"TemplateWithBorder", &S::TemplateWithBorder},
    {"CircleCompass", &S::CircleCompass},
    {"Mode", &S::Mode, 0, 2},
    {"TransparencyEditMode", &S::TransparencyEditMode, 0, 95, OutOfRange::Clamp},
    {"TransparencyTemplateMode", &S::TransparencyTemplateMode, 0, 95, OutOfRange::Clamp},
    // Any other language is English.
    {"Language", &S::Language, 0, 0, OutOfRange::Default, kLanguages, 9},
    {"EditModeFormHeight", &S::EditModeFormHeight, 0, kMaxHeightTwips, OutOfRange::Clamp},
    {"DefaultAngleMode", &S::DefaultAngleMode, 0, 1},
    {"DefaultLengthMode", &S::DefaultLengthMode, 0, 2},
    // A unit factor must be above 0, as the units dialog demands.
    {"DefaultLengthFactor", &S::DefaultLengthFactor, 1e-300, 1e300},
    {"DefaultLengthUnit", &S::DefaultLengthUnit},
    {"WorksheetColor", &S::WorksheetColor, 0, kColorMax},
    {"CrossHairEnabled", &S::CrossHairEnabled},
    {"GridEnabled", &S::GridEnabled},
    // Dots or lines: the two the options dialog offers.
    {"GridStyle", &S::GridStyle, 1, 2},
    {"GridLineWidth", &S::GridLineWidth, 0, 4, OutOfRange::Clamp},
    {"GridColor", &S::GridColor, 0, kColorMax},
    {"GridSizeX", &S::GridSizeX, 4, 200, OutOfRange::Clamp},
    {"GridSizeY", &S::GridSizeY, 4, 200, OutOfRange::Clamp},
    {"GridOffsetX", &S::GridOffsetX, 0, 199, OutOfRange::Clamp},
    {"GridOffsetY", &S::GridOffsetY, 0, 199, OutOfRange::Clamp},
    {"LensVisible", &S::LensVisible},
    {"LensFactor", &S::LensFactor, 1, 10, OutOfRange::Clamp},
    {"LensSticked", &S::LensSticked},
    {"LensCursorOn", &S::LensCursorOn},
    {"LensHotSpotOn", &S::LensHotSpotOn},
    {"LensHotSpotColor", &S::LensHotSpotColor, 0, kColorMax},
    {"LensHotSpotStyle", &S::LensHotSpotStyle, 0, 7},
    {"LensHotSpotDrawMode", &S::LensHotSpotDrawMode, 0, 0, OutOfRange::Default, kLensDrawModes},
    {"LensGridOn", &S::LensGridOn},
    {"LensGridColor", &S::LensGridColor, 0, kColorMax},
    {"LensGridDrawMode", &S::LensGridDrawMode, 0, 0, OutOfRange::Default, kLensDrawModes},
    {"LensRulTOn", &S::LensRulTOn},
    {"LensRulBOn", &S::LensRulBOn},
    {"LensRulTOrigin", &S::LensRulTOrigin, 0, 3},
    {"LensRulBOrigin", &S::LensRulBOrigin, 0, 3},
}};

// The stored number, or nothing when it is not one the program can use (1E400 reads as the
// largest Double, which no key accepts either).
std::optional<double> ReadFiniteNumber(INIFile& ini, const QString& name, double defaultValue) {
  const double value = ini.DoubleValue(name, defaultValue);
  if (!std::isfinite(value) || std::abs(value) >= std::numeric_limits<double>::max()) {
    return std::nullopt;
  }
  return value;
}

// A whole number in the key's range or set, or nothing when it keeps the default.
std::optional<double> Checked(const OptionKey& key, double value) {
  if (!key.allowed.empty()) {
    const bool ok = std::find(key.allowed.begin(), key.allowed.end(),
                              vb::CLng(value)) != key.allowed.end();
    if (ok) return value;
    if (!std::isnan(key.fallback)) return key.fallback;
    return std::nullopt;
  }
  if (value >= key.min && value <= key.max) return value;
  if (key.outOfRange == OutOfRange::Clamp) return std::clamp(value, key.min, key.max);
  if (!std::isnan(key.fallback)) return key.fallback;
  return std::nullopt;
}

}  // namespace

std::span<const OptionKey> OptionKeys() { return kOptionKeys; }

const OptionKey* FindOptionKey(const QString& name) {
  for (const OptionKey& key : kOptionKeys) {
    if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0) return &key;
  }
  return nullptr;
}

void ReadOption(INIFile& ini, const OptionKey& key, SettingsOptions& options) {
  const QString name = QString::fromLatin1(key.name);
  if (auto* field = std::get_if<bool S::*>(&key.field)) {
    bool& target = options.*(*field);
    if (auto v = ReadFiniteNumber(ini, name, target ? -1 : 0)) {
      target = modAPI::RoundDecimals(*v, 0) != 0;
    }
  } else if (auto* field = std::get_if<std::int32_t S::*>(&key.field)) {
    std::int32_t& target = options.*(*field);
    if (auto v = ReadFiniteNumber(ini, name, target)) {
      // Halves away from zero, as every stored whole number is read.
      if (auto checked = Checked(key, modAPI::RoundDecimals(*v, 0))) {
        target = vb::CLng(*checked);
      }
    }
  } else if (auto* field = std::get_if<double S::*>(&key.field)) {
    double& target = options.*(*field);
    if (auto v = ReadFiniteNumber(ini, name, target)) {
      if (auto checked = Checked(key, *v)) target = *checked;
    }
  } else if (auto* field = std::get_if<QString S::*>(&key.field)) {
    QString& target = options.*(*field);
    target = ini.OptionalStringValue(name, target);
  }
}

void ReadOption(INIFile& ini, const char* name, SettingsOptions& options) {
  if (const OptionKey* key = FindOptionKey(QString::fromLatin1(name))) {
    ReadOption(ini, *key, options);
  }
}

void ReadOptions(INIFile& ini, SettingsOptions& options) {
  for (const OptionKey& key : kOptionKeys) ReadOption(ini, key, options);
}

void WriteOption(INIFile& ini, const OptionKey& key, const SettingsOptions& options) {
  const QString name = QString::fromLatin1(key.name);
  if (auto* field = std::get_if<bool S::*>(&key.field)) {
    ini.setLongValue(name, 0, options.*(*field) ? -1 : 0);
  } else if (auto* field = std::get_if<std::int32_t S::*>(&key.field)) {
    ini.setLongValue(name, 0, options.*(*field));
  } else if (auto* field = std::get_if<double S::*>(&key.field)) {
    ini.setDoubleValue(name, 0, options.*(*field));
  } else if (auto* field = std::get_if<QString S::*>(&key.field)) {
    ini.setStringValue(name, QString(), options.*(*field));
  }
}

void WriteOption(INIFile& ini, const char* name, const SettingsOptions& options) {
  if (const OptionKey* key = FindOptionKey(QString::fromLatin1(name))) {
    WriteOption(ini, *key, options);
  }
}

void WriteOptions(INIFile& ini, const SettingsOptions& options) {
  for (const OptionKey& key : kOptionKeys) WriteOption(ini, key, options);
}

void WriteGeneralSection(INIFile& ini) {
  using platform::Application;
  ini.setCurrentSection(QStringLiteral("General"));
  ini.setStringValue(QStringLiteral("Software"), QString(), Application::Title());
  ini.setStringValue(QStringLiteral("Version"), QString(),
                     QStringLiteral("%1.%2.%3")
                         .arg(Application::Major())
                         .arg(Application::Minor())
                         .arg(Application::Revision()));
  ini.setStringValue(QStringLiteral("Time"), QString(), platform::LocalTimeText());
}
