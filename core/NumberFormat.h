#pragma once
// The number formatter for digit masks that every read-out uses, with the user's decimal
// separator.
//
// A mask is made of '0' (a digit that is always shown), '#' (a digit shown only when
// significant) and one '.' (the decimal separator of the user's locale); there are no thousands
// separators. "0.00" shows two decimals, "0.0000###" four to seven, "#0.0#" at least one integer
// digit and one or two decimals.
//
// The value is first taken to 15 significant digits, so binary noise never shows
// (56860.99999999999 formats as 56861.0 with "0.0"), and then rounded to the mask's last
// decimal with halves away from zero. A result that shows only zeros carries no minus sign.
// NaN formats as 0, an infinity as the largest finite value.

#include <QString>

namespace vb {

QString Format(double value, QStringView mask);

// The general number-to-text conversion's equality: true when both values give the same text,
// i.e. they agree to 15 significant digits (0.1 + 0.2 and 0.3 do).
bool SameNumberText(double a, double b);

}  // namespace vb
