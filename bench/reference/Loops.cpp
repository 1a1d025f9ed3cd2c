#include "reference/Loops.h"

namespace reference {

void Fill(std::uint32_t* out, std::int64_t n, std::uint32_t word) {
  for (std::int64_t i = 0; i < n; ++i) out[i] = word;
}

void Copy(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) out[i] = in[i];
}

void Xor(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) out[i] ^= in[i];
}

void Gather(std::uint32_t* __restrict out, const std::uint32_t* __restrict in,
            const std::int32_t* __restrict cols, std::int64_t n) {
  for (std::int64_t k = 0; k < n; ++k) out[k] = in[cols[k]];
}

}  // namespace reference
