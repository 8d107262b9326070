/*
 * Turns a sampled function, and the floor with its axes, into faces in the drawing's tables.
 * AddFaces and AddFloorFaces first write rotated nodes into the shared Rotated grids, then take
 * the cells through PlaceCell, a plane computation and Append. Each run overwrites those grids, so
 * one set of nodes has to become faces before the next is rotated. A face is built in the slot at
 * FaceCount and counts only once appended; a skipped cell leaves its slot to the next one. Both
 * return false only when the tables are full.
 */
#include "programs/Quillfen/SurfaceFaces.h"

#include <cmath>
#include <cstddef>

#include "programs/Quillfen/CuttingPlane.h"

namespace quillfen {

namespace {

constexpr int FloorCells = 20;
constexpr int StripCells = 16;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

struct Vec {
  double X, Y, Z;
};

Vec Difference(const Corner3& p, const Corner3& q) {
  return {static_cast<double>(p.X) - q.X, static_cast<double>(p.Y) - q.Y,
          static_cast<double>(p.Z) - q.Z};
}

bool IsZero(const Vec& v) { return v.X == 0.0 && v.Y == 0.0 && v.Z == 0.0; }

// A pair is no use when either vector is zero or both have the same
// magnitudes component by component.
bool Rejected(const Vec& u, const Vec& v) {
  if (IsZero(u) || IsZero(v)) return true;
  // Equal and opposite vectors are caught here, as (1, 2, 0) and (-1, -2, 0), but so are (1, 1, 0)
  // and (1, -1, 0), which do span a plane. Parallel vectors of different length pass and give a
  // zero product in StorePlane.
  return std::fabs(u.X) == std::fabs(v.X) && std::fabs(u.Y) == std::fabs(v.Y) &&
         std::fabs(u.Z) == std::fabs(v.Z);
}

// The normal u x v, normalised as singles, and d through corner 0.
bool StorePlane(SurfaceDrawing& d, int face, const Vec& u, const Vec& v) {
  const float a = static_cast<float>(u.Y * v.Z - u.Z * v.Y);
  const float b = static_cast<float>(u.Z * v.X - u.X * v.Z);
  const float c = static_cast<float>(u.X * v.Y - u.Y * v.X);
  const double l = std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b +
                             static_cast<double>(c) * c);
  // Written this way, the test also stops a length that is not a number. The slot's plane is then
  // left unwritten, and false is the only sign of it.
  if (!(l > 0.0)) return false;
  FacePlane& p = d.Tables.Planes[At(face)];
  p.A = static_cast<float>(a / l);
  p.B = static_cast<float>(b / l);
  p.C = static_cast<float>(c / l);
  const Corner3& p0 = d.Tables.Corners[At(face)][0];
  // D makes A x + B y + C z + D zero at corner 0: a normal (0, 0, 1) with that corner at z = 2
  // gives D = -2.
  p.D = static_cast<float>(-(p.A * static_cast<double>(p0.X) + p.B * static_cast<double>(p0.Y) +
                             p.C * static_cast<double>(p0.Z)));
  return true;
}

struct Pair {
  Vec U, V;
};

// The first pair that passes the test, else the last one untested.
template <std::size_t N>
bool PlaneFromPairs(SurfaceDrawing& d, int face, const Pair (&tried)[N], const Pair& fallback) {
  for (const Pair& p : tried) {
    if (!Rejected(p.U, p.V)) return StorePlane(d, face, p.U, p.V);
  }
  return StorePlane(d, face, fallback.U, fallback.V);
}

void Append(SurfaceDrawing& d, int face, std::uint8_t cornerCount) {
  FaceSortEntry& e = d.Tables.Order[At(face)];
  e.Face = face;
  e.CornerCount = cornerCount;
  ++d.Tables.FaceCount;
}

// Places the cell with corners (r, c + 1), (r, c), (r + 1, c), (r + 1, c + 1)
// of the rotated grids into the next free face; false when a corner is invalid.
bool PlaceCell(SurfaceDrawing& d, int face, int r, int c) {
  return ProjectGridPoint(d, face, 0, r, c + 1) && ProjectGridPoint(d, face, 1, r, c) &&
         ProjectGridPoint(d, face, 2, r + 1, c) && ProjectGridPoint(d, face, 3, r + 1, c + 1);
}

// Which piece of an axis floor cell (r, c) carries; FloorCell for none.
FaceKind AxisKindOf(int r, int c) {
  struct Cell {
    int R, C;
    FaceKind Kind;
  };
  static constexpr Cell Cells[] = {
      {10, 10, OriginPP}, {10, 19, YAxisEndPlus}, {19, 10, XAxisEndPlus}, {9, 9, OriginMM},
      {9, 10, OriginMP},  {10, 9, OriginPM},      {9, 19, YAxisEndMinus}, {19, 9, XAxisEndMinus}};
  // The listed cells come first because the rules below would match them too: (10, 19) ends the y
  // axis but also has r == 10. Rows run along x, so row 10 is the strip from x = 0 to 1 beside the
  // y axis.
  for (const Cell& cell : Cells) {
    if (cell.R == r && cell.C == c) return cell.Kind;
  }
  if (r == 10) return YAxisPlus;
  if (c == 10) return XAxisPlus;
  if (r == 9) return YAxisMinus;
  if (c == 9) return XAxisMinus;
  return FloorCell;
}

void SetRotated(SurfaceDrawing& d, int r, int c, const Point3& p) {
  d.Tables.RotatedX[At(r)][At(c)] = p.X;
  d.Tables.RotatedY[At(r)][At(c)] = p.Y;
  d.Tables.RotatedZ[At(r)][At(c)] = p.Z;
}

}  // namespace

void RotateGrid(SurfaceDrawing& d) {
  const SampledGrids& g = d.Tables.Sampled;
  for (int s = 0; s < d.NS; ++s) {
    for (int t = 0; t < d.NT; ++t) {
      const double x = g.X[At(s)][At(t)];
      if (std::fabs(x) >= FaceMarker) {
        // Marking X alone is enough, since ProjectGridPoint tests it before reading Y or Z. A
        // large negative value also becomes the positive marker, which that one-sided test needs.
        d.Tables.RotatedX[At(s)][At(t)] = FaceMarker;
        continue;
      }
      SetRotated(d, s, t, d.View.Rotate(x, g.Y[At(s)][At(t)], g.Z[At(s)][At(t)]));
    }
  }
}

void BuildFloorGrid(SurfaceDrawing& d) {
  for (int r = 0; r <= FloorCells; ++r) {
    for (int c = 0; c <= FloorCells; ++c) SetRotated(d, r, c, d.View.Rotate(r - 10, c - 10, 0));
  }
}

void BuildZAxisStrip(SurfaceDrawing& d) {
  for (int r = 0; r <= StripCells; ++r) {
    // The strip lies in the plane y = 0, is 0.1 wide in x, and runs down from z = 8 at row 0 to z
    // = -8 at row 16.
    for (int c = 0; c <= 1; ++c) SetRotated(d, r, c, d.View.Rotate(c / 10.0, 0, 8 - r));
  }
}

bool ProjectGridPoint(SurfaceDrawing& d, int face, int corner, int row, int column) {
  Corner2& projected = d.Tables.Projected[At(face)][At(corner)];
  projected = {};
  const double x = d.Tables.RotatedX[At(row)][At(column)];
  // A node that is not a number is as invalid as a marked one.
  if (!(x < FaceMarker)) return false;
  Corner3& c = d.Tables.Corners[At(face)][At(corner)];
  c = {static_cast<float>(x), static_cast<float>(d.Tables.RotatedY[At(row)][At(column)]),
       static_cast<float>(d.Tables.RotatedZ[At(row)][At(column)])};
  return ProjectRotated(d.View, c.X, c.Y, c.Z, projected);
}

bool ComputeFacePlane(SurfaceDrawing& d, int face, FaceKind kind) {
  d.Tables.Order[At(face)].Kind = kind;
  const auto& p = d.Tables.Corners[At(face)];
  const Vec p10 = Difference(p[1], p[0]), p20 = Difference(p[2], p[0]);
  const Vec p30 = Difference(p[3], p[0]);
  // Each pair turns the same way round the corners, so the side the normal points to does not
  // depend on the pair taken: for an unrotated floor cell they all give +z.
  const Pair tried[] = {{p10, p20}, {p10, p30}, {p20, p30}};
  return PlaneFromPairs(d, face, tried, {Difference(p[2], p[1]), Difference(p[3], p[1])});
}

bool ComputeFacePlaneCut(SurfaceDrawing& d, int face, FaceKind kind) {
  FaceSortEntry& e = d.Tables.Order[At(face)];
  e.Kind = kind;
  const auto& p = d.Tables.Corners[At(face)];
  if (e.CornerCount == 3) {
    return StorePlane(d, face, Difference(p[0], p[1]), Difference(p[0], p[2]));
  }
  // The diagonals are tried first. On a square cell (1, 1, 0) and (-1, 1, 0) have equal magnitudes
  // and are rejected, so the edges from corner 0 are used.
  const Pair tried[] = {{Difference(p[3], p[1]), Difference(p[0], p[2])},
                        {Difference(p[1], p[0]), Difference(p[3], p[0])},
                        {Difference(p[2], p[0]), Difference(p[3], p[0])}};
  return PlaneFromPairs(d, face, tried, {Difference(p[2], p[1]), Difference(p[3], p[1])});
}

bool AddFloorFaces(SurfaceDrawing& d) {
  const bool axes = d.Window.Show3DAxes != 0;
  const bool grid = d.Window.Show3DGrid != 0;
  if (!axes && !grid) return true;
  FaceTables& t = d.Tables;
  // Floor faces have no attributes of their own; cleared, their shading in
  // paint mode does not depend on what a slot held before.
  auto appendFloor = [&](int face, FaceKind kind) {
    ComputeFacePlane(d, face, FloorCell);
    t.Order[At(face)].Kind = kind;
    t.Attributes[At(face)] = {};
    Append(d, face, 4);
  };
  BuildFloorGrid(d);
  for (int r = 0; r < FloorCells; ++r) {
    for (int c = 0; c < FloorCells; ++c) {
      const int face = t.FaceCount;
      if (!PlaceCell(d, face, r, c)) continue;
      const FaceKind kind = axes ? AxisKindOf(r, c) : FloorCell;
      // With axes alone, plain cells are placed but not appended.
      if (kind != FloorCell || grid) appendFloor(face, kind);
      if (t.Full()) return false;
    }
  }
  if (!axes) return true;
  BuildZAxisStrip(d);
  for (int r = 0; r < StripCells; ++r) {
    const int face = t.FaceCount;
    if (!PlaceCell(d, face, r, 0)) continue;
    appendFloor(face, r == 0 ? ZAxisTop : ZAxisUnit);
    if (t.Full()) return false;
  }
  return true;
}

bool AddFaces(SurfaceDrawing& d, const FaceAttributes& attributes) {
  if (!d.Sampled) return true;
  RotateGrid(d);
  FaceTables& t = d.Tables;
  for (int j = 0; j + 1 < d.NT; ++j) {
    for (int i = 0; i + 1 < d.NS; ++i) {
      const int face = t.FaceCount;
      if (!PlaceCell(d, face, i, j)) continue;
      std::uint8_t corners = 4;
      bool plane;
      if (d.Cut) {
        // The split works on the corners just placed and has to precede the plane, which depends
        // on the corners and the count left in the slot.
        if (!SplitFaceByPlane(d, face)) continue;
        corners = t.Order[At(face)].CornerCount;
        plane = ComputeFacePlaneCut(d, face, FunctionFace);
      } else {
        plane = ComputeFacePlane(d, face, FunctionFace);
      }
      // A face without a normal is still appended, marked by its kind.
      if (!plane) t.Order[At(face)].Kind = DegenerateFace;
      t.Attributes[At(face)] = attributes;
      Append(d, face, corners);
      if (t.Full()) return false;
    }
  }
  return true;
}

}  // namespace quillfen
