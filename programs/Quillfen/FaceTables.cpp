/*
 * Builds the view of one drawing from its angles and projects rotated points into the picture.
 * FromAngles leaves OffsetX, OffsetY and Scale at their defaults, and ProjectRotated reads them.
 */
#include "programs/Quillfen/FaceTables.h"

#include <cmath>

#include "shared/plot/View3D.h"

namespace quillfen {

SurfaceView SurfaceView::FromAngles(int angle1, int angle2) {
  SurfaceView v;
  const double t1 = (angle1 + 180.0) * M_PI / 180.0;
  const double t2 = (angle2 + 180.0) * M_PI / 180.0;
  v.SinT1 = std::sin(t1);
  v.CosT1 = std::cos(t1);
  v.SinT2 = std::sin(t2);
  v.CosT2 = std::cos(t2);
  v.ViewerDistance = plot::View3D.SurfaceViewerDistance;
  v.CentreX = plot::View3D.SurfaceCentreX;
  v.CentreY = plot::View3D.SurfaceCentreY;
  v.Focal = 10.0 - v.ViewerDistance;
  return v;
}

bool ProjectRotated(const SurfaceView& v, double x, double y, double z, Corner2& out) {
  const double depth = x - v.ViewerDistance;
  // Focal / depth is the perspective factor: with a viewer distance of 50, x = 10 gives -40 / -40
  // = 1 and x = 30 gives -40 / -20 = 2.
  const double sx = v.OffsetX - v.Scale * (v.CentreX - (y - v.CentreX) * v.Focal / depth);
  const double sy = v.OffsetY + v.Scale * (v.CentreY - (z - v.CentreY) * v.Focal / depth);
  // The negated tests also catch NaN, which a division by a zero depth can produce.
  if (!(std::fabs(sx) < FaceMarker) || !(std::fabs(sy) < FaceMarker)) {
    out = {static_cast<float>(FaceMarker), static_cast<float>(FaceMarker)};
    return false;
  }
  out = {static_cast<float>(sx), static_cast<float>(sy)};
  return true;
}

}  // namespace quillfen
