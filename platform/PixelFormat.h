#pragma once
// The word layout of an Image's pixels, for code that writes rows straight into Image::Bits()
// (screen capture, the magnifier): colours are converted once per colour or per captured
// row, never through a call per pixel. The layout is read off the Image class itself, so
// these stay right whichever order Image keeps its channels in.

#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelLayout {
  // True when a word holds blue in its low byte and red in bits 16-23 (0xFFRRGGBB), the
  // toolkit's native window format; false for 0xFFBBGGRR.
  bool redHigh = false;
};

const PixelLayout& ImagePixelLayout();

// &HBBGGRR colour (system colours not resolved) to an image word, alpha byte set.
inline std::uint32_t WordFromColor(std::uint32_t bgr, const PixelLayout& layout) {
  bgr &= 0xFFFFFFu;
  if (!layout.redHigh) return 0xFF000000u | bgr;
  return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
std::uint32_t WordFromColor(std::uint32_t bgr);

// An X server pixel 0x..RRGGBB to an image word.
inline std::uint32_t WordFromXrgb(std::uint32_t xrgb, const PixelLayout& layout) {
  if (layout.redHigh) return 0xFF000000u | xrgb;
  return 0xFF000000u | ((xrgb & 0xFFu) << 16) | (xrgb & 0xFF00u) | ((xrgb >> 16) & 0xFFu);
}

// An image word back to &HBBGGRR.
inline std::uint32_t ColorFromWord(std::uint32_t word, const PixelLayout& layout) {
  if (!layout.redHigh) return word & 0xFFFFFFu;
  return ((word & 0xFFu) << 16) | (word & 0xFF00u) | ((word >> 16) & 0xFFu);
}

// Copies n words, red and blue swapped and the alpha byte set: between an image's words and
// the X server's 0x..RRGGBB when their orders differ. Vectorised where the machine allows.
void CopySwappingRedBlue(const std::uint32_t* source, std::uint32_t* target, std::size_t n);
// Copies n words with the alpha byte set: between the two when their orders agree.
void CopySettingAlpha(const std::uint32_t* source, std::uint32_t* target, std::size_t n);

}  // namespace platform
