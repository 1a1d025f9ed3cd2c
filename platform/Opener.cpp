#include "platform/Opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QtGlobal>
#include <QUrl>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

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

// Without xdg-open, the toolkit looks for the launchers of a few desktops of its own.
bool OpenThroughToolkit(const OpenRequest& request) {
  // The toolkit starts the desktop's opener with the address as one argument, never through
  // a shell.
  const QUrl url = request.isFile ? QUrl::fromLocalFile(request.target)
                                  : QUrl(request.target, QUrl::StrictMode);
  const QtMessageHandler previous = qInstallMessageHandler(Quiet);
  const bool opened = QDesktopServices::openUrl(url);
  qInstallMessageHandler(previous);
  return opened;
}

// How often and how long a started opener is watched for a failure. A browser that the opener
// starts in its place may keep it running for as long as the browser runs; it is then looked
// after only so that its end is collected.
constexpr int kWatchEveryMs = 100;
constexpr int kReportWithinMs = 60000;
constexpr int kCollectEveryMs = 5000;

void Watch(pid_t child, std::function<void()> noProgram) {
  auto* timer = new QTimer(QCoreApplication::instance());
  auto waited = std::make_shared<int>(0);
  timer->setInterval(kWatchEveryMs);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, child, waited, noProgram] {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    *waited += timer->interval();
    if (done == 0) {
      if (*waited >= kReportWithinMs) timer->setInterval(kCollectEveryMs);
      return;
    }
    timer->stop();
    timer->deleteLater();
    // A child that someone else collected (done < 0) tells nothing: no report then.
    const bool failed = done > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0);
    if (failed && *waited <= kReportWithinMs && noProgram) noProgram();
  });
  timer->start();
}

// Starts xdg-open with the target as its one argument, its output going nowhere; no shell.
std::optional<pid_t> StartXdgOpen(const OpenRequest& request) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return std::nullopt;
  const QByteArray program = QFile::encodeName(opener);
  const QByteArray target = request.isFile ? QFile::encodeName(request.target) : request.target.toUtf8();
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(target.constData()),
                  nullptr};
  pid_t child = 0;
  const int error = posix_spawn(&child, program.constData(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return child;
}

OpenOutcome OpenThroughDesktop(const OpenRequest& request, std::function<void()> noProgram) {
  if (const std::optional<pid_t> child = StartXdgOpen(request)) {
    Watch(*child, std::move(noProgram));
    return OpenOutcome::Started;
  }
  return OpenThroughToolkit(request) ? OpenOutcome::Started : OpenOutcome::NoOpener;
}

}  // namespace

bool OpenWithDesktop(const QString& absolutePathOrUrl) {
  return OpenWithDesktopReporting(absolutePathOrUrl, {}) == OpenOutcome::Started;
}

OpenOutcome OpenWithDesktopReporting(const QString& absolutePathOrUrl,
                                     std::function<void()> noProgram) {
  const std::optional<OpenRequest> request = Check(absolutePathOrUrl);
  if (!request) return OpenOutcome::Refused;
  if (Responder()) return Responder()(*request) ? OpenOutcome::Started : OpenOutcome::NoOpener;
  return OpenThroughDesktop(*request, std::move(noProgram));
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
