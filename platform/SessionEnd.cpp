#include "platform/SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/X11Display.h"

namespace platform {
namespace {

int g_pipe[2] = {-1, -1};

struct SessionEndState {
  std::function<void()> handler;
  QSocketNotifier* notifier = nullptr;
  bool ran = false;
  std::function<void()> displayLostHandler;
  bool displayLost = false;
  QtMessageHandler previousMessageHandler = nullptr;
};

SessionEndState& State() {
  static SessionEndState state;
  return state;
}

// Async-signal-safe: one write, errno kept.
extern "C" void OnTerminatingSignal(int) {
  const int saved = errno;
  const char byte = 1;
  if (g_pipe[1] >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
  }
  errno = saved;
}

void RunHandler() {
  SessionEndState& state = State();
  if (state.ran || !state.handler) return;
  state.ran = true;
  state.handler();
}

bool ConnectionBroken() {
  auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = app ? app->connection() : nullptr;
  return (connection != nullptr && xcb_connection_has_error(connection) != 0) ||
         X11OwnDisplayBroken();
}

// The toolkit finds a broken connection while it reads the server's events (or an Xlib call
// on either connection finds it), says so in a warning and ends the process right after. Every message is therefore a moment to look at
// the connection: the first one that finds it broken runs the handler, before the warning
// is printed and while every object still lives.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  SessionEndState& state = State();
  if (!state.displayLost && QCoreApplication::instance() != nullptr &&
      QThread::currentThread() == QCoreApplication::instance()->thread() && ConnectionBroken()) {
    state.displayLost = true;
    if (state.displayLostHandler) state.displayLostHandler();
  }
  if (state.previousMessageHandler) {
    state.previousMessageHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

void InstallOnce() {
  static bool installed = false;
  if (installed || QCoreApplication::instance() == nullptr) return;
  installed = true;
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
  } else {
    State().notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read,
                                           QCoreApplication::instance());
    QObject::connect(State().notifier, &QSocketNotifier::activated, State().notifier, [] {
      char buffer[16];
      while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
      }
      RunHandler();
    });
    struct sigaction action {};
    action.sa_handler = &OnTerminatingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // Ctrl+C in the terminal that started the program ends it as any other request would;
    // a program started where Ctrl+C is ignored (a script's background job) keeps ignoring it.
    struct sigaction inherited {};
    if (sigaction(SIGINT, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN) {
      sigaction(SIGINT, &action, nullptr);
    }
  }
  State().previousMessageHandler = qInstallMessageHandler(&OnMessage);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // The session manager asks before it ends the session: save now, ask nothing.
    QObject::connect(app, &QGuiApplication::commitDataRequest, app,
                     [](QSessionManager&) { RunHandler(); });
  }
}

}  // namespace

void SetSessionEndHandler(std::function<void()> handler) {
  State().handler = std::move(handler);
  State().ran = false;
  InstallOnce();
}

void SimulateSessionEnd() { RunHandler(); }

void SetDisplayLostHandler(std::function<void()> handler) {
  State().displayLostHandler = std::move(handler);
  InstallOnce();
}

bool DisplayLost() { return State().displayLost; }

}  // namespace platform
