#pragma once
// The application object: title, version, previous-instance flag, the message loop and the
// rule that the process ends when its last form is unloaded.

#include <QString>
#include <cstdint>

namespace platform {

class Form;

class Application {
 public:
  // Creates the toolkit's application object for the real program: X11, no high-DPI
  // scaling (one program pixel is one device pixel), fonts registered.
  static void Initialize(int& argc, char** argv);
  // The same for unit tests: Qt's offscreen platform unless the environment chose another.
  static void InitializeForTests(int& argc, char** argv);

  static QString Title();
  static std::int32_t Major();
  static std::int32_t Minor();
  static std::int32_t Revision();
  // True when another copy of the program is running for the same user.
  static bool PrevInstance();

  // Runs the message loop until the last form is unloaded; returns the exit code.
  static int Run();
  // Lets the pending messages run once and returns.
  static void DoEvents();

  static int LoadedFormCount();

  // Seconds since midnight, local time, with fractions: the clock of the read-out throttles.
  static double SecondsSinceMidnight();
  // Milliseconds from a monotonic clock.
  static std::int64_t MonotonicMs();

 private:
  friend class Form;
  static void FormLoaded(Form* form);
  static void FormUnloaded(Form* form);
};

// A running-copy marker held for the life of the process, by name, for the current user.
// Two holders of one name in one process see each other just as two processes do.
class InstanceMarker {
 public:
  explicit InstanceMarker(const QString& name);
  ~InstanceMarker();
  InstanceMarker(const InstanceMarker&) = delete;
  InstanceMarker& operator=(const InstanceMarker&) = delete;

  // True when another holder of the same name existed when this one was created.
  bool AlreadyExisted() const { return alreadyExisted_; }

  // The folder holding the markers: $XDG_RUNTIME_DIR, or a private folder in /tmp.
  static QString Folder();

 private:
  int fd_ = -1;
  bool alreadyExisted_ = false;
};

// Creates a named marker that lives until the process ends, like a named mutex whose handle
// is never closed. Returns whether it already existed.
bool CreateNamedMutex(const QString& name);

}  // namespace platform
