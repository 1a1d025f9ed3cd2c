#include "core/INIFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/MlStringModule.h"
#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "platform/Application.h"
#include "platform/Cursor.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"

namespace {

// The profile call copied values into a buffer of 255 characters.
constexpr std::int32_t kMaxValueChars = 254;

using platform::ProfileReadStatus;

// The runtime's Trim: blanks only.
QString TrimSpaces(const QString& s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && s[begin] == u' ') ++begin;
  while (end > begin && s[end - 1] == u' ') --end;
  return s.mid(begin, end - begin);
}

}  // namespace

INIFile::~INIFile() {
  if (batchDepth_ > 0) {
    batchDepth_ = 0;
    Flush();
  }
}

QString INIFile::Message(std::int32_t id, const char* english) const {
  // Before start-up has chosen a language the table gives only empty texts; a file error in
  // that span (the settings folder cannot be made) must still say what went wrong.
  const auto text = [](std::int32_t row, const QString& englishText) {
    const QString t = MlStringModule::MlString(row, englishText);
    return t.isEmpty() ? englishText : t;
  };
  return text(id, QString::fromUtf8(english)) + path_ + text(239, QStringLiteral("'."));
}

void INIFile::setPath(const QString& newPath) {
  QString pendingFailure;
  if (batchDepth_ > 0) {
    batchDepth_ = 0;
    if (!Flush()) pendingFailure = lastError_;
  }
  path_ = newPath;
  lastError_.clear();
  sectionNames_ = QStringList{QString()};
  if (!path_.isEmpty()) ReadSectionNames();
  if (!pendingFailure.isEmpty()) lastError_ = pendingFailure;
}

void INIFile::ReadSectionNames() {
  ProfileReadStatus status = ProfileReadStatus::Ok;
  const QStringList names = platform::GetProfileSectionNames(path_, &status);
  if (status == ProfileReadStatus::Failed) {
    lastError_ = Message(241, "Failed to load file '");
    return;
  }
  if (!names.isEmpty()) sectionNames_ = names;
}

QString INIFile::SectionName(std::int32_t index) const {
  if (index < 0 || index > SectionMax()) return QString();
  return sectionNames_[index];
}

void INIFile::Delete() {
  if (batchDepth_ > 0) {
    batchText_.Clear();
    batchLoaded_ = true;
    batchStatus_ = ProfileReadStatus::Ok;
    batchDeleted_ = true;
    batchDirty_ = true;
    return;
  }
  if (!platform::FileExists(path_)) return;
  QString reason;
  if (!platform::RemoveFile(path_, &reason)) {
    lastError_ = reason.isEmpty() ? Message(238, "Failed to clear file '") : reason;
  }
}

void INIFile::CreateFolderPath() {
  if (path_.isEmpty() || platform::FileExists(path_)) return;
  if (!platform::MakeFoldersForFile(path_)) {
    lastError_ = Message(240, "Failed to create folder for file '");
  }
}

bool INIFile::ShowLastError() {
  if (lastError_.isEmpty()) return false;
  platform::SetScreenMousePointer(platform::vbDefault);
  platform::MsgBox(lastError_, platform::vbOKOnly | platform::vbCritical,
                   platform::Application::Title());
  lastError_.clear();
  return true;
}

platform::ProfileText& INIFile::BatchText() {
  if (!batchLoaded_) {
    batchStatus_ = platform::ReadProfileFile(path_, batchText_);
    batchLoaded_ = true;
  }
  return batchText_;
}

std::optional<QString> INIFile::ReadString(const QString& name, const QString& defaultValue) {
  ProfileReadStatus status = ProfileReadStatus::Ok;
  QString value;
  if (batchDepth_ > 0) {
    const platform::ProfileText& text = BatchText();
    status = batchStatus_;
    if (status != ProfileReadStatus::Failed) {
      value = platform::GetProfileString(text, currentSection_, name, defaultValue, kMaxValueChars);
    }
  } else {
    value = platform::GetProfileString(path_, currentSection_, name, defaultValue, kMaxValueChars,
                                       &status);
  }
  if (status == ProfileReadStatus::Failed) {
    lastError_ = Message(241, "Failed to load file '");
    return std::nullopt;
  }
  return value;
}

QString INIFile::StringValue(const QString& name, const QString& defaultValue) {
  if (name.isEmpty() || !IsReady()) return defaultValue;
  const std::optional<QString> value = ReadString(name, defaultValue);
  if (!value) return defaultValue;
  // Nothing at all came back: an empty value, or a missing key read with an empty default.
  if (value->isEmpty()) {
    lastError_ = Message(241, "Failed to load file '");
    return defaultValue;
  }
  return TrimSpaces(*value);
}

QString INIFile::OptionalStringValue(const QString& name, const QString& defaultValue) {
  if (name.isEmpty() || !IsReady()) return defaultValue;
  // A default that no file can hold tells a missing key from an empty one.
  static const QString kAbsent = QStringLiteral("\x01absent\x01");
  const std::optional<QString> value = ReadString(name, kAbsent);
  if (!value || *value == kAbsent) return defaultValue;
  return TrimSpaces(*value);
}

QString INIFile::ReadBackText(const QString& text) {
  // The writer and the reader themselves decide, on one line in memory.
  const QString section = QStringLiteral("S");
  const QString key = QStringLiteral("K");
  platform::ProfileText line;
  if (!line.SetValue(section, key, text)) return TrimSpaces(text);
  return TrimSpaces(platform::GetProfileString(line, section, key, QString(), kMaxValueChars));
}

void INIFile::setStringValue(const QString& name, const QString& /*defaultValue*/,
                             const QString& newValue) {
  if (name.isEmpty() || !IsReady()) return;
  if (batchDepth_ > 0) {
    platform::ProfileText& text = BatchText();
    // An unreadable file is never replaced by one that lacks its content.
    if (batchStatus_ == ProfileReadStatus::Failed) {
      lastError_ = Message(242, "Failed to save file '");
      return;
    }
    // A name the file cannot hold is refused, not written.
    if (!text.SetValue(currentSection_, name, newValue)) {
      lastError_ = Message(242, "Failed to save file '");
      return;
    }
    batchDirty_ = true;
    return;
  }
  if (!platform::WriteProfileString(path_, currentSection_, name, newValue)) {
    lastError_ = Message(242, "Failed to save file '");
  }
}

double INIFile::DoubleValue(const QString& name, double defaultValue) {
  return ReadNumber(StringValue(name, FormatNumber(defaultValue)));
}

void INIFile::setDoubleValue(const QString& name, double defaultValue, double newValue) {
  setStringValue(name, FormatNumber(defaultValue), FormatNumber(newValue));
}

std::int32_t INIFile::LongValue(const QString& name, std::int32_t defaultValue) {
  // Halves away from zero first; the conversion then clamps, so that a stored 99999999999
  // reads as the largest Long instead of an undefined value.
  return vb::CLng(modAPI::RoundDecimals(DoubleValue(name, defaultValue), 0));
}

void INIFile::setLongValue(const QString& name, std::int32_t defaultValue, std::int32_t newValue) {
  setDoubleValue(name, defaultValue, newValue);
}

void INIFile::BeginBatch() {
  if (batchDepth_++ > 0) return;
  batchLoaded_ = false;
  batchDirty_ = false;
  batchDeleted_ = false;
  batchText_ = platform::ProfileText();
}

bool INIFile::EndBatch() {
  if (batchDepth_ == 0) return true;
  if (--batchDepth_ > 0) return true;
  return Flush();
}

bool INIFile::Flush() {
  const bool dirty = batchDirty_;
  const bool deleted = batchDeleted_;
  platform::ProfileText text = std::move(batchText_);
  batchText_ = platform::ProfileText();
  batchLoaded_ = batchDirty_ = batchDeleted_ = false;
  if (!dirty) return true;
  if (deleted && text.IsEmpty()) {
    if (!platform::FileExists(path_)) return true;
    QString reason;
    if (platform::RemoveFile(path_, &reason)) return true;
    lastError_ = reason.isEmpty() ? Message(238, "Failed to clear file '") : reason;
    return false;
  }
  if (platform::WriteProfileFile(path_, text)) return true;
  lastError_ = Message(242, "Failed to save file '");
  return false;
}

QString INIFile::FormatNumber(double value) {
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) {
    value = std::copysign(std::numeric_limits<double>::max(), value);
  }
  if (value == 0) value = 0;  // no "-0"
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string digits(buffer, result.ptr);
  for (char& c : digits) {
    if (c == 'e') c = 'E';
  }
  QString text = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
  if (!std::signbit(value)) text.prepend(u' ');
  return text;
}

double INIFile::ReadNumber(const QString& text) {
  // Collect the number's characters, skipping the blanks the runtime skips.
  std::string mantissa = "0";  // a leading zero makes ".5" and "-.5" plain for the parser
  bool negative = false;
  bool digitsSeen = false;
  std::int64_t exponent = 0;
  bool exponentNegative = false;
  enum class Stage { Sign, Integer, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == u' ' || c == u'\t' || c == u'\n') continue;
    const bool digit = c >= u'0' && c <= u'9';
    if (stage == Stage::Sign) {
      stage = Stage::Integer;
      if (c == u'+' || c == u'-') {
        negative = c == u'-';
        continue;
      }
    }
    if (stage == Stage::Integer || stage == Stage::Fraction) {
      if (digit) {
        mantissa += static_cast<char>(c);
        digitsSeen = true;
        continue;
      }
      if (c == u'.' && stage == Stage::Integer) {
        mantissa += '.';
        stage = Stage::Fraction;
        continue;
      }
      if ((c == u'E' || c == u'e') && digitsSeen) {
        stage = Stage::ExponentSign;
        continue;
      }
      break;
    }
    if (stage == Stage::ExponentSign) {
      stage = Stage::Exponent;
      if (c == u'+' || c == u'-') {
        exponentNegative = c == u'-';
        continue;
      }
    }
    if (stage == Stage::Exponent && digit) {
      // Far beyond any Double already; more digits change nothing.
      if (exponent < 1000000) exponent = exponent * 10 + (c - u'0');
      continue;
    }
    break;
  }
  if (!digitsSeen) return 0;
  if (exponentNegative) exponent = -exponent;
  const std::string number = (negative ? "-" : "") + mantissa + 'e' + std::to_string(exponent);
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a Double: the decimal order of the first significant digit
    // tells which. Too small reads as 0, too large as the largest Double of that sign.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string::npos) return 0;
    const std::int64_t order = (first < point ? static_cast<std::int64_t>(point - first)
                                              : -static_cast<std::int64_t>(first - point - 1)) +
                               exponent;
    if (order <= 0) return 0;
    return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  }
  if (result.ec != std::errc()) return 0;
  // "-0" is zero: no tool value and no comparison should see a sign there.
  return value == 0 ? 0 : value;
}
