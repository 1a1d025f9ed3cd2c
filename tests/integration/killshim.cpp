// Preloaded into the real program (LD_PRELOAD) to end it at one chosen system call of its file
// writes: every call that writes into one folder counts (opening the folder, opening,
// changing, writing, flushing, naming, renaming, removing and closing files there), and
// call number KILLSHIM_AT is not made: the process is killed (SIGKILL) just before it, as a
// crash or a power cut at that instant would leave things. KILLSHIM_AT=0 kills nothing.
//
//   KILLSHIM_DIR    the folder whose writes count (an absolute path)
//   KILLSHIM_AT     the call to die at, from 1
//   KILLSHIM_LOG    a file that gets one line per counted call: its number and its kind
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFd = 4096;
bool tracked[kMaxFd];
long counted = 0;

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using WriteFn = ssize_t (*)(int, const void*, size_t);
using OpenFn = int (*)(const char*, int, ...);
using CloseFn = int (*)(int);

bool Tracked(int fd) { return fd >= 0 && fd < kMaxFd && tracked[fd]; }
void Track(int fd, bool on) {
  if (fd >= 0 && fd < kMaxFd) tracked[fd] = on;
}

bool InFolder(const char* path) {
  const char* dir = std::getenv("KILLSHIM_DIR");
  if (!dir || !*dir || !path) return false;
  const size_t n = std::strlen(dir);
  return std::strncmp(path, dir, n) == 0 && (path[n] == '\0' || path[n] == '/');
}

// One counted call: logged, and the end of the process when it is the chosen one.
void Point(const char* what) {
  ++counted;
  if (const char* log = std::getenv("KILLSHIM_LOG")) {
    static OpenFn open = Real<OpenFn>("open");
    static WriteFn write = Real<WriteFn>("write");
    static CloseFn close = Real<CloseFn>("close");
    const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
      char line[96];
      const int len = std::snprintf(line, sizeof line, "%ld %s\n", counted, what);
      if (len > 0) (void)write(fd, line, static_cast<size_t>(len));
      close(fd);
    }
  }
  const char* at = std::getenv("KILLSHIM_AT");
  if (at && std::atol(at) == counted) kill(getpid(), SIGKILL);
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int OpenCounted(OpenFn real, const char* path, int flags, mode_t mode) {
  const bool folder = (flags & O_DIRECTORY) && (flags & O_TMPFILE) != O_TMPFILE && InFolder(path);
  if (folder) Point("open the folder");
  const int fd = real(path, flags, mode);
  if (folder) Track(fd, true);
  return fd;
}

using OpenAtFn = int (*)(int, const char*, int, ...);

int OpenAtCounted(OpenAtFn real, int dir, const char* path, int flags, mode_t mode) {
  const bool counts = Tracked(dir) && (flags & (O_WRONLY | O_RDWR | O_TMPFILE | O_CREAT));
  if (counts) Point((flags & O_TMPFILE) == O_TMPFILE ? "open the temporary file" : "create a file");
  const int fd = real(dir, path, flags, mode);
  if (counts) Track(fd, true);
  return fd;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  static OpenFn real = Real<OpenFn>("open");
  return OpenCounted(real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  static OpenFn real = Real<OpenFn>("open64");
  return OpenCounted(real, path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  static OpenAtFn real = Real<OpenAtFn>("openat");
  return OpenAtCounted(real, dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  static OpenAtFn real = Real<OpenAtFn>("openat64");
  return OpenAtCounted(real, dir, path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
  static WriteFn real = Real<WriteFn>("write");
  if (Tracked(fd)) Point("write");
  return real(fd, data, size);
}

int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  if (Tracked(fd)) Point("flush");
  return real(fd);
}

int fchmod(int fd, mode_t mode) {
  static auto real = Real<int (*)(int, mode_t)>("fchmod");
  if (Tracked(fd)) Point("set the permissions");
  return real(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
  static auto real = Real<int (*)(int, uid_t, gid_t)>("fchown");
  if (Tracked(fd)) Point("set the owner");
  return real(fd, owner, group);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  static auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (Tracked(toDir)) Point("name the temporary file");
  return real(fromDir, from, toDir, to, flags);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  if (Tracked(toDir)) Point("rename over the file");
  return real(fromDir, from, toDir, to);
}

int unlinkat(int dir, const char* path, int flags) {
  static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
  if (Tracked(dir)) Point("remove a file");
  return real(dir, path, flags);
}

int close(int fd) {
  static CloseFn real = Real<CloseFn>("close");
  const bool counts = Tracked(fd);
  if (counts) Point("close");
  Track(fd, false);
  return real(fd);
}

}  // extern "C"
