/*
 * Records the curves that WalkHilbert and WalkSierpinski trace and checks their shape inside the
 * square from -3 to 3. The caller takes the step h from the scale function, picks the start point
 * and passes both to the walker, which reports its moves through Path::LineBy. Dividing the
 * recorded points by h turns them into whole grid positions that can be counted and compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "programs/Lowmarsh/SpaceFilling.h"

namespace lowmarshtest {
namespace {

using lowmarsh::HilbertScale;
using lowmarsh::SierpinskiScale;

// The sink for the walkers. The initializer of points reads x and y, so those two must stay
// declared before it; Path p{-3, -3} then begins with its start point already recorded.
struct Path {
  double x, y;
  std::vector<std::pair<double, double>> points{{x, y}};
  void LineBy(double dx, double dy) {
    x += dx;
    y += dy;
    points.emplace_back(x, y);
  }
  std::size_t Segments() const { return points.size() - 1; }
};

// Shifts by two bits for each power: Pow4(3) is 1 << 6, which is 64.
std::int64_t Pow4(int k) { return std::int64_t{1} << (2 * k); }

TEST(SpaceFilling, ScalesFollowTheirClosedForms) {
  for (int d = 1; d <= 9; ++d) {
    // At depth 1 the Hilbert step is 6 / 1 = 6 with n = 2, and the Sierpinski step is 3 / 3 = 1
    // with n = 4.
    EXPECT_NEAR(HilbertScale(d).h, 6.0 / ((1 << d) - 1), 1e-14) << d;
    EXPECT_EQ(HilbertScale(d).n, 1 << d) << d;
    EXPECT_NEAR(SierpinskiScale(d).h, 3.0 / ((2 << d) - 1), 1e-14) << d;
    EXPECT_EQ(SierpinskiScale(d).n, 2 << d) << d;
  }
}

// Every cell centre of the 2^D x 2^D grid once, in unit steps between
// neighbours, from the bottom left corner to the top left one.
TEST(SpaceFilling, HilbertCurveVisitsEveryCellOnceBetweenNeighbours) {
  for (int d = 1; d <= 7; ++d) {
    const double h = HilbertScale(d).h;
    Path p{-3, -3};
    lowmarsh::WalkHilbert(d, h, p);
    // One segment fewer than cells: depth 2 has 16 cells, a step of 6 / 3 = 2 and 15 segments.
    ASSERT_EQ(static_cast<std::int64_t>(p.Segments()), Pow4(d) - 1) << d;
    std::set<std::pair<long, long>> cells;
    for (std::size_t i = 0; i < p.points.size(); ++i) {
      const auto [x, y] = p.points[i];
      const double cx = (x + 3) / h, cy = (y + 3) / h;
      // Checked before rounding, so that lround below cannot hide a point that has drifted off the
      // grid.
      ASSERT_NEAR(cx, std::nearbyint(cx), 1e-6) << d << " " << i;
      ASSERT_NEAR(cy, std::nearbyint(cy), 1e-6) << d << " " << i;
      ASSERT_GE(x, -3 - 1e-9);
      ASSERT_LE(x, 3 + 1e-9);
      ASSERT_GE(y, -3 - 1e-9);
      ASSERT_LE(y, 3 + 1e-9);
      cells.emplace(std::lround(cx), std::lround(cy));
      if (i > 0) {
        const auto [px, py] = p.points[i - 1];
        // On whole grid positions a total move of h can only be one step along one axis, so a
        // diagonal or a jump fails here.
        EXPECT_NEAR(std::abs(x - px) + std::abs(y - py), h, 1e-9) << d << " " << i;
      }
    }
    EXPECT_EQ(static_cast<std::int64_t>(cells.size()), Pow4(d)) << d;
    // The first step runs along the bottom at odd depths and up the left
    // side at even ones.
    const auto [fx, fy] = p.points[1];
    EXPECT_NEAR(fx, d % 2 ? -3 + h : -3, 1e-12) << d;
    EXPECT_NEAR(fy, d % 2 ? -3 : -3 + h, 1e-12) << d;
    EXPECT_NEAR(p.x, -3, 1e-9) << d;
    EXPECT_NEAR(p.y, 3, 1e-9) << d;
  }
}

TEST(SpaceFilling, SierpinskiCurveIsClosedAndStaysInTheSquare) {
  for (int d = 1; d <= 7; ++d) {
    const double h = SierpinskiScale(d).h;
    Path p{h - 3, -3};
    lowmarsh::WalkSierpinski(d, h, p);
    // Depth 1 gives 4^2 = 16 segments, depth 2 gives 64.
    ASSERT_EQ(static_cast<std::int64_t>(p.Segments()), Pow4(d + 1)) << d;
    EXPECT_NEAR(p.x, h - 3, 1e-9) << d;
    EXPECT_NEAR(p.y, -3, 1e-9) << d;
    std::set<std::pair<long, long>> seen;
    // Leaves out the last point, which repeats the start of the closed curve and would count as
    // passed twice.
    for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
      const auto [x, y] = p.points[i];
      ASSERT_GE(x, -3 - 1e-9);
      ASSERT_LE(x, 3 + 1e-9);
      ASSERT_GE(y, -3 - 1e-9);
      ASSERT_LE(y, 3 + 1e-9);
      // A simple curve: no point is passed twice.
      EXPECT_TRUE(seen.emplace(std::lround((x + 3) / h), std::lround((y + 3) / h)).second)
          << d << " " << i;
    }
  }
}

TEST(SpaceFilling, SierpinskiCurveOfDepthOneStartsAsDrawnByHand) {
  const double h = SierpinskiScale(1).h;
  // 3 / 3 is exact in binary, so the points below can be compared without a tolerance.
  ASSERT_EQ(h, 1.0);
  Path p{h - 3, -3};
  lowmarsh::WalkSierpinski(1, h, p);
  const std::vector<std::pair<double, double>> start{{-2, -3}, {-1, -2}, {1, -2}, {2, -3}, {3, -2}};
  EXPECT_EQ(std::vector(p.points.begin(), p.points.begin() + 5), start);
  EXPECT_EQ(p.points.back(), (std::pair<double, double>{-2, -3}));
}

}  // namespace
}  // namespace lowmarshtest
