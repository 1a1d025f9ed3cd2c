#pragma once
// The user's regional number settings, as far as the program's number texts need them.

#include <QChar>

namespace platform {

// The decimal separator of the user's locale ("." in English, "," in German).
QChar DecimalSeparator();

// Makes DecimalSeparator() answer `separator` until called again; a null QChar() restores the
// locale's own separator.
void SetDecimalSeparatorForTests(QChar separator);

}  // namespace platform
