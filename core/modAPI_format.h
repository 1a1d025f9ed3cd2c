#pragma once
// Rounding, the texts of ratios, angles and lengths, and the special-ratio table with its
// lookup (the ratios such as 3:4 or the section ratio that stencils snap to and panels name).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/modAPI_geometry.h"

namespace modAPI {

// The special-ratio table: four parallel arrays indexed from 0, filled by the main window at
// start-up and again at every language change. Values are at most 1, row 0 is 1, descending.
// Names are used when the measured ratio was not inverted, NamesInverse when it was; an empty
// description means none.
extern std::vector<double> SpecialRatioValues;
extern QStringList SpecialRatioNames;
extern QStringList SpecialRatioNamesInverse;
extern QStringList SpecialRatioDescriptions;

// Rounds to `decimals` decimals with halves away from zero (2.5 -> 3, -2.5 -> -3); zero or
// negative counts round to whole numbers. Works on the stored binary value without decimal
// correction, so 1.005 to 2 decimals gives 1 (its binary value lies below the half).
double RoundDecimals(double value, std::int32_t decimals);
void RoundPoint(DoublePoint& point, std::int32_t decimals);
// Rounds to |digits| significant digits (with keepIntegerDigits never fewer than the value's
// integer digits). The mantissa is rounded twice, to digits + 1 and then to digits decimals,
// so 0.0012345 to 3 digits gives 0.00124. Results are always finite.
double RoundSignificant(double value, std::int32_t digits, bool keepIntegerDigits);
bool EqualSignificant(double a, double b, std::int32_t digits);

// Row of the special ratio nearest to |ratio|; a ratio above 0.9999999999 (1 included) is
// inverted first and `inverted` tells so. Of two rows at the same distance the lower wins.
// Gives -1 while the table is empty.
std::int32_t FindSpecialRatio(double ratio, bool& inverted);
// The special ratio nearest to a / b, oriented and signed like a / b; `ratio` receives a / b
// (0 when b = 0). While the table is empty the result is the ratio itself.
double SnapToSpecialRatio(double a, double b, double& ratio);
// The row's name (the inverse name when inverted), followed by the separator and its
// description (in parentheses when parenthesised) if it has one; "" for a row outside the table.
QString SpecialRatioName(std::int32_t index, bool inverted, const QString& separator,
                         bool parenthesised);

// "infinite" at 1E308 and beyond; else 4 significant digits with the mask chosen on the
// unrounded value: "0.00" from 10, "0.000" above 0.9999999999, "0.0000###" below (negatives).
QString FormatRatio(double value);
// unit 1: radians, "0.0000 rad"; any other unit: degrees, "0.00" and the degree sign.
QString FormatAngle(double angle, std::int32_t unit);
// mode 0: pixels, "0.0"; mode 1: pixels * factor; mode 2: pixels / reference * factor (0 when
// reference <= 0); other modes 0. Converted lengths show 5 significant digits, one to 14
// decimals, and the unit name after a blank.
QString FormatLength(double pixels, std::int32_t mode, double factor, const QString& unit,
                     double reference);
// True when both values give the same number text (15 significant digits): tool-set file
// comparisons ignore binary noise beyond that.
bool DoubleTextEquals(double a, double b);

}  // namespace modAPI
