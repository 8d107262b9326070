/*
 * Clips four-cornered faces against one plane in the rotated frame of the view. CutPlaneOf
 * prepares that plane for a drawing; SplitFaceByPlane then tests a face's corners against it,
 * picks a row of a fixed table by which corners are removed, and rewrites the face's corner list
 * in place. A new or moved corner goes through StoreCutCorner, which keeps position and projection
 * in step. SplitFaceByPlane finds its entry in Order by face number, so it must run before the
 * faces are sorted.
 */
#include "programs/Quillfen/CuttingPlane.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "programs/Quillfen/DrawLoop.h"

namespace quillfen {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// A corner of a cut face: corner A of the uncut face (B < 0), or where its
// edge from A to B meets the plane, in that order of the two.
struct Source {
  std::int8_t A, B = -1;
};
constexpr Source P(int k) { return {static_cast<std::int8_t>(k), -1}; }
constexpr Source I(int a, int b) {
  return {static_cast<std::int8_t>(a), static_cast<std::int8_t>(b)};
}

// One corner cut away, by which: a pentagon.
constexpr std::array<std::array<Source, 5>, 4> OneCut{{
    {I(0, 1), P(1), P(2), P(3), I(3, 0)},
    {I(0, 1), I(1, 2), P(2), P(3), P(0)},
    {P(0), P(1), I(1, 2), I(2, 3), P(3)},
    {P(0), P(1), P(2), I(2, 3), I(3, 0)},
}};
// Two cut away: P0 and P1, P1 and P2, P2 and P3, and any other two.
constexpr std::array<std::array<Source, 4>, 4> TwoCut{{
    {I(0, 3), I(1, 2), P(2), P(3)},
    {P(0), I(0, 1), I(2, 3), P(3)},
    {P(0), P(1), I(1, 2), I(0, 3)},
    {I(0, 1), P(1), P(2), I(2, 3)},
}};
// One corner kept, by which: a triangle.
constexpr std::array<std::array<Source, 3>, 4> ThreeCut{{
    {P(0), I(0, 1), I(3, 0)},
    {I(0, 1), P(1), I(1, 2)},
    {I(2, 3), I(1, 2), P(2)},
    {I(3, 0), I(2, 3), P(3)},
}};

Point3 PointOf(const Corner3& c) { return {c.X, c.Y, c.Z}; }

int TwoCutRow(const std::array<int, 4>& k) {
  if (k[0] && k[1]) return 0;
  if (k[1] && k[2]) return 1;
  if (k[2] && k[3]) return 2;
  return 3;
}

// The callers look for a value that the corner count has shown to be present, so the closing 0 is
// not a search result.
int IndexOf(const std::array<int, 4>& k, int value) {
  for (int i = 0; i < 4; ++i) {
    if (k[At(i)] == value) return i;
  }
  return 0;
}

}  // namespace

CutPlane CutPlaneOf(const QuillfenFields& w, const SurfaceView& view) {
  CutPlane plane{w.PlaneA, w.PlaneB, w.PlaneC, w.PlaneD, w.ShowOppositeSide != 0};
  if (!w.LinkPlane) return plane;
  // Takes the point where the plane crosses the first axis it is not parallel to: with A = 2 and D
  // = -6 that is x = 3. Rotating this point along with the normal lets D be rebuilt for the turned
  // plane.
  Point3 p{};
  if (plane.A != 0.0)
    p = {-plane.D / plane.A, 0.0, 0.0};
  else if (plane.B != 0.0)
    p = {0.0, -plane.D / plane.B, 0.0};
  else if (plane.C != 0.0)
    p = {0.0, 0.0, -plane.D / plane.C};
  const Point3 rp = view.Rotate(p);
  const Point3 n = view.Rotate(plane.A, plane.B, plane.C);
  plane.A = n.X;
  plane.B = n.Y;
  plane.C = n.Z;
  plane.D = -(plane.A * rp.X + plane.B * rp.Y + plane.C * rp.Z);
  return plane;
}

int IsCutAway(const CutPlane& plane, const Point3& p) {
  const double v = plane.A * p.X + plane.B * p.Y + plane.C * p.Z + plane.D;
  return (plane.OppositeSide ? v < 0.0 : v > 0.0) ? 1 : 0;
}

Point3 PlaneIntersection(const CutPlane& plane, const Point3& p, const Point3& q) {
  const double dx = q.X - p.X, dy = q.Y - p.Y, dz = q.Z - p.Z;
  const double den = plane.A * dx + plane.B * dy + plane.C * dz;
  // Guards the division below. Otherwise t runs from 0 at p to 1 at q: for the plane z - 1 = 0 and
  // z going from 0 to 4, den is 4 and t is 0.25.
  if (std::fabs(den) < 1e-8) return p;
  const double t = -(plane.A * p.X + plane.B * p.Y + plane.C * p.Z + plane.D) / den;
  return {p.X + t * dx, p.Y + t * dy, p.Z + t * dz};
}

void StoreCutCorner(SurfaceDrawing& d, int face, int corner, const Point3& p) {
  d.Tables.Corners[At(face)][At(corner)] = {static_cast<float>(p.X), static_cast<float>(p.Y),
                                            static_cast<float>(p.Z)};
  // An overflowing projection keeps the marker, so that the face is skipped.
  ProjectRotated(d.View, p.X, p.Y, p.Z, d.Tables.Projected[At(face)][At(corner)]);
}

bool SplitFaceByPlane(SurfaceDrawing& d, int face) {
  FaceSortEntry& entry = d.Tables.Order[At(face)];
  entry.CornerCount = 4;
  const auto& corners = d.Tables.Corners[At(face)];
  // A copy, because StoreCutCorner overwrites the face's corners while later ones are still to be
  // computed from the old positions.
  const std::array<Point3, 4> p{PointOf(corners[0]), PointOf(corners[1]), PointOf(corners[2]),
                                PointOf(corners[3])};
  const CutPlane& plane = *d.Cut;
  std::array<int, 4> k{};
  for (int i = 0; i < 4; ++i) k[At(i)] = IsCutAway(plane, p[At(i)]);
  const int s = k[0] + k[1] + k[2] + k[3];
  if (s == 4) return false;
  if (s == 0) return true;
  std::span<const Source> sources;
  // With only P1 removed, s is 1 and row 1 gives the five corners I(0, 1), I(1, 2), P2, P3, P0.
  if (s == 1)
    sources = OneCut[At(IndexOf(k, 1))];
  else if (s == 2)
    sources = TwoCut[At(TwoCutRow(k))];
  else
    sources = ThreeCut[At(IndexOf(k, 0))];
  entry.CornerCount = static_cast<std::uint8_t>(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Source& src = sources[i];
    if (src.B < 0) {
      // A kept corner already in its slot needs no rewriting; with P1 removed, P2 and P3 stay and
      // P0 moves to slot 4.
      if (At(src.A) != i) StoreCutCorner(d, face, static_cast<int>(i), p[At(src.A)]);
    } else {
      StoreCutCorner(d, face, static_cast<int>(i),
                     PlaneIntersection(plane, p[At(src.A)], p[At(src.B)]));
    }
  }
  return true;
}

void DrawSurfacesCut(int n) { DrawSurfacesOf(n, true); }

}  // namespace quillfen
