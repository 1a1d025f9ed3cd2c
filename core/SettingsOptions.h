#pragma once
// The settings file's section "Options": one table of its keys (name, type, range, default),
// the values as one record, and the reader and writer that the table drives. The main window
// reads the whole section at start-up and writes it whole at the end of the program;
// the worksheet and the magnifier read their own keys with ReadOption.
//
// The table's order is the order of the keys in the file: add new keys at the end, so that
// existing files keep their layout.

#include <QString>
#include <cstdint>
#include <limits>
#include <span>
#include <variant>

class INIFile;

// Every value of section "Options". Booleans are stored as -1 and 0.
struct SettingsOptions {
  bool ShowReferenceLines = true;
  bool TemplateWithBorder = false;
  bool CircleCompass = true;
  std::int32_t Mode = 0;  // AppMode
  std::int32_t TransparencyEditMode = 25;
  std::int32_t TransparencyTemplateMode = 50;
  std::int32_t Language = 9;       // 9 or 1031; the default follows the user's locale
  std::int32_t EditModeFormHeight = 0;  // twips; 0: none known yet
  std::int32_t DefaultAngleMode = 0;
  std::int32_t DefaultLengthMode = 0;
  double DefaultLengthFactor = 1;
  QString DefaultLengthUnit = QStringLiteral("m");
  std::int32_t WorksheetColor = 0x4F4F4F;
  bool CrossHairEnabled = false;
  bool GridEnabled = false;
  std::int32_t GridStyle = 2;
  std::int32_t GridLineWidth = 2;
  std::int32_t GridColor = 0x7D7D7D;
  std::int32_t GridSizeX = 50;
  std::int32_t GridSizeY = 50;
  std::int32_t GridOffsetX = 0;
  std::int32_t GridOffsetY = 0;
  bool LensVisible = false;
  std::int32_t LensFactor = 4;
  bool LensSticked = false;
  bool LensCursorOn = true;
  bool LensHotSpotOn = true;
  std::int32_t LensHotSpotColor = 0xFF0000;
  std::int32_t LensHotSpotStyle = 2;
  std::int32_t LensHotSpotDrawMode = 9;
  bool LensGridOn = true;
  std::int32_t LensGridColor = 0xBFBFBF;
  std::int32_t LensGridDrawMode = 9;
  bool LensRulTOn = true;
  bool LensRulBOn = true;
  std::int32_t LensRulTOrigin = 0;
  std::int32_t LensRulBOrigin = 1;

  friend bool operator==(const SettingsOptions&, const SettingsOptions&) = default;
};

// What a stored number outside its range becomes.
enum class OutOfRange { Clamp, Default };

struct OptionKey {
  const char* name;
  std::variant<bool SettingsOptions::*, std::int32_t SettingsOptions::*,
               double SettingsOptions::*, QString SettingsOptions::*>
      field;
  double min = 0;
  double max = 0;
  OutOfRange outOfRange = OutOfRange::Default;
  // For keys whose valid values are a few numbers (languages, draw modes); empty: a range.
  std::span<const std::int32_t> allowed = {};
  // What a value outside the range or set becomes when it keeps no clamp: this value, or the
  // default when it is NaN.
  double fallback = std::numeric_limits<double>::quiet_NaN();
};

// The 37 keys in file order.
std::span<const OptionKey> OptionKeys();
const OptionKey* FindOptionKey(const QString& name);

// One key read from ini's current section into `options`, whose field holds the default.
// A missing key keeps the default. Numbers that are not finite (1E400) keep the default;
// numbers outside the key's range are clamped or keep the default, as the table says; a
// Boolean is any number other than 0. A text key present but empty reads as "".
void ReadOption(INIFile& ini, const OptionKey& key, SettingsOptions& options);
// The key of that name, as above; a name the table does not hold reads nothing.
void ReadOption(INIFile& ini, const char* name, SettingsOptions& options);
// Every key, in file order.
void ReadOptions(INIFile& ini, SettingsOptions& options);
// One key into ini's current section (Booleans as -1 and 0); a name the table does not hold
// writes nothing.
void WriteOption(INIFile& ini, const OptionKey& key, const SettingsOptions& options);
void WriteOption(INIFile& ini, const char* name, const SettingsOptions& options);
// Every key into ini's current section, in file order.
void WriteOptions(INIFile& ini, const SettingsOptions& options);

// Section "General" of the program's files: Software, Version and Time; leaves it current.
void WriteGeneralSection(INIFile& ini);
