#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Color.h"
#include "programs/Quillfen/Sampling.h"

namespace quillfen {

// The face table of one drawing holds faces 0 to MaxFaces - 1.
inline constexpr int MaxFaces = 5461;
// Corner 4 holds the fifth corner of a face cut by the plane.
inline constexpr int FaceCornerSlots = 5;
// A rotated node or projected corner at this value or beyond is not drawn.
inline constexpr double FaceMarker = 20000.0;

// Face kinds: function faces, degenerate function faces, the floor and the
// axis cells (which of the floor cells carries which piece of an axis).
enum FaceKind : std::uint8_t {
  FunctionFace = 0,
  FloorCell = 1,
  XAxisEndPlus = 2,  // x from 9 to 10, y > 0
  YAxisEndPlus = 3,  // y from 9 to 10, x > 0
  ZAxisTop = 4,      // z from 8 down to 7
  XAxisPlus = 5,     // along the x axis, y > 0
  YAxisPlus = 6,     // along the y axis, x > 0
  ZAxisUnit = 7,     // the other units of the z axis
  OriginPP = 8,      // x > 0, y > 0
  XAxisEndMinus = 12,
  YAxisEndMinus = 13,
  XAxisMinus = 15,
  YAxisMinus = 16,
  OriginMM = 18,  // x < 0, y < 0
  OriginMP = 19,  // x < 0, y > 0
  OriginPM = 20,  // x > 0, y < 0
  DegenerateFace = 99,
};

struct Corner3 {
  float X = 0.0f, Y = 0.0f, Z = 0.0f;
};
struct Corner2 {
  float X = 0.0f, Y = 0.0f;
};
// a x + b y + c z + d = 0 in the rotated frame, (a, b, c) of length 1.
struct FacePlane {
  float A = 0.0f, B = 0.0f, C = 0.0f, D = 0.0f;
};

struct FaceSortEntry {
  std::int32_t Face = 0;
  std::uint8_t Kind = FunctionFace;
  std::uint8_t CornerCount = 4;
};

// How a function face is drawn; what the fields mean depends on the mode
// (paint or line) that the draw loop fills them for.
struct FaceAttributes {
  std::int32_t StyleCode = 0;
  std::int32_t StyleKind = 0;
  platform::ColorRef PenColor = 0;
  std::uint8_t Edged = 0;
};

// The work tables of one drawing; made value-initialised, so that every
// corner, projection and attribute that no builder wrote is zero.
struct FaceTables {
  SampledGrids Sampled;
  Grid RotatedX{}, RotatedY{}, RotatedZ{};
  std::array<std::array<Corner3, FaceCornerSlots>, MaxFaces> Corners{};
  std::array<std::array<Corner2, FaceCornerSlots>, MaxFaces> Projected{};
  std::array<FacePlane, MaxFaces> Planes{};
  std::array<FaceSortEntry, MaxFaces> Order{};
  std::array<FaceAttributes, MaxFaces> Attributes{};
  int FaceCount = 0;

  bool Full() const { return FaceCount >= MaxFaces; }
};

// About 1.5 MB: one per drawing, on the heap.
inline std::unique_ptr<FaceTables> MakeFaceTables() { return std::make_unique<FaceTables>(); }

// The rotation and the face projection of one drawing: the view angles
// turn the figure, and a viewer at (D, Cx, Cy) in the rotated frame looks
// down the depth axis x.
struct SurfaceView {
  double SinT1 = 0.0, CosT1 = 1.0;  // first view angle + 180 degrees
  double SinT2 = 0.0, CosT2 = 1.0;  // second view angle + 180 degrees
  double ViewerDistance = 50.0;     // D
  double CentreX = 0.0, CentreY = 0.0;
  double Focal = -40.0;  // 10 - D
  double OffsetX = 0.0, OffsetY = 0.0;
  double Scale = 1.0;

  // From a window's view angles (degrees) and the 3D view state.
  static SurfaceView FromAngles(int angle1, int angle2);

  // The second angle turns the figure about the vertical axis, the first
  // tilts it about the horizontal axis of the picture.
  Point3 Rotate(double x, double y, double z) const {
    const double t = x * CosT2 - y * SinT2;
    return {t * CosT1 - z * SinT1, x * SinT2 + y * CosT2, t * SinT1 + z * CosT1};
  }
  Point3 Rotate(const Point3& p) const { return Rotate(p.X, p.Y, p.Z); }
};

// The projection of a rotated point (y down, as a picture's rows); false
// when a coordinate would reach the marker or is not a number.
bool ProjectRotated(const SurfaceView& v, double x, double y, double z, Corner2& out);

}  // namespace quillfen
