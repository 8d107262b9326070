#pragma once

#include <span>

namespace quillfen {

// A world point of the plot engine as the face drawing hands it on.
struct WorldPointF {
  float X = 0.0f;
  float Y = 0.0f;
};

// The open polyline through the first n points, with the current pen.
// Only n = 3, 4 or 5 draws anything, and nothing is drawn when a point maps
// to the engine's out-of-range marker.
void DrawWorldPolyline(int n, std::span<const WorldPointF> points);
// The polygon through the first n points, outlined with the current pen and
// filled odd-even with the current brush; the same rules.
void DrawWorldPolygon(int n, std::span<const WorldPointF> points);

}  // namespace quillfen
