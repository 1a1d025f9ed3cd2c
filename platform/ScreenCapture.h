#pragma once
// Copies of small screen rectangles into images, from any monitor, the program's own
// translucent windows included. Through the X server's shared-memory extension when the
// server offers it: one shared segment, kept for the capture object's life and made anew
// only when the rectangle's size changes; with a plain image request otherwise.

#include <cstdint>
#include <memory>

#include "platform/Image.h"
#include "platform/WinTypes.h"

namespace platform {

class ScreenCapture {
 public:
  ScreenCapture();
  ~ScreenCapture();
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  // Copies the screen rectangle at (x, y) of width by height pixels (screen pixels, the
  // primary monitor's top-left at 0, 0) into target, which takes that size. Pixels that lie
  // off every monitor get `fill` (&HBBGGRR). False when no pixel could be read (no X
  // server); target is then all `fill`.
  bool Capture(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
               Image& target, std::uint32_t fill);

  // How the last capture was read: through the shared segment or not.
  bool UsedSharedMemory() const { return usedShm_; }
  // Frees the shared segment; the next capture makes a new one.
  void Release();

  // For tests: a picture that stands for the screen, its top-left pixel at `origin`, in
  // place of the X server (null gives the real screen back). Not owned.
  static void SetScreenOverride(const Image* screen, POINTAPI origin = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool usedShm_ = false;
};

}  // namespace platform
