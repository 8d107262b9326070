#pragma once

#include <cmath>

namespace platform {

// The one rounding of the code base: to nearest, ties to even (2.5 -> 2,
// 3.5 -> 4). std::round and qRound round ties away from zero, which moves
// grid lines and labels by a pixel, so they are never used for our layouts.
// Callers keep |v| well inside the int range (the engine tests its markers
// before it rounds). Adding and taking away 1.5 x 2^52 rounds in the
// default rounding mode (ties to even) without a library call; it is exact
// for |v| < 2^51 and the same as std::nearbyint there. Without fast-math
// the compiler may not fold the pair away.
inline int Round(double v) {
  constexpr double shift = 6755399441055744.0;
  if (std::fabs(v) < 2251799813685248.0) return static_cast<int>((v + shift) - shift);
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace platform
