#pragma once

#include <span>
#include <string_view>

#include "programs/Quillfen/SurfaceFaces.h"
#include "programs/Quillfen/WorldPolygon.h"

namespace quillfen {

// The brush a face asks for: a fill code of the plot engine and its colour,
// or nothing (the brush stays as it is).
struct FaceBrush {
  bool Set = false;
  platform::ColorRef Color = 0;
  std::int32_t Code = 99;
  bool operator==(const FaceBrush&) const = default;
};

// The shaded colour of a face colour index (0..15) at a shade of 0..1.
FaceBrush ShadedBrush(int index, double shade, platform::ColorRef backColor);
// The brush of an Order entry's face: by its normal against the light and
// the side it shows the viewer.
FaceBrush FaceBrushOf(const SurfaceDrawing& d, const FaceSortEntry& entry);
void SetFaceBrush(const SurfaceDrawing& d, const FaceSortEntry& entry);

// Corner k of the entry's face as a world point into points[slot]; false
// when its projection is the marker.
bool GetFaceCorner(const SurfaceDrawing& d, const FaceSortEntry& entry, int k,
                   std::span<WorldPointF> points, int slot);

// The segment to (x2, y2) with an arrow head there and the text one gap beyond.
void DrawAxisArrow(std::string_view text, double x1, double y1, double x2, double y2, double gap);

// Paints the FaceCount entries of Order in order.
void DrawFaces(const SurfaceDrawing& d);
// The numbers along the axes (line mode only), over every face.
void DrawAxisNumbers(const SurfaceDrawing& d);

}  // namespace quillfen
