#pragma once
// Number texts of the controls: the general number form (as few digits as the value needs)
// and a reader that accepts
// only plain decimal numbers.

#include <QString>

namespace controls {

// Up to 15 significant digits, no trailing zeros, no thousands separator, the user's decimal
// separator; never an exponent, so the text reads back with ReadPlainNumber.
QString GeneralNumberText(double value);
// A single-precision value in the same form, with the 7 significant digits it carries.
QString SingleNumberText(float value);

// The leading number of a text with "." as the decimal point: blanks skipped, an optional
// sign, digits, one point and digits; reading stops at the first character that cannot
// continue the number, and no exponent is read. No number gives 0; a number too large for a
// Double gives the largest finite one with its sign.
double ReadPlainNumber(const QString& text);

}  // namespace controls
