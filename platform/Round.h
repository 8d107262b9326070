#pragma once

#include <cmath>

namespace platform {

// The one rounding of the code base: to nearest, ties to even (2.5 -> 2,
// 3.5 -> 4). std::round and qRound round ties away from zero, which moves
// grid lines and labels by a pixel, so they are never used for our layouts.
// Callers keep |v| well inside the int range (the engine tests its markers
// before it rounds).
inline int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace platform
