#include "core/modAPI_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MlStringModule.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"

namespace modAPI {

std::vector<double> SpecialRatioValues;
QStringList SpecialRatioNames;
QStringList SpecialRatioNamesInverse;
QStringList SpecialRatioDescriptions;

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
// From 2^52 on every double is a whole number: adding the half would only add binary noise.
constexpr double kWholeFrom = 4503599627370496.0;
// Ratios above this count as 1 or more (they are inverted for the lookup and shown with three
// decimals).
constexpr double kAlmostOne = 0.9999999999;
// No double has more significant digits than this; larger counts only risk overflow.
constexpr std::int32_t kMaxDigits = 400;

double Sign(double value) {
  return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
}

double ClampFinite(double value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, -kLargest, kLargest);
}

// value * 10^exponent, in two steps where a single power of ten would leave the double range.
double ScaleByPowerOfTen(double value, std::int32_t exponent) {
  const std::int32_t half = exponent / 2;
  return value * std::pow(10.0, half) * std::pow(10.0, exponent - half);
}

QString TrimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin) == u' ') ++begin;
  while (end > begin && text.at(end - 1) == u' ') --end;
  return text.mid(begin, end - begin);
}

}  // namespace

double RoundDecimals(double value, std::int32_t decimals) {
  const double f = decimals >= 1 ? std::pow(10.0, decimals) : 1.0;
  const double scaled = value * f;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kWholeFrom) return value;
  return std::trunc(scaled + Sign(value) * 0.5) / f;
}

void RoundPoint(DoublePoint& point, std::int32_t decimals) {
  point.X = RoundDecimals(point.X, decimals);
  point.Y = RoundDecimals(point.Y, decimals);
}

double RoundSignificant(double value, std::int32_t digits, bool keepIntegerDigits) {
  if (value == 0 || std::isnan(value)) return 0;
  value = ClampFinite(value);
  std::int32_t n = std::clamp(digits, -kMaxDigits, kMaxDigits);
  n = n < 0 ? -n : n;
  const std::int32_t e = vb::CLng(vb::Int(std::log(std::fabs(value)) / std::log(10.0))) + 1;
  if (keepIntegerDigits && e > n) n = e;
  double result;
  if (e >= -300 && e <= 300) {
    const double p = std::pow(10.0, e);
    result = RoundDecimals(RoundDecimals(value / p, n + 1), n) * p;
  } else {
    // Near the ends of the double range 10^e itself is not representable.
    const double mantissa = ScaleByPowerOfTen(value, -e);
    result = ScaleByPowerOfTen(RoundDecimals(RoundDecimals(mantissa, n + 1), n), e);
  }
  return ClampFinite(result);
}

bool EqualSignificant(double a, double b, std::int32_t digits) {
  return RoundSignificant(a, digits, false) == RoundSignificant(b, digits, false);
}

std::int32_t FindSpecialRatio(double ratio, bool& inverted) {
  inverted = false;
  if (SpecialRatioValues.empty()) return -1;
  double r = std::fabs(ratio);
  if (r > kAlmostOne) {
    r = 1 / r;
    inverted = true;
  }
  double best = 2.0;
  std::int32_t index = 0;
  const auto count = static_cast<std::int32_t>(SpecialRatioValues.size());
  for (std::int32_t i = 0; i < count; ++i) {
    const double d = std::fabs(SpecialRatioValues[static_cast<std::size_t>(i)] - r);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return index;
}

double SnapToSpecialRatio(double a, double b, double& ratio) {
  ratio = b == 0 ? 0 : a / b;
  bool inverted = false;
  const std::int32_t i = FindSpecialRatio(ratio, inverted);
  if (i < 0) return ratio;
  double v = SpecialRatioValues[static_cast<std::size_t>(i)];
  if (inverted) v = 1 / v;
  if (ratio != 0) v = Sign(ratio) * v;
  return v;
}

QString SpecialRatioName(std::int32_t index, bool inverted, const QString& separator,
                         bool parenthesised) {
  if (index < 0 || static_cast<std::size_t>(index) >= SpecialRatioValues.size()) return QString();
  const QStringList& names = inverted ? SpecialRatioNamesInverse : SpecialRatioNames;
  const QString name = index < names.size() ? names.at(index) : QString();
  const QString description =
      index < SpecialRatioDescriptions.size() ? SpecialRatioDescriptions.at(index) : QString();
  if (description.isEmpty()) return name;
  if (parenthesised) return name + separator + u'(' + description + u')';
  return name + separator + description;
}

QString FormatRatio(double value) {
  if (IsInfinite(value)) return MlStringModule::MlString(313, QStringLiteral("infinite"));
  const char16_t* mask = value >= 10 ? u"0.00" : (value > kAlmostOne ? u"0.000" : u"0.0000###");
  return vb::Format(RoundSignificant(value, 4, true), mask);
}

QString FormatAngle(double angle, std::int32_t unit) {
  if (unit == 1) return vb::Format(angle, u"0.0000") + QStringLiteral(" rad");
  return vb::Format(angle * 180 / Pi, u"0.00") + QChar(0x00B0);
}

QString FormatLength(double pixels, std::int32_t mode, double factor, const QString& unit,
                     double reference) {
  double v = 0;
  switch (mode) {
    case 0:
      v = pixels;
      break;
    case 1:
      v = pixels * factor;
      break;
    case 2:
      v = reference > 0 ? pixels / reference * factor : 0;
      break;
    default:
      v = 0;
      break;
  }
  if (mode == 0) return vb::Format(v, u"0.0");
  return TrimBlanks(
      vb::Format(RoundSignificant(v, 5, true), u"#######################0.0#############") + u' ' +
      unit);
}

bool DoubleTextEquals(double a, double b) {
  return vb::SameNumberText(a, b);
}

}  // namespace modAPI
