#include "platform/Application.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>

#include "platform/X11Window.h"

namespace platform {
namespace {

std::set<Form*>& LoadedForms() {
  static std::set<Form*> forms;
  return forms;
}

std::unique_ptr<InstanceMarker>& OwnMarker() {
  static std::unique_ptr<InstanceMarker> marker;
  return marker;
}

bool& LoopRunning() {
  static bool running = false;
  return running;
}

// Each top-level window, as soon as the toolkit has made it (forms, menus, dialogs alike),
// shares the screen's default colormap.
class DefaultColormapFilter : public QObject {
 public:
  explicit DefaultColormapFilter(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated) {
      auto* window = qobject_cast<QWindow*>(object);
      if (window && window->isTopLevel()) {
        x11::ShareDefaultColormap(static_cast<x11::NativeWindow>(window->winId()));
      }
    }
    return false;
  }
};

void CreateApplicationObject(int& argc, char** argv) {
  // One program pixel is one device pixel: the layouts were drawn in pixels at 96 dpi.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  if (QCoreApplication::instance() == nullptr) {
    auto* app = new QApplication(argc, argv);  // lives for the whole process
    app->setQuitOnLastWindowClosed(false);     // the last unloaded form ends the program
    app->setApplicationName(Application::Title());
    app->installEventFilter(new DefaultColormapFilter(app));
  }
}

// The display the toolkit will connect to: a -display argument, else $DISPLAY.
QByteArray DisplayName(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0) {
      return QByteArray(argv[i + 1]);
    }
  }
  return qgetenv("DISPLAY");
}

// The toolkit meets a missing display with an abort and advice to reinstall. The program
// says in one line what is missing and ends with an error code instead.
void RequireDisplay(int argc, char** argv) {
  if (!qgetenv("QT_QPA_PLATFORM").startsWith("xcb")) return;
  const QByteArray name = DisplayName(argc, argv);
  const QByteArray title = Application::Title().toUtf8();
  if (name.isEmpty()) {
    std::fprintf(stderr,
                 "%s: no X display: DISPLAY is not set. Start %s from a desktop session, or set "
                 "DISPLAY to a running X server (for example DISPLAY=:0).\n",
                 title.constData(), title.constData());
    std::exit(1);
  }
  xcb_connection_t* probe = xcb_connect(name.constData(), nullptr);
  const bool opened = xcb_connection_has_error(probe) == 0;
  xcb_disconnect(probe);
  if (!opened) {
    std::fprintf(stderr,
                 "%s: cannot open the X display \"%s\": no X server runs there, or it refuses "
                 "the connection.\n",
                 title.constData(), name.constData());
    std::exit(1);
  }
}

}  // namespace

void Application::Initialize(int& argc, char** argv) {
  // The program's windows rely on X11 (click-through, colour keys, global pointer).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  RequireDisplay(argc, argv);
  if (!OwnMarker()) OwnMarker() = std::make_unique<InstanceMarker>(Title());
  CreateApplicationObject(argc, argv);
}

void Application::InitializeForTests(int& argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  CreateApplicationObject(argc, argv);
}

QString Application::Title() { return QStringLiteral("Kelvaro"); }
std::int32_t Application::Major() { return KELVARO_VERSION_MAJOR; }
std::int32_t Application::Minor() { return KELVARO_VERSION_MINOR; }
std::int32_t Application::Revision() { return KELVARO_VERSION_PATCH; }

bool Application::PrevInstance() { return OwnMarker() && OwnMarker()->AlreadyExisted(); }

int Application::Run() {
  if (LoadedForms().empty()) return 0;
  LoopRunning() = true;
  const int code = QApplication::exec();
  LoopRunning() = false;
  return code;
}

void Application::DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

int Application::LoadedFormCount() { return static_cast<int>(LoadedForms().size()); }

void Application::FormLoaded(Form* form) { LoadedForms().insert(form); }

void Application::FormUnloaded(Form* form) {
  LoadedForms().erase(form);
  if (LoadedForms().empty() && LoopRunning()) QCoreApplication::exit(0);
}

double Application::SecondsSinceMidnight() {
  // The C library's reentrant conversion reads the zone once and follows its rules, summer
  // time included; the toolkit's conversion has the C library look at the zone file again on
  // every call, a file-system stat for each tick of the worksheet's clock. A later change of
  // the zone file is taken up whenever the toolkit next converts a local time (the dates
  // written into files).
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  if (localtime_r(&now.tv_sec, &local) == nullptr) return 0.0;
  const std::int64_t ms = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000LL +
                          now.tv_nsec / 1000000;
  return static_cast<double>(ms) / 1000.0;
}

std::int64_t Application::MonotonicMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

QString InstanceMarker::Folder() {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!dir.isEmpty() && QDir(dir).exists()) return dir;
  dir = QStringLiteral("/tmp/kelvaro-%1").arg(getuid());
  const QByteArray path = QFile::encodeName(dir);
  ::mkdir(path.constData(), 0700);
  struct stat st {};
  // Use the fallback only when it is ours and private; otherwise markers cannot be trusted.
  if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
      (st.st_mode & 077) == 0) {
    return dir;
  }
  return QString();
}

InstanceMarker::InstanceMarker(const QString& name) {
  const QString folder = Folder();
  if (folder.isEmpty()) return;
  const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name + ".lock");
  fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  // Each holder keeps a shared lock. Another holder exists exactly when an exclusive lock
  // cannot be had; the probe's own lock is then taken back to shared.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    ::flock(fd_, LOCK_SH);
    alreadyExisted_ = false;
  } else {
    alreadyExisted_ = true;
    ::flock(fd_, LOCK_SH);
  }
}

InstanceMarker::~InstanceMarker() {
  if (fd_ >= 0) ::close(fd_);
}

bool CreateNamedMutex(const QString& name) {
  static std::vector<std::unique_ptr<InstanceMarker>> held;
  held.push_back(std::make_unique<InstanceMarker>(name));
  return held.back()->AlreadyExisted();
}

}  // namespace platform
