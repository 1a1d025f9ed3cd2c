// Starts a program and measures the time from the start of the process to the mapping of its
// first top-level window whose name begins with a prefix, then its resident memory one second
// later. Prints "<milliseconds> <KiB> <CPU milliseconds to the mapping>" and ends the program
// with SIGTERM.
//
//   startup_watch NAME_PREFIX PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

bool NameStartsWith(Display* d, Window w, const char* prefix) {
  // _NET_WM_NAME (UTF-8) first, then WM_NAME.
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  bool match = false;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    match = std::strncmp(reinterpret_cast<char*>(data), prefix, std::strlen(prefix)) == 0;
    XFree(data);
    if (match) return true;
  }
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name != nullptr) {
    match = std::strncmp(name, prefix, std::strlen(prefix)) == 0;
    XFree(name);
  }
  return match;
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// The time the threads of a process have run so far, in milliseconds (the scheduler's own
// nanosecond count: the clock ticks of /proc/PID/stat are far too coarse for a start-up).
double CpuMs(pid_t pid) {
  const std::string base = "/proc/" + std::to_string(pid) + "/task";
  double ns = 0;
  for (const auto& task : std::filesystem::directory_iterator(base)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double run = 0;
    if (schedstat >> run) ns += run;
  }
  return ns / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_watch NAME_PREFIX PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  const auto begin = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  double ms = -1, cpu = -1;
  while (ms < 0) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != MapNotify) continue;
    // Without a window manager the mapped window is the client itself; with one, a frame
    // whose child carries the name.
    Window w = e.xmap.window;
    bool match = NameStartsWith(d, w, argv[1]);
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!match && XQueryTree(d, w, &root, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n && !match; ++i) match = NameStartsWith(d, children[i], argv[1]);
      if (children) XFree(children);
    }
    if (match) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
               .count();
      cpu = CpuMs(pid);
    }
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long rss = ResidentKiB(pid);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  std::printf("%.1f %ld %.0f\n", ms, rss, cpu);
  return 0;
}
