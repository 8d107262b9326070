/*
 * Checks the figures' geometry by numbers alone, without a window or drawing. Curves are computed
 * in a frame whose origin is midway between the centres, and ToWorld takes their points back to
 * where distances can be measured. The tests verify each point by its defining property, such as
 * the sum or difference of its two distances. Input without a proper figure gives an empty result,
 * which callers must check before use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "programs/Fringes/Fringes.h"
#include "programs/Marrowby/Figure.h"

namespace fringestest {
namespace {

using fringes::Point;

TEST(FringeGeometry, CrossingsLieOnBothCirclesOrThereAreNone) {
  struct Case {
    Point c1, c2;
    double r1, r2;
    bool cross;
  };
  const Case cases[] = {
      {{-1, 0}, {1, 0}, 1.2, 1.0, true},         {{0.3, -2}, {2.5, 1.1}, 2.0, 3.0, true},
      {{-1, 0}, {1, 0}, 1.0, 1.0, false},  // touching
      {{-1, 0}, {1, 0}, 0.5, 0.5, false},  // apart
      {{-1, 0}, {1, 0}, 3.0, 0.5, false},  // one inside the other
      {{1, 1}, {1, 1}, 1.0, 1.0, false},   // coincident centres
      {{1, 1}, {1, 1 + 1e-11}, 1.0, 1.0, false},
  };
  for (const Case& c : cases) {
    // Two circles cross when the centre distance lies strictly between the difference and the sum
    // of the radii. At distance 2, radii 1.2 and 1.0 sum to 2.2 and cross; 3.0 and 0.5 differ by
    // 2.5 and do not. Centres only 1e-11 apart count as coincident.
    const auto x = fringes::CircleCrossing(c.c1, c.c2, c.r1, c.r2);
    ASSERT_EQ(x.has_value(), c.cross) << c.r1 << " " << c.r2;
    if (!x) continue;
    for (const Point& p : {x->P, x->Q}) {
      EXPECT_NEAR(std::hypot(p.X - c.c1.X, p.Y - c.c1.Y), c.r1, 1e-12);
      EXPECT_NEAR(std::hypot(p.X - c.c2.X, p.Y - c.c2.Y), c.r2, 1e-12);
    }
    // P lies to the left of the direction from centre 1 to centre 2.
    const double cross =
        (c.c2.X - c.c1.X) * (x->P.Y - c.c1.Y) - (c.c2.Y - c.c1.Y) * (x->P.X - c.c1.X);
    EXPECT_GT(cross, 0);
  }
}

TEST(FringeGeometry, CentresFrameRunsFromTheMidpointTowardsCentreTwo) {
  const auto f = fringes::MakeCentresFrame({1, 1}, {3, 1});
  ASSERT_TRUE(f);
  // C is half the distance between the centres, so they lie at -C and C on the frame's first axis.
  EXPECT_EQ(f->C, 1);
  EXPECT_EQ(f->ToWorld(0, 0), (Point{2, 1}));
  EXPECT_EQ(f->ToWorld(1, 0), (Point{3, 1}));
  EXPECT_EQ(f->ToWorld(0, 1), (Point{2, 0}));  // n = (e.y, -e.x)
  // Coincident centres give no direction for the axis.
  EXPECT_FALSE(fringes::MakeCentresFrame({1, 1}, {1, 1}));
}

TEST(FringeGeometry, HyperbolaPointsHaveTheirDistanceDifference) {
  const auto f = fringes::MakeCentresFrame({-1, 0.5}, {2, -1});
  ASSERT_TRUE(f);
  for (double a : {-0.9, -0.3, 0.0, 0.4, 1.2}) {
    const auto points = fringes::HyperbolaBranch(*f, a, 1.6, 0.1);
    ASSERT_TRUE(points) << a;
    // The rows step by 0.1 / 1.6 = 0.0625 from -12.5 to 12.5. That makes 400 steps and 401 points,
    // plus one beyond the end.
    EXPECT_EQ(points->size(), 402u);  // 401 steps, the last just past 20/Z
    EXPECT_DOUBLE_EQ(points->front().Y, -12.5);
    EXPECT_LE(points->at(400).Y, 12.5 + 1e-12);
    EXPECT_GT(points->back().Y, 12.5);
    for (const Point& p : *points) {
      const Point w = f->ToWorld(p.X, p.Y);
      const double d1 = std::hypot(w.X + 1, w.Y - 0.5), d2 = std::hypot(w.X - 2, w.Y + 1);
      // The branch of positive a lies on the side of centre 2.
      EXPECT_NEAR(d1 - d2, 2 * a, 1e-9) << a;
    }
  }
  // Doubling the step to 0.125 halves this to 201 points plus the one beyond.
  EXPECT_EQ(fringes::HyperbolaBranch(*f, 0.3, 1.6, 0.2)->size(), 202u);
  // Distances to two points cannot differ by more than the points are apart, so a must stay
  // strictly between -C and C.
  EXPECT_FALSE(fringes::HyperbolaBranch(*f, f->C, 1.6, 0.1));
  EXPECT_FALSE(fringes::HyperbolaBranch(*f, -f->C - 1, 1.6, 0.1));
}

TEST(FringeGeometry, EllipseIsClosedWithTheSumOfItsFocalDistances) {
  const fringes::DegreeTables t;
  const auto f = fringes::MakeCentresFrame({-1, 0}, {1, 0});
  const auto points = fringes::EllipseOfSum(*f, 2.2, t);
  ASSERT_TRUE(points);
  // The first point is repeated at the end, so 181 points make 180 closed segments.
  ASSERT_EQ(points->size(), 181u);
  EXPECT_NEAR(points->front().X, points->back().X, 1e-12);
  EXPECT_NEAR(points->front().Y, points->back().Y, 1e-12);
  for (const Point& p : *points) {
    const Point w = f->ToWorld(p.X, p.Y);
    EXPECT_NEAR(std::hypot(w.X + 1, w.Y) + std::hypot(w.X - 1, w.Y), 2.2, 1e-12);
  }
  EXPECT_FALSE(fringes::EllipseOfSum(*f, 2.0, t));  // the segment between the centres
  // A sum barely above the centre distance of 2 would give an almost flat ellipse and is refused
  // too.
  EXPECT_FALSE(fringes::EllipseOfSum(*f, 2.000004, t));
}

TEST(FringeGeometry, SumsWithinAThousandthCountAsOneNumberedValue) {
  // 0.2*5 + 0.2*6 and 0.2*2 + 0.2*9 differ by rounding only.
  const std::vector<double> sums{
      0.2 * 2 + 0.2 * 9, 0.2 * 5 + 0.2 * 6, 2.2 + 1e-9, 2.4, 2.4005, 2.6};
  EXPECT_EQ(fringes::DistinctAscending(sums).size(), 3u);
  EXPECT_DOUBLE_EQ(*marrowby::NumberedSum(sums, 1), sums[0]);
  EXPECT_DOUBLE_EQ(*marrowby::NumberedSum(sums, 2), 2.4);
  // The number is rounded to the nearest whole one, so 3.4 picks the third sum.
  EXPECT_DOUBLE_EQ(*marrowby::NumberedSum(sums, 3.4), 2.6);
  // Only 1 to 3 exist here. Converting 1e300 or NaN to an integer is undefined in C++, so such
  // numbers have to be turned away while still doubles.
  for (double n : {0.0, 4.0, -1.0, 1e300, std::nan("")})
    EXPECT_FALSE(marrowby::NumberedSum(sums, n));
}

}  // namespace
}  // namespace fringestest
