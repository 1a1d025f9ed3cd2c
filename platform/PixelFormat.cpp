#include "platform/PixelFormat.h"

#include "platform/Image.h"

namespace platform {

const PixelLayout& ImagePixelLayout() {
  static const PixelLayout layout = [] {
    Image probe(1, 1, 0);
    probe.SetPixel(0, 0, 0x0000FFu);  // pure red
    PixelLayout l;
    l.redHigh = (probe.Bits()[0] & 0x00FF0000u) == 0x00FF0000u;
    return l;
  }();
  return layout;
}

std::uint32_t WordFromColor(std::uint32_t bgr) { return WordFromColor(bgr, ImagePixelLayout()); }

}  // namespace platform
