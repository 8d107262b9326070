#pragma once

namespace dragon {

// The folds of the dragon curve as segments: a segment (u, v) folded k times
// becomes 2^k segments at right angles, each 1/sqrt(2)^k as long; the first
// half turns left of the segment when s = +1 and right when s = -1. A sink
// has Segment(u, v), one call a segment in the order of the curve.
template <class Sink>
void DragonFold(int k, int s, double u, double v, Sink& sink) {
  if (k <= 0) {
    sink.Segment(u, v);
    return;
  }
  DragonFold(k - 1, +1, (u - s * v) / 2, (v + s * u) / 2, sink);
  DragonFold(k - 1, -1, (u + s * v) / 2, (v - s * u) / 2, sink);
}

// A segment in device pixels.
struct DeviceSegment {
  int x0, y0, x1, y1;
  bool operator==(const DeviceSegment&) const = default;
};

// The segment shortened at both ends so that two segments meeting at a
// corner leave a gap that the caller bridges with a short stroke: the corner
// looks cut. Segments of |dx| + |dy| at most 4w pixels stay whole; axis-
// parallel ones lose 2w at each end, diagonal ones w in x and w in y.
DeviceSegment CutCorner(DeviceSegment s, int w);

}  // namespace dragon
