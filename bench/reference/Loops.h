#pragma once
// The yardsticks of the drawing benchmarks: the plainest loops over 32-bit pixels, built with
// the compiler's vectoriser on (Loops.cpp is compiled at -O3 whatever the build type), so that
// a benchmark of the program's own loop can be set beside what the memory allows.
#include <cstdint>

namespace reference {

void Fill(std::uint32_t* out, std::int64_t n, std::uint32_t word);
void Copy(std::uint32_t* out, const std::uint32_t* in, std::int64_t n);
void Xor(std::uint32_t* out, const std::uint32_t* in, std::int64_t n);
// One stretched row: out[k] = in[cols[k]].
void Gather(std::uint32_t* out, const std::uint32_t* in, const std::int32_t* cols, std::int64_t n);

}  // namespace reference
