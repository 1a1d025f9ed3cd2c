#pragma once
// The help page: installed next to the program in English and German, and opened with the
// desktop's opener by its absolute path, so a file of the same name in the current
// directory is never the one opened.

#include <QString>

namespace HelpPage {

// The page of the present language beside the running program; "" when the program's folder
// is unknown.
QString InstalledPath();

// Hands the page to the desktop's opener; false when the page is missing or the opener
// refused.
bool Open();

}  // namespace HelpPage
