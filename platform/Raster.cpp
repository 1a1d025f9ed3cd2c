#include "platform/Raster.h"

#include <algorithm>

namespace platform::raster {
namespace {

constexpr std::uint32_t Bits(bool on) {
  return on ? kRgb : 0u;
}

template <typename F>
void Loop(std::uint32_t* out, const std::uint32_t* in, std::int64_t n, F f) {
  for (std::int64_t i = 0; i < n; ++i) out[i] = f(in[i], out[i]) | kAlpha;
}

}  // namespace

PenOp MakePenOp(std::int32_t rop, std::uint32_t penWord) {
  // The code less one is the truth table over (pen bit, destination bit).
  const std::uint32_t t = static_cast<std::uint32_t>(rop - 1) & 0xF;
  const std::uint32_t p = penWord & kRgb, np = ~penWord & kRgb;
  const std::uint32_t whenD0 = (p & Bits(t & 4)) | (np & Bits(t & 1));
  const std::uint32_t whenD1 = (p & Bits(t & 8)) | (np & Bits(t & 2));
  return PenOp{whenD0 ^ whenD1, whenD0 | kAlpha};
}

void ApplySpan(std::uint32_t* out, std::int64_t n, PenOp op) {
  if (n <= 0) return;
  if (op.IsFill()) {
    std::fill(out, out + n, op.flip);
    return;
  }
  const std::uint32_t keep = op.keep, flip = op.flip;
  for (std::int64_t i = 0; i < n; ++i) out[i] = (out[i] & keep) ^ flip;
}

BlitOp::BlitOp(std::uint32_t rop, std::uint32_t patternWord) : code_((rop >> 16) & 0xFF) {
  // Bit i of the code is the result for pattern bit i>>2, source bit (i>>1)&1 and
  // destination bit i&1.
  const std::uint32_t p = patternWord & kRgb, np = ~patternWord & kRgb;
  auto mask = [&](std::uint32_t s, std::uint32_t d) {
    const std::uint32_t i = (s << 1) | d;
    return (p & Bits(code_ & (1u << (4 + i)))) | (np & Bits(code_ & (1u << i)));
  };
  m00_ = mask(0, 0);
  m01_ = mask(0, 1);
  m10_ = mask(1, 0);
  m11_ = mask(1, 1);
  readsSource_ = m00_ != m10_ || m01_ != m11_;
  // Without the source: the result for destination 0 is m00, for destination 1 m01.
  penOp_ = PenOp{m00_ ^ m01_, m00_ | kAlpha};
}

void BlitOp::Row(std::uint32_t* out, const std::uint32_t* in, std::int64_t n) const {
  if (n <= 0) return;
  if (!readsSource_) {
    ApplySpan(out, n, penOp_);
    return;
  }
  // The operations the program uses get a loop of their own; the rest share the general one.
  switch (code_) {
    case 0xCC:  // SRCCOPY
      // A vector loop rather than memmove: the library's string copy slows down badly when
      // source and destination rows lie a multiple of 4 KiB apart, as two screen-sized
      // images often do.
      if (in != out) Loop(out, in, n, [](std::uint32_t s, std::uint32_t) { return s; });
      return;
    case 0x33:
      Loop(out, in, n, [](std::uint32_t s, std::uint32_t) { return ~s; });
      return;
    case 0xEE:
      Loop(out, in, n, [](std::uint32_t s, std::uint32_t d) { return s | d; });
      return;
    case 0x88:
      Loop(out, in, n, [](std::uint32_t s, std::uint32_t d) { return s & d; });
      return;
    case 0x66:
      Loop(out, in, n, [](std::uint32_t s, std::uint32_t d) { return s ^ d; });
      return;
    case 0x44:
      Loop(out, in, n, [](std::uint32_t s, std::uint32_t d) { return s & ~d; });
      return;
    case 0x11:
      Loop(out, in, n, [](std::uint32_t s, std::uint32_t d) { return ~(s | d); });
      return;
    case 0xBB:
      Loop(out, in, n, [](std::uint32_t s, std::uint32_t d) { return ~s | d; });
      return;
    default:
      break;
  }
  const std::uint32_t m00 = m00_, m01 = m01_, m10 = m10_, m11 = m11_;
  Loop(out, in, n, [=](std::uint32_t s, std::uint32_t d) {
    return (m00 & ~s & ~d) | (m01 & ~s & d) | (m10 & s & ~d) | (m11 & s & d);
  });
}

}  // namespace platform::raster
