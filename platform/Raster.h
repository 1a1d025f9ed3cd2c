#pragma once
// The inner loops of the device context: raster operations resolved once per call into a
// few masks, then applied to whole spans of image words (0xFFRRGGBB). Raster operations work
// bit by bit, so the masks built from a word give the same result as on colour values.
// Platform-internal.

#include <cstdint>

namespace platform::raster {

inline constexpr std::uint32_t kAlpha = 0xFF000000u;
inline constexpr std::uint32_t kRgb = 0x00FFFFFFu;

// A pen raster operation with its pen fixed: for every bit the result is 0, 1, the
// destination or its inverse, so the whole operation is d' = (d & keep) ^ flip.
struct PenOp {
  std::uint32_t keep = 0;
  std::uint32_t flip = kAlpha;
  bool IsFill() const { return keep == 0; }
  std::uint32_t operator()(std::uint32_t d) const { return (d & keep) ^ flip; }
};

// `rop` is a pen operation R2_BLACK..R2_WHITE; `penWord` an image word.
PenOp MakePenOp(std::int32_t rop, std::uint32_t penWord);

// Applies the operation to n words.
void ApplySpan(std::uint32_t* out, std::int64_t n, PenOp op);

// A blit raster operation (the ternary code in bits 16..23) with its pattern fixed.
class BlitOp {
 public:
  BlitOp(std::uint32_t rop, std::uint32_t patternWord);
  // Whether the result depends on the source at all; without it the blit is a pen operation.
  bool ReadsSource() const { return readsSource_; }
  PenOp AsPenOp() const { return penOp_; }
  // out[i] = op(pattern, in[i], out[i]); `in` and `out` must not overlap unless equal.
  void Row(std::uint32_t* out, const std::uint32_t* in, std::int64_t n) const;

 private:
  std::uint32_t code_ = 0;
  bool readsSource_ = true;
  PenOp penOp_;
  // The result masks for the four combinations of source and destination bit.
  std::uint32_t m00_ = 0, m01_ = 0, m10_ = 0, m11_ = 0;
};

}  // namespace platform::raster
