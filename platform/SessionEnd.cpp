#include "platform/SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace platform {
namespace {

int g_pipe[2] = {-1, -1};

struct SessionEndState {
  std::function<void()> handler;
  QSocketNotifier* notifier = nullptr;
  bool ran = false;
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
  }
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

}  // namespace platform
