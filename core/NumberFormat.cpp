#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Locale.h"

namespace vb {

namespace {

constexpr int kSignificantDigits = 15;

// A finite value rounded to 15 significant digits: value = 0.<digits> * 10^pointPos with the
// digits' first one non-zero, or digits empty for zero. Trailing zeros are dropped.
struct Decimal {
  bool negative = false;
  std::string digits;
  int pointPos = 0;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

double Finite(double value) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) {
    return value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  }
  return value;
}

Decimal ToDecimal(double value) {
  Decimal d;
  value = Finite(value);
  if (value == 0) return d;
  d.negative = value < 0;
  // "d.dddddddddddddde[+-]x": correctly rounded and independent of the C locale.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] >= '0' && text[i] <= '9') d.digits.push_back(text[i]);
  }
  d.pointPos = std::stoi(text.substr(e + 1)) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

struct Mask {
  int minIntegerDigits = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
};

Mask ParseMask(QStringView mask) {
  Mask m;
  bool afterPoint = false;
  for (const QChar c : mask) {
    if (c == u'.') {
      afterPoint = true;
    } else if (c == u'0') {
      if (afterPoint) {
        ++m.minDecimals;
        ++m.maxDecimals;
      } else {
        ++m.minIntegerDigits;
      }
    } else if (c == u'#' && afterPoint) {
      ++m.maxDecimals;
    }
  }
  return m;
}

}  // namespace

QString Format(double value, QStringView mask) {
  const Mask m = ParseMask(mask);
  const Decimal d = ToDecimal(value);

  // All digits with the decimal point after `point` of them.
  std::string all = d.digits;
  int point = d.pointPos;
  if (all.empty()) {
    point = 0;
  } else if (point < 0) {
    all.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  if (static_cast<int>(all.size()) < point)
    all.append(static_cast<std::size_t>(point) - all.size(), '0');

  // Round to the mask's last decimal, halves away from zero (the digits are decimal already).
  const std::size_t keep = static_cast<std::size_t>(point + m.maxDecimals);
  if (all.size() > keep) {
    const bool up = all[keep] >= '5';
    all.resize(keep);
    if (up) {
      int i = static_cast<int>(keep) - 1;
      while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
        all[static_cast<std::size_t>(i--)] = '0';
      if (i >= 0) {
        ++all[static_cast<std::size_t>(i)];
      } else {
        all.insert(all.begin(), '1');
        ++point;
      }
    }
  }

  std::string integer = all.substr(0, static_cast<std::size_t>(point));
  std::string fraction = all.substr(static_cast<std::size_t>(point));
  const bool allZero = all.find_first_not_of('0') == std::string::npos;

  while (static_cast<int>(fraction.size()) > m.minDecimals && !fraction.empty() &&
         fraction.back() == '0') {
    fraction.pop_back();
  }
  if (static_cast<int>(fraction.size()) < m.minDecimals) {
    fraction.append(static_cast<std::size_t>(m.minDecimals) - fraction.size(), '0');
  }
  const auto firstSignificant = integer.find_first_not_of('0');
  integer.erase(0, firstSignificant == std::string::npos ? integer.size() : firstSignificant);
  if (static_cast<int>(integer.size()) < m.minIntegerDigits) {
    integer.insert(0, static_cast<std::size_t>(m.minIntegerDigits) - integer.size(), '0');
  }

  QString text;
  if (d.negative && !allZero) text += u'-';
  text += QString::fromLatin1(integer.data(), static_cast<qsizetype>(integer.size()));
  if (!fraction.empty()) {
    text += platform::DecimalSeparator();
    text += QString::fromLatin1(fraction.data(), static_cast<qsizetype>(fraction.size()));
  }
  return text;
}

bool SameNumberText(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  if (std::isinf(a) || std::isinf(b)) return a == b;
  return ToDecimal(a) == ToDecimal(b);
}

}  // namespace vb
