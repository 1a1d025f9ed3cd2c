#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "platform/X11Display.h"

#include <iterator>

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <cerrno>

namespace platform {
namespace {

int g_trappedErrors = 0;
XErrorHandler g_previousHandler = nullptr;

int TrapHandler(Display*, XErrorEvent*) {
  ++g_trappedErrors;
  return 0;
}

}  // namespace

Display* X11Display() {
  auto* app = qGuiApp;
  if (app == nullptr) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

Atom X11Atom(Display* display, const char* name) {
  static Display* primed = nullptr;
  if (primed != display) {
    primed = display;
    static const char* const kHintNames[] = {
        "_MOTIF_WM_HINTS",          "_NET_WM_STATE",          "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_SKIP_PAGER", "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
        "_NET_RESTACK_WINDOW",      "_NET_ACTIVE_WINDOW",     "_NET_WM_NAME",
        "UTF8_STRING",              "_NET_WM_WINDOW_TYPE",    "_NET_WM_WINDOW_TYPE_TOOLBAR",
    };
    constexpr int kCount = static_cast<int>(std::size(kHintNames));
    Atom atoms[kCount];
    XInternAtoms(display, const_cast<char**>(kHintNames), kCount, False, atoms);
  }
  return XInternAtom(display, name, False);
}

namespace {
Display* g_own = nullptr;
unsigned long g_ownDone = 0;  // see NoteOwnRequestsDone
}  // namespace

Display* X11OwnDisplay() {
  Display* toolkit = X11Display();
  if (toolkit == nullptr) return nullptr;
  // Kept for the program's life. The toolkit's error handlers, which are the process's, also
  // serve this connection: a server gone away shows here as on the toolkit's connection.
  static bool tried = false;
  if (!tried) {
    tried = true;
    g_own = XOpenDisplay(DisplayString(toolkit));
  }
  return g_own != nullptr ? g_own : toolkit;
}

bool X11OwnDisplayBroken() {
  if (g_own == nullptr) return false;
  // The server's end of the socket closed: a peek finds the end of the stream (or a reset).
  char next = 0;
  const ssize_t got = recv(ConnectionNumber(g_own), &next, 1, MSG_PEEK | MSG_DONTWAIT);
  return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

bool RequestCarriedOut(Display* display, unsigned long serial) {
  return LastKnownRequestProcessed(display) >= serial || (display == g_own && g_ownDone >= serial);
}

void NoteOwnRequestsDone(unsigned long serial) {
  if (serial > g_ownDone) g_ownDone = serial;
}

XImage* SharedXImage::Get(Display* display, Visual* visual, int depth, int width, int height) {
  if (display == nullptr || unavailable_ || width <= 0 || height <= 0) return nullptr;
  if (!tried_) {
    tried_ = true;
    if (XShmQueryExtension(display) == False) {
      unavailable_ = true;
      return nullptr;
    }
  }
  if (image_ != nullptr && display_ == display && width_ == width && height_ == height &&
      depth_ == depth) {
    return image_;
  }
  Free();
  auto* info = new XShmSegmentInfo{};
  XImage* xi = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                               info, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (xi == nullptr) {
    delete info;
    unavailable_ = true;
    return nullptr;
  }
  const std::size_t bytes = static_cast<std::size_t>(xi->bytes_per_line) * static_cast<std::size_t>(height);
  info->shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  bool attached = false;
  if (info->shmid >= 0) {
    info->shmaddr = xi->data = static_cast<char*>(shmat(info->shmid, nullptr, 0));
    info->readOnly = False;
    if (info->shmaddr != reinterpret_cast<char*>(-1)) {
      attached = WithoutXErrors(display, [&] { XShmAttach(display, info); });
    }
    // Marked for removal at once: the segment goes away when the last process detaches,
    // also when the program is killed.
    shmctl(info->shmid, IPC_RMID, nullptr);
  }
  if (!attached) {
    // A server on another machine cannot see our memory.
    if (info->shmid >= 0 && info->shmaddr != reinterpret_cast<char*>(-1)) shmdt(info->shmaddr);
    xi->data = nullptr;
    XDestroyImage(xi);
    delete info;
    unavailable_ = true;
    return nullptr;
  }
  display_ = display;
  image_ = xi;
  segment_ = info;
  width_ = width;
  height_ = height;
  depth_ = depth;
  return image_;
}

unsigned long SharedXImage::SegmentId() const {
  return segment_ != nullptr ? static_cast<const XShmSegmentInfo*>(segment_)->shmseg : 0;
}

void SharedXImage::Free() {
  if (image_ == nullptr) return;
  auto* info = static_cast<XShmSegmentInfo*>(segment_);
  // After the toolkit closed its connection there is no server to tell.
  if (X11Display() != nullptr && (X11Display() == display_ || X11OwnDisplay() == display_)) {
    XShmDetach(display_, info);
    XSync(display_, False);  // the server lets go of the segment before we do
  }
  image_->data = nullptr;
  XDestroyImage(image_);  // the record only; its data was the segment
  shmdt(info->shmaddr);
  delete info;
  image_ = nullptr;
  segment_ = nullptr;
  width_ = height_ = depth_ = 0;
}

namespace detail {

void BeginErrorTrap(Display* display) {
  XSync(display, False);
  g_trappedErrors = 0;
  g_previousHandler = XSetErrorHandler(&TrapHandler);
}

bool EndErrorTrap(Display* display) {
  XSync(display, False);
  XSetErrorHandler(g_previousHandler);
  g_previousHandler = nullptr;
  return g_trappedErrors == 0;
}

}  // namespace detail
}  // namespace platform
