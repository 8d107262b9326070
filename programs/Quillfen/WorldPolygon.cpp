/*
 * Draws small shapes of three to five world points on the plot engine's canvas. Both drawing
 * functions first let MapPoints convert all corners to device pixels and draw nothing if it fails,
 * so a shape is never drawn in part.
 */
#include "programs/Quillfen/WorldPolygon.h"

#include <array>
#include <cstddef>

#include "platform/Canvas.h"
#include "shared/plot/Mapping.h"

namespace quillfen {

namespace {

constexpr int MaxCorners = 5;

// The mapped points, or nothing when n is out of range or a point meets the marker.
bool MapPoints(int n, std::span<const WorldPointF> points,
               std::array<platform::DevicePoint, MaxCorners>& out) {
  // Checked before the loop, as out holds five points and points must supply n of them.
  if (n < 3 || n > MaxCorners || static_cast<std::size_t>(n) > points.size()) return false;
  if (plot::DrawCanvas == nullptr) return false;
  for (int i = 0; i < n; ++i) {
    const WorldPointF& p = points[static_cast<std::size_t>(i)];
    const int x = plot::WorldToDeviceX(p.X);
    const int y = plot::WorldToDeviceY(p.Y);
    // Returning here leaves Pixels untouched, so a rejected shape does not end direct pixel
    // writing.
    if (x >= plot::DeviceMarker || y >= plot::DeviceMarker) return false;
    out[static_cast<std::size_t>(i)] = {x, y};
  }
  // A vector primitive ends the drawing's direct pixel writes.
  plot::detail::Pixels = {};
  return true;
}

}  // namespace

void DrawWorldPolyline(int n, std::span<const WorldPointF> points) {
  std::array<platform::DevicePoint, MaxCorners> device;
  if (!MapPoints(n, points, device)) return;
  platform::Canvas& canvas = *plot::DrawCanvas;
  canvas.MoveTo(device[0].X, device[0].Y);
  for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i)
    canvas.LineTo(device[i].X, device[i].Y);
}

void DrawWorldPolygon(int n, std::span<const WorldPointF> points) {
  std::array<platform::DevicePoint, MaxCorners> device;
  if (!MapPoints(n, points, device)) return;
  // Only the first n entries of device have been set, so the span must stop there.
  plot::DrawCanvas->Polygon(
      std::span<const platform::DevicePoint>(device.data(), static_cast<std::size_t>(n)));
}

}  // namespace quillfen
