#pragma once
// Opening a document or a web address with the desktop's own opener (the user's browser, mail
// program or viewer), through a replaceable service: tests install a responder and check what
// was asked. Only an absolute path of an existing file or an http, https or mailto address is
// opened; anything else is refused before the service sees it, and nothing goes through a shell.

#include <QString>
#include <functional>
#include <vector>

namespace platform {

// What the service is asked to open: the file's absolute path or the address, as given.
struct OpenRequest {
  QString target;
  bool isFile = false;
};

// True when the desktop took the request; false for a refused target or a failed opener.
bool OpenWithDesktop(const QString& absolutePathOrUrl);

// How a request went, for callers that tell the user what is missing.
enum class OpenOutcome {
  Refused,   // not a target the program opens (a missing file, a relative path, ...)
  NoOpener,  // no desktop opener was found, or it could not be started
  Started,   // the opener runs
};

// As OpenWithDesktop. The desktop's opener (xdg-open) runs as a child of its own, with no
// output on the program's terminal; when it ends with a failure within a minute (it found no
// program that shows the target, such as a web browser), `noProgram` runs on the GUI thread.
// A child that is still running when the program ends keeps running.
OpenOutcome OpenWithDesktopReporting(const QString& absolutePathOrUrl,
                                     std::function<void()> noProgram);

using OpenerResponder = std::function<bool(const OpenRequest&)>;

// Replaces the service; an empty responder restores the desktop's. Returns the previous one.
OpenerResponder SetOpenerResponder(OpenerResponder responder);

// Test helper: answers every request with `answer` and records it; the previous responder
// returns when it goes out of scope.
class ScriptedOpener {
 public:
  explicit ScriptedOpener(bool answer = true);
  ~ScriptedOpener();
  ScriptedOpener(const ScriptedOpener&) = delete;
  ScriptedOpener& operator=(const ScriptedOpener&) = delete;
  const std::vector<OpenRequest>& Asked() const { return asked_; }

 private:
  bool answer_;
  std::vector<OpenRequest> asked_;
  OpenerResponder previous_;
};

}  // namespace platform
