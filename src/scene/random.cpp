// SPDX-License-Identifier: MIT
#include "scene/random.h"

#include <cstdint>

namespace scene {

namespace {

// SplitMix64: consecutive seeds (nanosecond readings a few apart) give
// unrelated outputs, which a plain linear generator would not.
std::uint64_t mix(std::uint64_t seed) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

} // namespace

int RandomBelow(SeedSource& seeds, int n) {
  // One uniform single-precision value in [0, 1): 24 random bits.
  const float unit = static_cast<float>(mix(seeds.next_seed()) >> 40) * 0x1p-24f;
  // Scaled in double so that n * unit can never round up to n.
  return static_cast<int>(static_cast<double>(n) * static_cast<double>(unit));
}

} // namespace scene
