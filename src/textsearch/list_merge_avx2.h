#pragma once

#include <cstddef>
#include <cstdint>

namespace tavu::avx2 {

// Whether this processor runs the kernels below.
bool available();

// Linear merges of two ascending lists without repeats, eight numbers a step.
// Each returns how many numbers it wrote to `out`, which must hold the size
// the comment gives: the kernels store whole vectors past the last number.

// a ∩ b; `out` holds na + 8.
std::size_t intersect(const std::int32_t* a, std::size_t na, const std::int32_t* b,
                      std::size_t nb, std::int32_t* out);
// a without b; `out` holds na + 8.
std::size_t subtract(const std::int32_t* a, std::size_t na, const std::int32_t* b, std::size_t nb,
                     std::int32_t* out);
// a ∪ b; `out` holds na + nb + 16.
std::size_t unite(const std::int32_t* a, std::size_t na, const std::int32_t* b, std::size_t nb,
                  std::int32_t* out);

}  // namespace tavu::avx2
