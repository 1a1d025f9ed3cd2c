/* The least an attached magnifier of the program's size can do on an X server, for
 * bench/desktop/lens.sh: a plain Xlib client whose every 15 ms tick asks where the pointer
 * is, captures the 113 x 113 screen pixels around it into shared memory, enlarges them four
 * times into a 366 x 342 shared image (a run per pixel, a copy per repeated row; no grid,
 * rulers, cursor or hot spot), puts the same 356 x 315 pixels the program puts and moves
 * the window beside the pointer, in the order and with the requests the program uses. What
 * this costs is the floor under the program's own frame; the difference is the program's
 * drawing and its toolkit.
 *
 *   cc -O2 -o lens_floor lens_floor.c -lX11 -lXext
 *   lens_floor [still]    (runs until it is killed; "still" leaves the window where it is,
 *                          as the magnifier where the user put it) */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

enum { kWidth = 366, kHeight = 342, kCapture = 113, kFactor = 4, kPeriodNs = 15000000 };

static XImage* shared_image(Display* d, Visual* v, int depth, int w, int h, XShmSegmentInfo* info) {
  XImage* xi = XShmCreateImage(d, v, (unsigned)depth, ZPixmap, NULL, info, (unsigned)w, (unsigned)h);
  if (xi == NULL) return NULL;
  info->shmid = shmget(IPC_PRIVATE, (size_t)xi->bytes_per_line * (size_t)h, IPC_CREAT | 0600);
  if (info->shmid < 0) return NULL;
  info->shmaddr = xi->data = shmat(info->shmid, NULL, 0);
  info->readOnly = False;
  if (!XShmAttach(d, info)) return NULL;
  XSync(d, False);
  shmctl(info->shmid, IPC_RMID, NULL);
  return xi;
}

static int64_t now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

int main(int argc, char** argv) {
  const int still = argc > 1 && strcmp(argv[1], "still") == 0;
  Display* d = XOpenDisplay(NULL);
  if (d == NULL || !XShmQueryExtension(d)) {
    fprintf(stderr, "lens_floor: no X server with shared memory\n");
    return 1;
  }
  const int screen = DefaultScreen(d);
  const Window root = RootWindow(d, screen);
  Visual* visual = DefaultVisual(d, screen);
  const int depth = DefaultDepth(d, screen);
  XSetWindowAttributes a;
  memset(&a, 0, sizeof a);
  a.override_redirect = True;
  a.background_pixel = BlackPixel(d, screen);
  const Window w = XCreateWindow(d, root, 700, 100, kWidth, kHeight, 0, depth, InputOutput, visual,
                                 CWOverrideRedirect | CWBackPixel, &a);
  XMapWindow(d, w);
  const GC gc = XCreateGC(d, w, 0, NULL);
  XShmSegmentInfo capture_info, picture_info;
  XImage* capture = shared_image(d, visual, depth, kCapture, kCapture, &capture_info);
  XImage* picture = shared_image(d, visual, depth, kWidth, kHeight, &picture_info);
  if (capture == NULL || picture == NULL || capture->bits_per_pixel != 32) {
    fprintf(stderr, "lens_floor: no 32-bit shared images\n");
    return 1;
  }
  const int sw = DisplayWidth(d, screen), sh = DisplayHeight(d, screen);
  int64_t next = now_ns();
  for (;;) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
    }
    const int64_t wait = next - now_ns();
    if (wait > 0) {
      struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, (int)((wait + 999999) / 1000000));
      if (now_ns() < next) continue;
    }
    next += kPeriodNs;
    Window r, c;
    int px, py, wx, wy;
    unsigned mask;
    XQueryPointer(d, root, &r, &c, &px, &py, &wx, &wy, &mask);
    int cx = px - kCapture / 2, cy = py - kCapture / 2;
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    if (cx > sw - kCapture) cx = sw - kCapture;
    if (cy > sh - kCapture) cy = sh - kCapture;
    XShmGetImage(d, root, capture, cx, cy, AllPlanes);
    // Each source row is enlarged once; the rows below it that show it are copies.
    for (int y = 5; y < 320; ++y) {
      uint32_t* dst = (uint32_t*)(picture->data + (size_t)y * picture->bytes_per_line);
      if (y % kFactor != 0 && y != 5) {
        memcpy(dst + 5, (const char*)dst - picture->bytes_per_line + 20, 356 * 4);
        continue;
      }
      const uint32_t* src = (const uint32_t*)(capture->data + (size_t)(y / kFactor) * capture->bytes_per_line);
      for (int x = 5; x < 361;) {
        const uint32_t p = src[x / kFactor];
        for (int end = (x / kFactor + 1) * kFactor; x < end && x < 361; ++x) dst[x] = p;
      }
    }
    XShmPutImage(d, w, gc, picture, 5, 5, 5, 5, 356, 315, False);
    if (!still) XMoveWindow(d, w, px + 24, py + 32);
    XFlush(d);
  }
}
