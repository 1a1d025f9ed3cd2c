#include "mainwindow/HelpPage.h"

#include "core/MlStringModule.h"
#include "platform/Opener.h"
#include "platform/ProgramFiles.h"

namespace HelpPage {

namespace {
constexpr std::int32_t kHelpFileTextId = 265;
const QString kEnglishPage = QStringLiteral("help_en.html");
}  // namespace

QString InstalledPath() {
  QString name = MlStringModule::MlString(kHelpFileTextId, kEnglishPage);
  // The row names a file beside the program, never a path of its own.
  if (name.isEmpty() || name.contains(u'/') || name == u".." || name == u".") name = kEnglishPage;
  return platform::ProgramFilePath(name);
}

platform::OpenOutcome Open(std::function<void()> noProgram) {
  const QString path = InstalledPath();
  if (path.isEmpty()) return platform::OpenOutcome::Refused;
  return platform::OpenWithDesktopReporting(path, std::move(noProgram));
}

}  // namespace HelpPage
