#pragma once
// Copies of small screen rectangles into images, from any monitor, the program's own
// translucent windows included. Through the X server's shared-memory extension when the
// server offers it: one shared segment, kept for the capture object's life and made anew
// only when the rectangle's size changes; with a plain image request otherwise.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Image.h"
#include "platform/SharedPointer.h"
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

  // The pointer and the screen rectangle at a place that follows from it (a magnifier's
  // capture), for a window that shows the screen where the pointer is. Asked one after the
  // other, the two take two round trips to the server; here they go out together, the
  // capture for the rectangle `around` where the caller expects the pointer's rectangle. The
  // server answers both at the same moment, so where the pointer's rectangle (width by
  // height at originFor(pointer)) lies inside `around`, the target gets exactly what a capture
  // of it after the pointer's answer would give; elsewhere it is captured again (a second
  // round trip). The pointer is shared as SharedPointer's answers are; with one younger than
  // maxAgeMs at hand (another timer asked in the same tick), without an X server or under a
  // test's screen, the two are asked one after the other.
  struct AtPointer {
    PointerSample pointer;
    POINTAPI origin;  // the target's top-left screen pixel
  };
  AtPointer CaptureAtPointer(std::int32_t width, std::int32_t height, const RECT& around,
                             const std::function<POINTAPI(POINTAPI)>& originFor, Image& target,
                             std::uint32_t fill, std::int32_t maxAgeMs);
  // How many captures of CaptureAtPointer needed the second round trip, for tests and
  // measurements.
  std::uint64_t SecondCaptures() const { return secondCaptures_; }

  // How the last capture was read: through the shared segment or not.
  bool UsedSharedMemory() const { return usedShm_; }
  // Frees the shared segment; the next capture makes a new one.
  void Release();

  // For tests: a picture that stands for the screen, its top-left pixel at `origin`, in
  // place of the X server (null gives the real screen back). Not owned.
  static void SetScreenOverride(const Image* screen, POINTAPI origin = {});

 private:
  struct Impl;
  bool CaptureTogether(std::int32_t width, std::int32_t height, const RECT& around,
                       const std::function<POINTAPI(POINTAPI)>& originFor, Image& target,
                       std::uint32_t fill, AtPointer& got);
  std::unique_ptr<Impl> impl_;
  bool usedShm_ = false;
  std::uint64_t secondCaptures_ = 0;
};

}  // namespace platform
