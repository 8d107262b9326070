#pragma once

#include <cstdint>

namespace shell {

// The shared pseudo-random generator: a 32-bit linear congruential state.
// Setting the state to a stored seed repeats a sequence exactly.
extern std::uint32_t RandSeed;

// Seeds the state from the clock.
void Randomize();

// 0 to n - 1: advances the state, then takes the upper 32 bits of the
// unsigned product state x n.
inline std::uint32_t Random(std::uint32_t n) {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(RandSeed) * n) >> 32);
}

}  // namespace shell
