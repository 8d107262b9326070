#pragma once

#include <cstdint>
#include <string_view>

namespace plot {

struct View3DState {
  std::int32_t ViewerDistance = 50;
  std::int32_t ViewCentreX = 0;
  std::int32_t ViewCentreY = 0;
  std::int32_t SurfaceViewerDistance = 50;
  std::int32_t SurfaceCentreX = 0;
  std::int32_t SurfaceCentreY = 0;
  double ScreenPlane = 10.0;
  double SinA = 0.0, CosA = 1.0;
  double SinB = 0.0, CosB = 1.0;
  double Focal = -40.0;
  double ViewScale = 1.0;
  double ViewOffsetX = 0.0;
  double ViewOffsetY = 0.0;
};

extern View3DState View3D;

void InitView3D();
// Prepares the view from the two view angles (degrees) of the window being
// drawn; the programs pass their record's angles.
void SetupView3DAngles(double angle1, double angle2);
void Project3D(double& sx, double& sy, double x, double y, double z);
void DrawLabelBeyond(std::string_view s, double x1, double y1, double x2, double y2, double gap);

}  // namespace plot
