#include "platform/PixelFormat.h"

#include "platform/Image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void CopySwappingRedBlue(const std::uint32_t* source, std::uint32_t* target, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0x0000FF00u));
  const __m128i low = _mm_set1_epi32(0x000000FF);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i g = _mm_and_si128(v, greenAlpha);
    const __m128i r = _mm_slli_epi32(_mm_and_si128(v, low), 16);
    const __m128i b = _mm_and_si128(_mm_srli_epi32(v, 16), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i),
                     _mm_or_si128(_mm_or_si128(g, alpha), _mm_or_si128(r, b)));
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t v = source[i];
    target[i] = 0xFF000000u | (v & 0xFF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
  }
}

void CopySettingAlpha(const std::uint32_t* source, std::uint32_t* target, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) target[i] = source[i] | 0xFF000000u;
}

}  // namespace platform
