// Cutting faces by a plane: the sixteen patterns of a face's corners, the
// kept side, the plane turned with the figure.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "programs/Quillfen/FaceSort.h"
#include "tests/Quillfen/SurfaceFixture.h"

namespace surfacetest {
namespace {

using namespace quillfen;

class CutPlaneTest : public SurfaceFixture {
 protected:
  // Corner k of the unit square in x and y, raised to z = +1 when it is to
  // be cut away and lowered to z = -1 when kept: the plane z = 0 with
  // ShowOppositeSide clear removes z > 0, and every edge it crosses is
  // crossed at its midpoint.
  Point3 Corner(int k, bool cut) const {
    static constexpr double Xs[] = {0, 1, 1, 0};
    static constexpr double Ys[] = {0, 0, 1, 1};
    return {Xs[k], Ys[k], cut ? 1.0 : -1.0};
  }
};

// Where the edge from corner a to corner b crosses z = 0: its midpoint.
Point3 Mid(const Point3& a, const Point3& b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2, 0.0}; }

TEST_F(CutPlaneTest, TheSixteenPatternsOfAUnitSquareGiveTheirCorners) {
  // Bit k of the pattern: corner k is cut away. Names: Pk a corner of the
  // square, mab the crossing on the edge from a to b.
  const std::map<int, std::vector<std::string>> expected = {
      {0, {"P0", "P1", "P2", "P3"}},
      {1, {"m01", "P1", "P2", "P3", "m30"}},
      {2, {"m01", "m12", "P2", "P3", "P0"}},
      {4, {"P0", "P1", "m12", "m23", "P3"}},
      {8, {"P0", "P1", "P2", "m23", "m30"}},
      {3, {"m03", "m12", "P2", "P3"}},
      {6, {"P0", "m01", "m23", "P3"}},
      {12, {"P0", "P1", "m12", "m03"}},
      {9, {"m01", "P1", "P2", "m23"}},
      {5, {"m01", "P1", "P2", "m23"}},
      {10, {"m01", "P1", "P2", "m23"}},
      {14, {"P0", "m01", "m30"}},
      {13, {"m01", "P1", "m12"}},
      {11, {"m23", "m12", "P2"}},
      {7, {"m30", "m23", "P3"}},
      {15, {}},
  };
  W().PlaneA = 0;
  W().PlaneC = 1;
  W().ShowOppositeSide = 0;
  for (const auto& [mask, names] : expected) {
    SCOPED_TRACE(mask);
    SurfaceDrawing& d = Drawing(true);
    Point3 p[4];
    for (int k = 0; k < 4; ++k) {
      p[k] = Corner(k, (mask >> k) & 1);
      d.Tables.Corners[0][k] = {float(p[k].X), float(p[k].Y), float(p[k].Z)};
      ProjectRotated(d.View, p[k].X, p[k].Y, p[k].Z, d.Tables.Projected[0][k]);
    }
    const bool kept = SplitFaceByPlane(d, 0);
    ASSERT_EQ(!names.empty(), kept);
    if (!kept) continue;
    ASSERT_EQ(names.size(), d.Tables.Order[0].CornerCount);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& n = names[i];
      const Point3 want = n[0] == 'P' ? p[n[1] - '0'] : Mid(p[n[1] - '0'], p[n[2] - '0']);
      const Corner3& got = d.Tables.Corners[0][i];
      EXPECT_EQ(float(want.X), got.X) << n;
      EXPECT_EQ(float(want.Y), got.Y) << n;
      EXPECT_EQ(float(want.Z), got.Z) << n;
      Corner2 projected;
      ProjectRotated(d.View, want.X, want.Y, want.Z, projected);
      EXPECT_FLOAT_EQ(projected.X, d.Tables.Projected[0][i].X) << n;
      EXPECT_FLOAT_EQ(projected.Y, d.Tables.Projected[0][i].Y) << n;
    }
    // Unless two opposite corners are cut (a saddle), every corner kept is
    // on the kept side or on the plane.
    if (mask != 5 && mask != 10) {
      for (std::size_t i = 0; i < names.size(); ++i) EXPECT_LE(d.Tables.Corners[0][i].Z, 0.0f);
    }
    // The cut face still has a plane; a triangle takes its corners 0..2.
    EXPECT_TRUE(ComputeFacePlaneCut(d, 0, FunctionFace));
  }
}

TEST_F(CutPlaneTest, TheKeptSideFollowsShowOppositeSideAndThePlaneItselfIsKept) {
  struct Case {
    bool opposite;
    double x;
    int cut;
  };
  for (const Case& c : {Case{true, -1, 1}, Case{true, 1, 0}, Case{false, 1, 1}, Case{false, -1, 0},
                        Case{true, 0, 0}, Case{false, 0, 0}}) {
    const CutPlane plane{1, 0, 0, 0, c.opposite};
    EXPECT_EQ(c.cut, IsCutAway(plane, {c.x, 5, 5})) << c.opposite << " " << c.x;
  }
}

TEST_F(CutPlaneTest, ASegmentAlongThePlaneMeetsItAtItsFirstPoint) {
  const CutPlane plane{0, 0, 1, -2, true};
  const Point3 p{1, 2, 3}, q{4, 5, 3};
  EXPECT_EQ(p, PlaneIntersection(plane, p, q));
  const Point3 r = PlaneIntersection(plane, {0, 0, 0}, {0, 0, 4});
  EXPECT_EQ((Point3{0, 0, 2}), r);
}

TEST_F(CutPlaneTest, ALinkedPlaneTurnsWithTheFigure) {
  W().PlaneA = 1;
  W().PlaneD = -2;
  for (const auto& angles : {std::array<std::int16_t, 2>{160, 160}, {30, 250}, {0, 0}, {90, 45}}) {
    W().ViewAngles = angles;
    W().LinkPlane = 1;
    const SurfaceView v = SurfaceView::FromAngles(angles[0], angles[1]);
    const CutPlane linked = CutPlaneOf(W(), v);
    for (const Point3& onFigure : {Point3{2, 0, 0}, Point3{2, 3, -1}, Point3{2, -7, 5}}) {
      const Point3 r = v.Rotate(onFigure);
      EXPECT_NEAR(0.0, linked.A * r.X + linked.B * r.Y + linked.C * r.Z + linked.D, 1e-12);
    }
    // Without the link the coefficients apply to the view's frame as they are.
    W().LinkPlane = 0;
    const CutPlane fixed = CutPlaneOf(W(), v);
    EXPECT_EQ(1.0, fixed.A);
    EXPECT_EQ(-2.0, fixed.D);
  }
}

TEST_F(CutPlaneTest, TheDefaultPlaneCutsAwayWhatLiesBehindTheOrigin) {
  SetAxesAndGrid(false, false);
  W().CutByPlane = 1;
  Graph(1, "0", 10, 10);
  const int faces = FacesBuilt(true);
  ASSERT_GT(faces, 0);
  ASSERT_LT(faces, 100);
  int pentagons = 0, triangles = 0;
  for (int k = 0; k < faces; ++k) {
    const FaceSortEntry& e = tables_->Order[k];
    for (int c = 0; c < e.CornerCount; ++c) EXPECT_GE(tables_->Corners[e.Face][c].X, -1e-5f);
    pentagons += e.CornerCount == 5;
    triangles += e.CornerCount == 3;
  }
  EXPECT_GT(pentagons + triangles, 0);
  // Pentagons reach the canvas with five corners.
  bool fivePoints = false;
  for (const std::string& l : screen_->canvas.Lines("polygon"))
    fivePoints |= std::count(l.begin(), l.end(), ' ') == 10;
  EXPECT_EQ(pentagons > 0, fivePoints);
  // The other side with ShowOppositeSide clear: the rest of the surface.
  W().ShowOppositeSide = 0;
  const int rest = FacesBuilt(true);
  EXPECT_GE(faces + rest, 100);
}

}  // namespace
}  // namespace surfacetest
