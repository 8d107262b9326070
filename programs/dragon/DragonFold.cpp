/*
 * Moves both ends of a segment inward along the signs of dx and dy: (0,0)-(10,0) with w = 1
 * becomes (2,0)-(8,0).
 */
#include "programs/dragon/DragonFold.h"

#include <cstdlib>

namespace dragon {

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

DeviceSegment CutCorner(DeviceSegment s, int w) {
  const int dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  if (std::abs(dx) + std::abs(dy) <= 4 * w) return s;
  const int step = dx == 0 || dy == 0 ? 2 * w : w;
  const int sx = Sign(dx) * step, sy = Sign(dy) * step;
  return {s.x0 + sx, s.y0 + sy, s.x1 - sx, s.y1 - sy};
}

}  // namespace dragon
