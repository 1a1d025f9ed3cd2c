#include "platform/Opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QtGlobal>
#include <QUrl>
#include <optional>
#include <utility>

namespace platform {
namespace {

OpenerResponder& Responder() {
  static OpenerResponder responder;
  return responder;
}

bool HasControlCharacters(const QString& s) {
  for (const QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
  return false;
}

// The request for a target the program may hand to the desktop, or none.
std::optional<OpenRequest> Check(const QString& target) {
  if (target.isEmpty() || HasControlCharacters(target)) return std::nullopt;
  if (target.startsWith(u'/')) {
    const QFileInfo file(target);
    if (!file.isAbsolute() || !file.isFile()) return std::nullopt;
    return OpenRequest{target, true};
  }
  const QUrl url(target, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
    return OpenRequest{target, false};
  if (scheme == QLatin1String("mailto") && !url.path().isEmpty()) return OpenRequest{target, false};
  return std::nullopt;
}

// Without a desktop the toolkit finds no opener and says so on the terminal; the caller
// gets the failure as the result and tells the user itself.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

bool OpenThroughDesktop(const OpenRequest& request) {
  // The toolkit starts the desktop's opener with the address as one argument, never through
  // a shell.
  const QUrl url = request.isFile ? QUrl::fromLocalFile(request.target)
                                  : QUrl(request.target, QUrl::StrictMode);
  const QtMessageHandler previous = qInstallMessageHandler(Quiet);
  const bool opened = QDesktopServices::openUrl(url);
  qInstallMessageHandler(previous);
  return opened;
}

}  // namespace

bool OpenWithDesktop(const QString& absolutePathOrUrl) {
  const std::optional<OpenRequest> request = Check(absolutePathOrUrl);
  if (!request) return false;
  if (Responder()) return Responder()(*request);
  return OpenThroughDesktop(*request);
}

OpenerResponder SetOpenerResponder(OpenerResponder responder) {
  return std::exchange(Responder(), std::move(responder));
}

ScriptedOpener::ScriptedOpener(bool answer) : answer_(answer) {
  previous_ = SetOpenerResponder([this](const OpenRequest& request) {
    asked_.push_back(request);
    return answer_;
  });
}

ScriptedOpener::~ScriptedOpener() { SetOpenerResponder(std::move(previous_)); }

}  // namespace platform
