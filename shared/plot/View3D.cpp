/*
 * Projects points of space onto a plane by two rotations and a perspective division, using the
 * shared View3D state. InitView3D must come first, then SetupView3DAngles, which derives Focal and
 * the sines and cosines Project3D reads; a later change of ViewerDistance or ScreenPlane needs it
 * again.
 */
#include "shared/plot/View3D.h"

#include <cmath>

#include "shared/plot/NumberText.h"
#include "shared/plot/Primitives.h"

namespace plot {

View3DState View3D;

void InitView3D() {
  View3D.ViewerDistance = 50;
  View3D.ViewCentreX = 0;
  View3D.ViewCentreY = 0;
  View3D.SurfaceViewerDistance = 50;
  View3D.SurfaceCentreX = 0;
  View3D.SurfaceCentreY = 0;
  View3D.ScreenPlane = 10.0;
}

void SetupView3DAngles(double angle1, double angle2) {
  const double a = (angle1 + 180.0) / 180.0 * M_PI;
  const double b = (angle2 + 180.0) / 180.0 * M_PI;
  View3D.SinA = std::sin(a);
  View3D.CosA = std::cos(a);
  View3D.SinB = std::sin(b);
  View3D.CosB = std::cos(b);
  View3D.Focal = View3D.ScreenPlane - View3D.ViewerDistance;
  View3D.ViewScale = 1.0;
  View3D.ViewOffsetX = 0.0;
  View3D.ViewOffsetY = 0.0;
}

void Project3D(double& sx, double& sy, double x, double y, double z) {
  const View3DState& v = View3D;
  if (!(x < 20000.0) || x > v.ViewerDistance - 20) {
    sx = sy = 20000.0;
    return;
  }
  const double l = x * v.CosB - y * v.SinB;
  const double depth = l * v.CosA - z * v.SinA;
  // Keeps the divisor d at -5 or lower, and catches NaN from y or z. With distance 50 and Focal
  // -40, depth 0 scales by -40 / -50 = 0.8 and depth 10 by 1.
  if (!(depth <= v.ViewerDistance - 5)) {
    sx = sy = 20000.0;
    return;
  }
  const double d = depth - v.ViewerDistance;
  sx = v.ViewOffsetX -
       v.ViewScale * (v.ViewCentreX - (x * v.SinB + y * v.CosB - v.ViewCentreX) * v.Focal / d);
  if (!(std::fabs(sx) < 20000.0)) sx = 20000.0;
  sy = v.ViewOffsetY -
       v.ViewScale * (v.ViewCentreY - (l * v.SinA + z * v.CosA - v.ViewCentreY) * v.Focal / d);
  if (!(std::fabs(sy) < 20000.0)) sy = 20000.0;
}

// Extends the line from the second point through the first: (10, 0) and (0, 0) with gap 2 put the
// label at (12, 0).
void DrawLabelBeyond(std::string_view s, double x1, double y1, double x2, double y2, double gap) {
  const double d = PointDistance(x1, y1, x2, y2);
  if (!(d > 0)) return;
  const double x = (x1 - x2) * (gap + d) / d + x2;
  const double y = (y1 - y2) * (gap + d) / d + y2;
  if (std::fabs(x) < 20000 && std::fabs(y) < 20000) DrawWorldText(s, x, y);
}

}  // namespace plot
