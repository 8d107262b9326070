#pragma once

#include <cstdint>

namespace shell {

// The shared pseudo-random generator: a 32-bit linear congruential state.
// Setting the state to a stored seed repeats a sequence exactly.
extern std::uint32_t RandSeed;

// Seeds the state from the clock.
void Randomize();

// The generator on a state the caller holds: 0 to n - 1; advances the
// state, then takes the upper 32 bits of the unsigned product state x n. A
// hot loop keeps the state in a local and stores it back when it is done.
inline std::uint32_t RandomFrom(std::uint32_t& state, std::uint32_t n) {
  state = state * 134775813u + 1u;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * n) >> 32);
}

// The same on the shared state.
inline std::uint32_t Random(std::uint32_t n) { return RandomFrom(RandSeed, n); }

}  // namespace shell
