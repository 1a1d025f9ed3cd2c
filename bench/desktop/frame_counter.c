/* Counts a program's screen captures, one per magnifier frame, for bench/desktop/lens.sh:
 * loaded with LD_PRELOAD, it passes every XShmGetImage on and adds one to a 64-bit counter
 * in the file that FRAME_COUNTER_FILE names (mapped, so counting costs no system call).
 * The script reads the counter while the program runs. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t* counter(void) {
  static volatile uint64_t* mapped;
  static int tried;
  if (!tried) {
    tried = 1;
    const char* path = getenv("FRAME_COUNTER_FILE");
    int fd = path ? open(path, O_RDWR | O_CREAT, 0600) : -1;
    if (fd >= 0 && ftruncate(fd, sizeof(uint64_t)) == 0) {
      void* p = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (p != MAP_FAILED) mapped = p;
    }
    if (fd >= 0) close(fd);
  }
  return mapped;
}

Bool XShmGetImage(Display* display, Drawable d, XImage* image, int x, int y,
                  unsigned long plane_mask) {
  static Bool (*next)(Display*, Drawable, XImage*, int, int, unsigned long);
  if (!next) next = (Bool (*)(Display*, Drawable, XImage*, int, int, unsigned long))dlsym(RTLD_NEXT, "XShmGetImage");
  volatile uint64_t* c = counter();
  if (c) __atomic_add_fetch(c, 1, __ATOMIC_RELAXED);
  return next(display, d, image, x, y, plane_mask);
}
