// Sampling functions into grids, clipped to the view box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/Sampling.h"
#include "tests/Quillfen/QuillfenFixture.h"

namespace {

using namespace quillfen;

constexpr double Sentinel = 123.0;
const Point3 Marker{InvalidNode, InvalidNode, InvalidNode};

void ExpectNear(const Point3& expected, const Point3& actual) {
  EXPECT_NEAR(expected.X, actual.X, 1e-12);
  EXPECT_NEAR(expected.Y, actual.Y, 1e-12);
  EXPECT_NEAR(expected.Z, actual.Z, 1e-12);
}

class Sampling : public testsupport::QuillfenFixture {
 protected:
  void SetUp() override {
    QuillfenFixture::SetUp();
    grids_ = std::make_unique<SampledGrids>();
    for (Grid* g : {&grids_->X, &grids_->Y, &grids_->Z}) {
      for (auto& row : *g) row.fill(Sentinel);
    }
  }

  FunctionRecord& Graph(const char* z, const char* xmin, const char* xmax, int nx,
                        const char* ymin = "0", const char* ymax = "1", int ny = 1) {
    FunctionRecord& f = Function(1);
    f.FunctionType = GraphXY;
    f.ExpressionX = z;
    f.DomainMinS = xmin;
    f.DomainMaxS = xmax;
    f.DomainMinT = ymin;
    f.DomainMaxT = ymax;
    f.DivisionsS = static_cast<std::uint16_t>(nx);
    f.DivisionsT = static_cast<std::uint16_t>(ny);
    return f;
  }

  FunctionRecord& Surface(const char* x, const char* y, const char* z, const char* smin,
                          const char* smax, int ns) {
    FunctionRecord& f = Graph(x, smin, smax, ns);
    f.FunctionType = Parametric;
    f.ExpressionY = y;
    f.ExpressionZ = z;
    return f;
  }

  // A rotation: the curve y = f(X) over the S domain in DivisionsS, turned
  // in DivisionsT steps.
  FunctionRecord& Rotation(int type, const char* y, const char* xmin, const char* xmax, int nx,
                           int nturn) {
    FunctionRecord& f = Graph(y, xmin, xmax, nx, "0", "1", nturn);
    f.FunctionType = static_cast<std::int16_t>(type);
    return f;
  }

  bool Sample() { return SampleFunction(Window(), 1, *grids_); }

  Point3 Node(int i, int j) const {
    const auto r = static_cast<std::size_t>(i);
    const auto c = static_cast<std::size_t>(j);
    return {grids_->X[r][c], grids_->Y[r][c], grids_->Z[r][c]};
  }

  bool GridsUntouched() const { return Node(0, 0) == Point3{Sentinel, Sentinel, Sentinel}; }

  std::unique_ptr<SampledGrids> grids_;
};

TEST_F(Sampling, AMathErrorMarksItsNodeAndTheOneBefore) {
  Graph("1/x", "-1", "1", 2);
  ASSERT_TRUE(Sample());
  for (int j = 0; j <= 1; ++j) {
    EXPECT_EQ(Node(0, j), Marker);
    EXPECT_EQ(Node(1, j), Marker);
    EXPECT_EQ(Node(2, j), (Point3{1.0, j * 1.0, 1.0}));
  }
  EXPECT_EQ(Node(3, 0).X, Sentinel);
  EXPECT_EQ(Window().FunctionSampled[0], 1);
}

TEST_F(Sampling, ANodeAtTwoHundredIsClippedInAGraphAndInvalidInASurface) {
  Graph("200*x*(2-x)", "0", "1", 1);
  ASSERT_TRUE(Sample());
  EXPECT_EQ(Node(0, 0), (Point3{0.0, 0.0, 0.0}));
  ExpectNear({0.04, 0.0, 8.0}, Node(1, 0));

  Surface("s", "t", "200*s*(2-s)", "0", "1", 1);
  ASSERT_TRUE(Sample());
  EXPECT_EQ(Node(0, 0), Marker);
  EXPECT_EQ(Node(1, 0), Marker);
}

TEST_F(Sampling, NodesOutsideTheBoxMoveOntoItsFacesAlongTheRows) {
  Graph("x+y", "-20", "20", 4, "-20", "20", 4);
  ASSERT_TRUE(Sample());
  // Row y = 0: the segments from x = -20 and -10 miss the box.
  EXPECT_EQ(Node(0, 2), Marker);
  EXPECT_EQ(Node(1, 2), Marker);
  EXPECT_EQ(Node(2, 2), (Point3{0.0, 0.0, 0.0}));
  EXPECT_EQ(Node(3, 2), (Point3{8.0, 0.0, 8.0}));
  EXPECT_EQ(Node(4, 2), (Point3{8.0, 0.0, 8.0}));
  // Row y = -20 never meets the box.
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(Node(i, 0), Marker) << i;
}

TEST_F(Sampling, AnInteriorGridHoldsItsPointsAsEvaluated) {
  Window().VariableValues[17] = 0.5;
  Graph("a*x*y", "-1", "1", 2, "-1", "0.2", 3);
  ASSERT_TRUE(Sample());
  const double dy = (0.2 - -1.0) / 3;
  double y = -1.0;
  for (int j = 0; j <= 3; ++j) {
    for (int i = 0; i <= 2; ++i) {
      const double x = -1.0 + i * 1.0;
      EXPECT_EQ(Node(i, j), (Point3{x, y, 0.5 * x * y})) << i << ", " << j;
    }
    y += dy;  // rows accumulate by repeated addition
  }
  EXPECT_EQ(FormulaSlot.Cells[CellX].Value, 2.0);  // one point past the domain
}

TEST_F(Sampling, ASurfaceAboveTheBoxHasOnlyInvalidNodes) {
  Graph("9+x*0", "-1", "1", 3);
  ASSERT_TRUE(Sample());
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(Node(i, 1), Marker);
}

TEST_F(Sampling, FunctionsWithNothingToDrawLeaveTheGridsAlone) {
  struct Row {
    const char* Z;
    const char* Min;
    const char* Max;
  };
  const Row rows[] = {
      {"x", "0", "0.00005"},     // narrower than 1e-4
      {"x", "5", "0"},           // max below min
      {"x", "1/0", "5"},         // the bound is the marker 20000
      {"x", "-1E308", "1E308"},  // a span beyond the double range
      {"", "0", "5"},            // no expression
      {"x+", "0", "5"},          // a syntax error draws nothing, not z = 0
      {"sinx", "0", "5"},        // a bad token likewise
      {"x", "", "5"},            // an empty bound, as only a document can hold
      {"x", "x", "5"},           // x is no variable of a bound
  };
  for (const Row& r : rows) {
    Graph(r.Z, r.Min, r.Max, 2);
    EXPECT_FALSE(Sample()) << r.Z << " " << r.Min << " " << r.Max;
    EXPECT_TRUE(GridsUntouched());
  }
  EXPECT_EQ(Window().FunctionSampled[0], 0);
}

TEST_F(Sampling, ParametricFunctionsNeedAllThreeExpressions) {
  Surface("s", "t", "", "0", "1", 1);
  EXPECT_FALSE(Sample());
  Surface("s", "t", "x", "0", "1", 1);  // X is no letter of a surface
  EXPECT_FALSE(Sample());
  EXPECT_TRUE(GridsUntouched());
  // A rotation needs only its curve, in which s has no value.
  Surface("s", "t", "s+t", "0", "1", 1).FunctionType = RotationX;
  FormulaSlot.SetNumber(CellS, 1);
  EXPECT_TRUE(Sample());
  EXPECT_EQ(Node(1, 1), Marker);
  Function(1).FunctionType = 7;
  EXPECT_FALSE(SampleFunction(Window(), 1, *grids_));
}

TEST_F(Sampling, AGraphIgnoresItsOtherExpressions) {
  Graph("x", "0", "1", 1).ExpressionY = "((";
  Function(1).ExpressionZ = "+";
  EXPECT_TRUE(Sample());
}

TEST_F(Sampling, DivisionsAreHeldToWhatTheGridsTake) {
  Graph("0*x", "0", "8", 0, "0", "8", 200);
  ASSERT_TRUE(Sample());
  ExpectNear({8.0, 8.0, 0.0}, Node(1, 80));  // 1 division of x, 80 of y
  EXPECT_EQ(Node(2, 0).X, Sentinel);
  EXPECT_EQ(Node(0, 81).X, Sentinel);
  EXPECT_EQ(HeldDivisions(0), 1);
  EXPECT_EQ(HeldDivisions(80), 80);
  EXPECT_EQ(HeldDivisions(65535), 80);
}

TEST_F(Sampling, AWindowWithoutFunctionsSamplesNothing) {
  FreeWindowSlot(shell::WindowTable, 0);
  EXPECT_FALSE(SampleFunction(Window(), 1, *grids_));
  EXPECT_FALSE(SampleFunction(Window(1), 0, *grids_));
  EXPECT_FALSE(SampleFunction(Window(1), 10, *grids_));
}

// Where a node lies about the axis of its rotation: along it, away from it
// and at which angle from the plane z = 0 (towards y for the x axis,
// towards x for the y axis).
struct AboutAxis {
  double Along, Radius, Angle;
};
AboutAxis AboutAxisOf(const Point3& p, int type) {
  if (type == RotationX) return {p.X, std::hypot(p.Y, p.Z), std::atan2(p.Z, p.Y)};
  return {p.Y, std::hypot(p.X, p.Z), std::atan2(p.Z, p.X)};
}

// The angle from a to b, in (-pi, pi].
double Turned(double a, double b) { return std::remainder(b - a, 2 * std::numbers::pi); }

TEST_F(Sampling, ARotationTurnsItsCurveRoundTheAxis) {
  for (const int type : {RotationX, RotationY}) {
    SCOPED_TRACE(type == RotationX ? "x回転" : "y回転");
    // Ys and Zs of an earlier type are not read; the T domain is not used.
    FunctionRecord& f = Rotation(type, "1+x^2/4", "1", "3", 4, 8);
    f.ExpressionY = "((";
    f.DomainMinT = "5";
    f.DomainMaxT = "0";
    ASSERT_TRUE(Sample());
    const double step = 2 * std::numbers::pi / 8;
    for (int i = 0; i <= 4; ++i) {
      const double x = 1 + 0.5 * i;
      const double y = 1 + x * x / 4;
      // The first ring is the curve itself in the plane z = 0.
      ExpectNear({x, y, 0}, Node(i, 0));
      for (int j = 0; j <= 8; ++j) {
        const AboutAxis a = AboutAxisOf(Node(i, j), type);
        // About x the curve point is (x, f(x)) at radius f(x); about y it
        // is at height f(x) and radius x.
        EXPECT_NEAR(a.Along, type == RotationX ? x : y, 1e-12) << i << "," << j;
        EXPECT_NEAR(a.Radius, type == RotationX ? y : x, 1e-12) << i << "," << j;
        if (j > 0) {
          const double turned = Turned(AboutAxisOf(Node(i, j - 1), type).Angle, a.Angle);
          EXPECT_NEAR(std::fabs(turned), step, 1e-12) << i << "," << j;
          // Every step turns the same way.
          const double first =
              Turned(AboutAxisOf(Node(i, 0), type).Angle, AboutAxisOf(Node(i, 1), type).Angle);
          EXPECT_GT(turned * first, 0) << i << "," << j;
        }
      }
      // A full turn: the last ring is the first one, exactly.
      EXPECT_EQ(Node(i, 8), Node(i, 0)) << i;
    }
    EXPECT_EQ(Node(5, 0).X, Sentinel);
    EXPECT_EQ(Node(0, 9).X, Sentinel);
    EXPECT_EQ(Window().FunctionSampled[0], 1);
    Window().FunctionSampled[0] = 0;
  }
}

TEST_F(Sampling, ARotationWithoutXIsACylinderOrADisc) {
  Rotation(RotationX, "2", "-3", "3", 3, 6);
  ASSERT_TRUE(Sample());
  for (int i = 0; i <= 3; ++i) {
    for (int j = 0; j <= 6; ++j) {
      const AboutAxis a = AboutAxisOf(Node(i, j), RotationX);
      EXPECT_NEAR(a.Along, -3 + 2 * i, 1e-12);
      EXPECT_NEAR(a.Radius, 2, 1e-12);
    }
  }
  Rotation(RotationY, "2", "0", "3", 3, 6);
  ASSERT_TRUE(Sample());
  for (int i = 0; i <= 3; ++i) {
    for (int j = 0; j <= 6; ++j) {
      EXPECT_NEAR(Node(i, j).Y, 2, 1e-12);
      EXPECT_NEAR(AboutAxisOf(Node(i, j), RotationY).Radius, i, 1e-12);
    }
  }
  // The centre of the disc is one point of every ring.
  for (int j = 0; j <= 6; ++j) ExpectNear({0, 2, 0}, Node(0, j));
}

TEST_F(Sampling, ARotationIsClippedAndMarkedLikeASurface) {
  // 1/x: a math error at 0 marks its node and the one before, in every ring.
  Rotation(RotationX, "1/x", "-1", "1", 2, 4);
  ASSERT_TRUE(Sample());
  for (int j = 0; j <= 4; ++j) {
    EXPECT_EQ(Node(0, j), Marker) << j;
    EXPECT_EQ(Node(1, j), Marker) << j;
    EXPECT_NEAR(AboutAxisOf(Node(2, j), RotationX).Radius, 1, 1e-12) << j;
  }
  // A cone that leaves the box: its nodes are pulled onto the box along the
  // curve's segments, as a surface's along its rows.
  Rotation(RotationX, "4*x", "0", "4", 2, 4);
  ASSERT_TRUE(Sample());
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 4; ++j) EXPECT_TRUE(PointInBox(Node(i, j))) << i << "," << j;
  }
  ExpectNear({2, 8, 0}, Node(1, 0));
  ExpectNear({2.5, 10, 0}, Node(2, 0));  // radius 16 at x = 4, pulled back to y = 10
  // A ring wholly outside the box is invalid.
  Rotation(RotationX, "20", "0", "2", 2, 4);
  ASSERT_TRUE(Sample());
  for (int j = 0; j <= 4; ++j) EXPECT_EQ(Node(1, j), Marker) << j;
  // A coordinate of 200 or more makes the node invalid, as on a surface.
  Rotation(RotationY, "200", "0", "1", 1, 4);
  ASSERT_TRUE(Sample());
  EXPECT_EQ(Node(0, 0), Marker);
  // A curve in s or t has no value: only invalid nodes.
  Rotation(RotationY, "s+t", "0", "1", 1, 4);
  FormulaSlot.SetNumber(CellS, 1);
  FormulaSlot.SetNumber(CellT, 1);
  ASSERT_TRUE(Sample());
  EXPECT_EQ(Node(0, 0), Marker);
  EXPECT_EQ(Node(1, 4), Marker);
  // Nothing to sample: no curve, a curve that is no formula, an empty domain.
  for (const char* y : {"", "y", "x+"}) {
    Rotation(RotationX, y, "0", "1", 1, 4);
    EXPECT_FALSE(Sample()) << y;
  }
  Rotation(RotationY, "x", "1", "1", 1, 4);
  EXPECT_FALSE(Sample());
}

TEST_F(Sampling, SamplingMarksNoLetters) {
  Graph("a*x+b", "-c", "d", 2, "-e", "f");
  Window().VariableValues[RowOfLetter('C')] = 1;
  Window().VariableValues[RowOfLetter('D')] = 1;
  Window().VariableValues[RowOfLetter('E')] = 1;
  Window().VariableValues[RowOfLetter('F')] = 1;
  ASSERT_TRUE(Sample());
  Surface("s*g", "t", "h", "0", "1", 1);
  ASSERT_TRUE(Sample());
  Rotation(RotationX, "x+i", "0", "1", 1, 4);
  ASSERT_TRUE(Sample());
  EXPECT_EQ(Window().UsedLetters, (std::array<std::uint8_t, 26>{}));
}

TEST(Clipping, TheBoxIncludesItsBounds) {
  EXPECT_TRUE(PointInBox(10, -10, 8));
  EXPECT_TRUE(PointInBox(-10, 10, -8));
  EXPECT_FALSE(PointInBox(10.000001, 0, 0));
  EXPECT_FALSE(PointInBox(0, 0, -8.000001));
}

TEST(Clipping, ClipToFaceMovesOnlyOntoTheFaceWithinItsRanges) {
  Point3 m{-20, 0, 0};
  EXPECT_FALSE(ClipToFace(m, {-20, 5, 0}, Axis::X, -10));  // parallel
  EXPECT_FALSE(ClipToFace(m, {-15, 0, 0}, Axis::X, -10));  // does not reach it
  EXPECT_FALSE(ClipToFace(m, {0, 0, 40}, Axis::X, -10));   // z beyond 8 there
  EXPECT_EQ(m, (Point3{-20, 0, 0}));
  EXPECT_TRUE(ClipToFace(m, {0, 4, 8}, Axis::X, -10));
  EXPECT_EQ(m, (Point3{-10, 2, 4}));
}

TEST(Clipping, SegmentsAreClippedAtBothEnds) {
  struct Row {
    Point3 P0, P1;
    bool Meets;
    Point3 Q0, Q1;
  };
  const Row rows[] = {
      {{1, 2, 3}, {4, 5, 6}, true, {1, 2, 3}, {4, 5, 6}},
      {{-20, 0, 0}, {0, 0, 0}, true, {-10, 0, 0}, {0, 0, 0}},
      {{-20, -20, 0}, {0, 0, 0}, true, {-10, -10, 0}, {0, 0, 0}},
      {{0, 0, 0}, {20, 0, 20}, true, {0, 0, 0}, {8, 0, 8}},
      {{-20, 0, 0}, {20, 0, 0}, true, {-10, 0, 0}, {10, 0, 0}},
      {{0, 20, 0}, {20, 0, 0}, true, {10, 10, 0}, {10, 10, 0}},  // through an edge
      {{0, 25, 0}, {25, 0, 0}, false, {}, {}},
      {{-20, 0, 9}, {20, 0, 9}, false, {}, {}},
  };
  for (const Row& r : rows) {
    Point3 p0 = r.P0, p1 = r.P1;
    EXPECT_EQ(ClipSegment(p0, p1), r.Meets);
    if (r.Meets) {
      EXPECT_EQ(p0, r.Q0);
      EXPECT_EQ(p1, r.Q1);
    }
    p0 = r.P0;
    p1 = r.P1;
    ClipSegmentKeep(p0, p1);
    if (!r.Meets) {
      EXPECT_EQ(p0, Marker);
      EXPECT_EQ(p1, Marker);
    }
  }
}

}  // namespace
