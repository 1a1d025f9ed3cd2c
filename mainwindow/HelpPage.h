#pragma once
// The help page: installed next to the program in English and German, and opened with the
// desktop's opener by its absolute path, so a file of the same name in the current
// directory is never the one opened.

#include <QString>
#include <functional>

#include "platform/Opener.h"

namespace HelpPage {

// The page of the present language beside the running program; "" when the program's folder
// is unknown.
QString InstalledPath();

// Hands the page to the desktop's opener: Refused when the page is missing, NoOpener when
// there is no opener. `noProgram` runs later when the opener found nothing to show the page
// with (no web browser).
platform::OpenOutcome Open(std::function<void()> noProgram);

}  // namespace HelpPage
