/* Counts a program's screen captures, one per magnifier frame, for bench/desktop/lens.sh:
 * loaded with LD_PRELOAD, it passes every XShmGetImage on and adds one to a 64-bit counter
 * in the file that FRAME_COUNTER_FILE names (mapped, so counting costs no system call).
 * The script reads the counter while the program runs. A capture sent through xcb counts
 * when a pointer query went before it since the last one: the program asks for the pointer
 * and the capture together, and a second capture in the same frame (the pointer went further
 * than expected) does not count again. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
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

static int pointer_asked;

xcb_query_pointer_cookie_t xcb_query_pointer(xcb_connection_t* c, xcb_window_t window) {
  static xcb_query_pointer_cookie_t (*next)(xcb_connection_t*, xcb_window_t);
  if (!next) next = (xcb_query_pointer_cookie_t (*)(xcb_connection_t*, xcb_window_t))dlsym(RTLD_NEXT, "xcb_query_pointer");
  pointer_asked = 1;
  return next(c, window);
}

xcb_shm_get_image_cookie_t xcb_shm_get_image(xcb_connection_t* c, xcb_drawable_t drawable,
                                             int16_t x, int16_t y, uint16_t width,
                                             uint16_t height, uint32_t plane_mask,
                                             uint8_t format, xcb_shm_seg_t shmseg,
                                             uint32_t offset) {
  typedef xcb_shm_get_image_cookie_t (*get_image)(xcb_connection_t*, xcb_drawable_t, int16_t,
                                                  int16_t, uint16_t, uint16_t, uint32_t,
                                                  uint8_t, xcb_shm_seg_t, uint32_t);
  static get_image next;
  if (!next) next = (get_image)dlsym(RTLD_NEXT, "xcb_shm_get_image");
  volatile uint64_t* counted = counter();
  if (counted && pointer_asked) __atomic_add_fetch(counted, 1, __ATOMIC_RELAXED);
  pointer_asked = 0;
  return next(c, drawable, x, y, width, height, plane_mask, format, shmseg, offset);
}
