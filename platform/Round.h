#pragma once

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// The one rounding of the code base: to nearest, ties to even (2.5 -> 2,
// 3.5 -> 4). std::round and qRound round ties away from zero, which moves
// grid lines and labels by a pixel, so they are never used for our layouts.
// Callers keep |v| well inside the int range (the engine tests its markers
// before it rounds).
inline int Round(double v) {
#if defined(__SSE2__)
  // The conversion instruction rounds in the current mode, which is to
  // nearest with ties to even: nearbyint's result without a library call,
  // which matters in the pixel loops (a call spills every register).
  return _mm_cvtsd_si32(_mm_set_sd(v));
#else
  return static_cast<int>(std::nearbyint(v));
#endif
}

}  // namespace platform
