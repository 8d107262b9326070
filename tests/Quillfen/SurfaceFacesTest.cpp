// Faces from sampled grids, the floor grid and the z-axis strip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "programs/Quillfen/FaceDrawing.h"
#include "tests/Quillfen/SurfaceFixture.h"

namespace surfacetest {
namespace {

using namespace quillfen;

// Builds face tables from sampled or hand-made grids and checks how many faces arise, of which
// kind, on which plane and where their corners project. Some tests go through Graph and
// FacesBuilt, which covers sampling too; others fill the grids with FlatGrid and call AddFaces
// directly, so that single nodes can be spoiled first. Entry k of Planes, Corners, Projected and
// Attributes is read together with Order[k], which works as long as the faces are still in the
// order they were added.
class SurfaceFaces : public SurfaceFixture {
 protected:
  // A grid of n x n nodes over 0..n-1 in x and y at height z = 0, as if sampled.
  void FlatGrid(SurfaceDrawing& d, int n) {
    for (int s = 0; s < n; ++s) {
      for (int t = 0; t < n; ++t) {
        d.Tables.Sampled.X[s][t] = s;
        d.Tables.Sampled.Y[s][t] = t;
        d.Tables.Sampled.Z[s][t] = 0;
      }
    }
    // NS and NT count nodes, not divisions: n nodes a side give (n - 1) x (n - 1) cells, so 11
    // nodes make 100.
    d.NS = d.NT = n;
    d.Sampled = true;
  }

  std::map<int, int> KindCounts(const SurfaceDrawing& d) {
    std::map<int, int> counts;
    // Only the first FaceCount entries of Order are in use; what lies behind them must not be
    // counted.
    for (int k = 0; k < d.Tables.FaceCount; ++k) ++counts[d.Tables.Order[k].Kind];
    return counts;
  }
};

TEST_F(SurfaceFaces, FloorAndStripFaceCountsFollowTheAxesAndGridSwitches) {
  struct Case {
    bool axes, grid;
    int faces, floorCells, strip;
  };
  // The floor has 20 x 20 = 400 cells. With axes, two rows and two columns go to the axes: 40 + 40
  // - 4 = 76 cells, which leaves 324 for the grid. The strip adds 16, so axes alone give 76 + 16 =
  // 92 faces, and both together 324 + 92 = 416.
  for (const Case& c : {Case{true, false, 92, 0, 16}, Case{true, true, 416, 324, 16},
                        Case{false, true, 400, 400, 0}, Case{false, false, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "axes " << c.axes << " grid " << c.grid);
    SetAxesAndGrid(c.axes, c.grid);
    SurfaceDrawing& d = Drawing();
    EXPECT_TRUE(AddFloorFaces(d));
    EXPECT_EQ(c.faces, d.Tables.FaceCount);
    // The map is a modifiable copy because asking for a kind that did not occur inserts it with
    // count 0.
    std::map<int, int> kinds = KindCounts(d);
    EXPECT_EQ(c.floorCells, kinds[FloorCell]);
    EXPECT_EQ(c.strip, kinds[ZAxisTop] + kinds[ZAxisUnit]);
    if (c.axes) {
      EXPECT_EQ(1, kinds[ZAxisTop]);
      for (int k : {2, 3, 8, 12, 13, 18, 19, 20}) EXPECT_EQ(1, kinds[k]) << "kind " << k;
      // 20 cells in each of rows 9, 10 and columns 9, 10, less the ends and origin cells.
      for (int k : {5, 6, 15, 16}) EXPECT_EQ(17, kinds[k]) << "kind " << k;
    }
    for (int k = 0; k < d.Tables.FaceCount; ++k) EXPECT_EQ(k, d.Tables.Order[k].Face);
  }
}

TEST_F(SurfaceFaces, AFlatFunctionGivesOneFacePerCellWithTheTurnedUpwardNormal) {
  SetAxesAndGrid(false, false);
  Graph(1, "0", 10, 10, "0", "5");
  EXPECT_EQ(100, FacesBuilt());
  // The expected normal is turned by the drawing's own view, so the test holds for whatever angles
  // are set.
  const Point3 up = drawing_->View.Rotate(0, 0, 1);
  for (int k = 0; k < 100; ++k) {
    const FacePlane& p = tables_->Planes[k];
    EXPECT_EQ(FunctionFace, tables_->Order[k].Kind);
    EXPECT_NEAR(up.X, p.A, 1e-6);
    EXPECT_NEAR(up.Y, p.B, 1e-6);
    EXPECT_NEAR(up.Z, p.C, 1e-6);
    for (int c = 0; c < 4; ++c) {
      const Corner3& q = tables_->Corners[k][c];
      // Corners and plane are both in the rotated frame. The tolerance is wider than for the
      // normal because each coefficient's error is multiplied by a coordinate.
      EXPECT_NEAR(0.0, p.A * q.X + p.B * q.Y + p.C * q.Z + p.D, 1e-5);
    }
  }
}

// Tilted planes z = a x + b y: every face holds its four corners, and its
// normal is the rotated image of the plane's upward normal (-a, -b, 1).
TEST_F(SurfaceFaces, TiltedPlanesGiveFacesOnThePlaneWithTheRotatedTrueNormal) {
  struct Case {
    const char* z;
    double a, b;
  };
  // A slope in x alone and one in y alone tell the axes apart, which X+Y by itself could not do.
  const Case planes[] = {{"X", 1, 0}, {"Y", 0, 1}, {"X+Y", 1, 1}};
  // The second view has two different angles, so exchanging them would show; with 160 and 160 it
  // would not.
  const std::pair<int, int> views[] = {{160, 160}, {30, 75}};
  for (const auto& [first, second] : views) {
    for (const Case& c : planes) {
      SCOPED_TRACE(testing::Message() << "z = " << c.z << ", view " << first << " " << second);
      W().ViewAngles[0] = static_cast<std::int16_t>(first);
      W().ViewAngles[1] = static_cast<std::int16_t>(second);
      SetAxesAndGrid(false, false);
      Graph(1, c.z, 4, 4, "-2", "2");
      ASSERT_EQ(16, FacesBuilt());
      // Scales the normal to length 1, as the stored planes have it. For z = X, (-1, 0, 1) is
      // divided by the root of 2.
      const double length = std::sqrt(c.a * c.a + c.b * c.b + 1);
      const Point3 normal = drawing_->View.Rotate(-c.a / length, -c.b / length, 1 / length);
      for (int k = 0; k < 16; ++k) {
        const FacePlane& p = tables_->Planes[k];
        ASSERT_EQ(FunctionFace, tables_->Order[k].Kind) << "face " << k;
        EXPECT_NEAR(normal.X, p.A, 1e-6) << "face " << k;
        EXPECT_NEAR(normal.Y, p.B, 1e-6) << "face " << k;
        EXPECT_NEAR(normal.Z, p.C, 1e-6) << "face " << k;
        for (int corner = 0; corner < 4; ++corner) {
          const Corner3& q = tables_->Corners[k][corner];
          EXPECT_NEAR(0.0, p.A * q.X + p.B * q.Y + p.C * q.Z + p.D, 1e-5)
              << "face " << k << " corner " << corner;
        }
      }
    }
  }
}

TEST_F(SurfaceFaces, CellsAroundAnInvalidNodeAreLeftOut) {
  struct Case {
    int s, t, faces;
  };
  // A node spoils every cell it is a corner of: four inside the grid (100 - 4 = 96), one at a grid
  // corner (99), two on an edge (98).
  for (const Case& c : {Case{5, 5, 96}, Case{0, 0, 99}, Case{10, 4, 98}}) {
    SurfaceDrawing& d = Drawing();
    FlatGrid(d, 11);
    // One coordinate holding the marker is enough to make the node invalid. FlatGrid rewrites all
    // 121 nodes, so the marker of the previous case is gone.
    d.Tables.Sampled.X[c.s][c.t] = InvalidNode;
    EXPECT_TRUE(AddFaces(d, {}));
    EXPECT_EQ(c.faces, d.Tables.FaceCount) << c.s << "," << c.t;
  }
}

TEST_F(SurfaceFaces, ACornerWhoseProjectionOverflowsIsInvalidAndItsCellsAreSkipped) {
  // View angles of 180 degrees leave the figure's frame as it is (up to
  // rounding): a node just before the viewer projects beyond any picture.
  W().ViewAngles = {180, 180};
  // The viewer stands at distance 50, so the first depth leaves a divisor of about 1e-9 and a huge
  // quotient. NaN must be caught as well, though it fails every ordinary comparison.
  for (const double depth : {50.0 - 1e-9, std::numeric_limits<double>::quiet_NaN()}) {
    SurfaceDrawing& d = Drawing();
    FlatGrid(d, 4);
    d.Tables.Sampled.X[1][1] = depth;
    d.Tables.Sampled.Y[1][1] = 1.0;
    EXPECT_TRUE(AddFaces(d, {}));
    // Node (1, 1) is inside the 3 x 3 cells and takes four of them with it.
    EXPECT_EQ(9 - 4, d.Tables.FaceCount);
    for (int k = 0; k < d.Tables.FaceCount; ++k) {
      for (int c = 0; c < 4; ++c) {
        const Corner2& p = d.Tables.Projected[k][c];
        // This also fails for NaN, so no kept face can carry a corner that was not a number.
        EXPECT_LT(std::fabs(p.X), 100.0f);
        EXPECT_LT(std::fabs(p.Y), 100.0f);
      }
    }
    // The corner itself is the marker, not a point at the origin.
    d.Tables.RotatedX[0][0] = 50.0 - 1e-9;
    d.Tables.RotatedY[0][0] = 1.0;
    // The rotated coordinates were written straight into the table, so this tests the projection
    // step alone: it returns false and still stores the marker.
    EXPECT_FALSE(ProjectGridPoint(d, 0, 0, 0, 0));
    EXPECT_EQ(static_cast<float>(FaceMarker), d.Tables.Projected[0][0].X);
  }
}

TEST_F(SurfaceFaces, ACellWithoutAPlaneIsKeptAsADegenerateFace) {
  SurfaceDrawing& d = Drawing();
  FlatGrid(d, 3);
  // Cell (0, 0) collapses to one point; cell (1, 1) to a segment.
  for (auto [s, t] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    d.Tables.Sampled.X[s][t] = 0.5;
    d.Tables.Sampled.Y[s][t] = 0.5;
  }
  // The attributes passed in go to every face, the degenerate one included, as the checks on faces
  // 0 and 3 show.
  EXPECT_TRUE(AddFaces(d, {7, 8, 9, 1}));
  ASSERT_EQ(4, d.Tables.FaceCount);
  EXPECT_EQ(DegenerateFace, d.Tables.Order[0].Kind);
  // Three corners that are not in line still fix a plane: cell (0, 1) keeps (0.5, 0.5), (0, 2) and
  // (1, 2) and so remains an ordinary face.
  for (int k = 1; k < 4; ++k) EXPECT_EQ(FunctionFace, d.Tables.Order[k].Kind) << k;
  EXPECT_EQ(7, d.Tables.Attributes[0].StyleCode);
  EXPECT_EQ(8, d.Tables.Attributes[3].StyleKind);
}

TEST_F(SurfaceFaces, TheDefaultAnglesShowXToTheLowerLeftYToTheRightZUp) {
  SurfaceDrawing& d = Drawing();
  struct Case {
    Point3 axis;
    int sxSign, sySign;  // picture rows grow downwards
  };
  // A sign of 0 means that the coordinate need only be small beside the other one. The x axis goes
  // left (-1) and down (+1), while z goes up (-1) with hardly any sideways part.
  for (const Case& c : {Case{{1, 0, 0}, -1, 1}, Case{{0, 1, 0}, 1, 0}, Case{{0, 0, 1}, 0, -1}}) {
    Corner2 p;
    const Point3 r = d.View.Rotate(c.axis);
    ASSERT_TRUE(ProjectRotated(d.View, r.X, r.Y, r.Z, p));
    if (c.sxSign) {
      EXPECT_EQ(c.sxSign, p.X > 0 ? 1 : -1);
    } else {
      EXPECT_LT(std::fabs(p.X), 0.1 * std::fabs(p.Y));
    }
    if (c.sySign) {
      EXPECT_EQ(c.sySign, p.Y > 0 ? 1 : -1);
    } else {
      EXPECT_LT(std::fabs(p.Y), 0.5 * std::fabs(p.X));
    }
  }
}

TEST_F(SurfaceFaces, EightyByEightyDivisionsFillTheTable) {
  SetAxesAndGrid(false, false);
  Graph(1, "X*Y/10", 80, 80);
  SurfaceDrawing& d = Drawing();
  d.Sampled = SampleFunction(W(), 1, d.Tables.Sampled);
  ASSERT_TRUE(d.Sampled);
  // 80 divisions have 81 nodes in each direction, hence 6400 cells to add.
  d.NS = d.NT = 81;
  // A full table is reported by false, and the count stops at MaxFaces.
  EXPECT_FALSE(AddFaces(d, {}));
  EXPECT_EQ(MaxFaces, d.Tables.FaceCount);
}

TEST_F(SurfaceFaces, DivisionsBeyondTheGridsAreHeldToOneToEighty) {
  SetAxesAndGrid(false, false);
  struct Case {
    int ds, dt, faces;
  };
  // Each count is held to 1 to 80 before the cells are made: 0 x 500 becomes 1 x 80 = 80 faces,
  // and 81 x 2 becomes 80 x 2 = 160.
  for (const Case& c : {Case{0, 500, 80}, Case{65535, 1, 80}, Case{0, 0, 1}, Case{81, 2, 160}}) {
    Graph(1, "0", c.ds, c.dt);
    const int faces = FacesBuilt();
    EXPECT_EQ(c.faces, faces) << c.ds << " x " << c.dt;
    EXPECT_LE(drawing_->NS, 81);
    EXPECT_LE(drawing_->NT, 81);
  }
}

TEST_F(SurfaceFaces, FloorFacesHaveClearedAttributesAndShadeLikeTheBackground) {
  SetAxesAndGrid(true, true);
  W().PaintFaces = 1;
  SurfaceDrawing& d = Drawing();
  // Every entry is filled with leftovers first, so the zeros found later must have been written by
  // AddFloorFaces.
  for (FaceAttributes& a : d.Tables.Attributes) a = {912, 9, 0x123456, 1};
  AddFloorFaces(d);
  for (int k = 0; k < d.Tables.FaceCount; ++k) {
    const FaceAttributes& a = d.Tables.Attributes[k];
    EXPECT_EQ(0, a.StyleCode);
    EXPECT_EQ(0, a.StyleKind);
    const FaceBrush b = FaceBrushOf(d, d.Tables.Order[k]);
    EXPECT_EQ((FaceBrush{true, R().BackColor, 99}), b) << k;
  }
}

}  // namespace
}  // namespace surfacetest
