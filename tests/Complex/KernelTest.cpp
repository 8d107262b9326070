// The escape kernels and the Newton models on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "programs/Complex/EscapeKernels.h"
#include "programs/Complex/NewtonModels.h"

namespace {

using cplane::Real;

// The count is the zero-based index of the first iterate, beginning with c itself, whose squared
// modulus is above L. L is compared with the square, so 10 means a radius of about 3.16. A point
// that never gets above it counts N.
struct EscapeCase {
  Real x, y, L;
  int N, count;
};

TEST(EscapeKernel, DegreeTwoTable) {
  const EscapeCase cases[] = {
      {0, 0, 10, 100, 100},   // z stays 0
      {4, 0, 10, 100, 0},     // |c|^2 = 16 > 10 at once
      {3, 0, 10, 100, 1},     // 9 is not above 10, then 12 is
      {1, 0, 10, 100, 2},     // z is 1, 2, 5 and 25 > 10
      {-2, 0, 10, 100, 100},  // the tip of the set stays at 2
      {0, 1, 10, 100, 100},   // i, -1 + i, -i, -1 + i, ...
  };
  for (const EscapeCase& c : cases)
    EXPECT_EQ(cplane::EscapeCount(2, c.x, c.y, c.L, c.N), c.count)
        << double(c.x) << "," << double(c.y);
}

TEST(EscapeKernel, ZeroLimitCountsZeroEverywhereButTheOrigin) {
  for (int degree = 2; degree <= 6; ++degree) {
    EXPECT_EQ(cplane::EscapeCount(degree, 0, 0, 0, 100), 100) << degree;
    // The square of 1e-300 is 1e-600, far below the smallest double. With y = 0 the expected 0
    // therefore also demands that Real has a wider range, or the square would underflow to 0 and
    // not be above the limit.
    for (Real x : {-1.5L, -1e-9L, 1e-300L, 0.25L})
      for (Real y : {0.0L, 1e-12L, -0.5L}) {
        if (x == 0 && y == 0) continue;
        EXPECT_EQ(cplane::EscapeCount(degree, x, y, 0, 100), 0) << degree;
      }
  }
}

TEST(EscapeKernel, CountsAreSymmetricUnderConjugation) {
  for (int degree = 2; degree <= 6; ++degree)
    for (int i = 0; i <= 40; ++i)
      for (int j = 1; j <= 20; ++j) {
        // Negating y flips the sign of the imaginary part at each step and leaves the squares
        // alone, so exact equality can be asked for without a tolerance. j starts at 1 because y =
        // 0 is its own mirror image.
        const Real x = -2 + i * 0.1L, y = j * 0.0731L;
        EXPECT_EQ(cplane::EscapeCount(degree, x, y, 10, 200),
                  cplane::EscapeCount(degree, x, -y, 10, 200))
            << degree << " " << double(x) << " " << double(y);
      }
}

TEST(EscapeKernel, NeverLoopsAndNeverTraps) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  for (int degree = 2; degree <= 6; ++degree) {
    // An N of zero or less comes back unchanged even at c = 0, where the orbit never leaves and
    // only the limit could end a loop.
    for (int n : {0, -5}) EXPECT_EQ(cplane::EscapeCount(degree, 0, 0, 10, n), n);
    // An overflow gives an infinity, which is above the limit.
    EXPECT_EQ(cplane::EscapeCount(degree, 1e1000L, 0, 10, 50), 0);
    EXPECT_EQ(cplane::EscapeCount(degree, inf, 0, 10, 50), 0);
    // A NaN is never above the limit: the point counts N.
    EXPECT_EQ(cplane::EscapeCount(degree, nan, 0, 10, 50), 50);
  }
  // A degree outside 2..6 computes nothing.
  EXPECT_EQ(cplane::EscapeCount(7, 1, 0, 10, 50), 50);
}

TEST(EscapeKernel, HigherDegreesAgreeWithComplexPowers) {
  // Away from the boundary the component formulas give the counts of z^n + c.
  for (int degree = 3; degree <= 6; ++degree)
    for (Real x : {-1.2L, 0.3L, 0.9L})
      for (Real y : {0.2L, 0.7L}) {
        // An independent reference: it raises z to the power by repeated complex multiplication,
        // where the kernels use expanded formulas. As z starts at 0, the first pass yields c at i
        // = 0, the same indexing as EscapeCount.
        Real a = 0, b = 0;
        int count = 40;
        for (int i = 0; i < 40; ++i) {
          Real pa = 1, pb = 0;
          for (int k = 0; k < degree; ++k) {
            // The new real part waits in t because the next line still needs the old pa for the
            // imaginary part.
            const Real t = pa * a - pb * b;
            pb = pa * b + pb * a;
            pa = t;
          }
          a = pa + x;
          b = pb + y;
          if (a * a + b * b > 10) {
            count = i;
            break;
          }
        }
        const int got = cplane::EscapeCount(degree, x, y, 10, 40);
        // The two ways of computing round differently, which may carry an orbit over the limit one
        // step earlier or later; hence the tolerance of 1.
        EXPECT_NEAR(got, count, 1) << degree << " " << double(x) << " " << double(y);
      }
}

struct NewtonCase {
  int model;
  Real x, y;
  int N, count;
  const char* what;
};

TEST(NewtonModels, Table) {
  // For e^z - 1 a Newton step is z - 1 + e^-z, so far to the right each step has length 1. The
  // case 4999.9 sits just under the cut-off at 5000 and involves e^4999.9, about 10^2171, which a
  // double cannot hold.
  const NewtonCase cases[] = {
      {cplane::ModelMilnor, 0, 0, 100, 2, "Milnor at c = 0 stays at 0"},
      {cplane::ModelExpMinusOne, 0, 0, 30, 2, "e^z - 1 at its root"},
      {cplane::ModelSine, 0, 0, 50, 2, "sin z at its root"},
      {cplane::ModelExpMinusOne, 5000, 0, 30, 30, "|a| >= 5000 before a step"},
      {cplane::ModelExpMinusOne, -5000, 0, 30, 30, "|a| >= 5000 on the left"},
      {cplane::ModelExpMinusOne, 4999.9L, 0, 30, 3, "steps of length 1 settle at once"},
      {cplane::ModelSine, 0, 1000, 50, 3, "e^2000 needs the extended range"},
      {cplane::ModelSine, 5000, 0, 50, 50, "|a| >= 5000 before a step"},
  };
  for (const NewtonCase& c : cases)
    EXPECT_EQ(cplane::NewtonCount(c.model, c.x, c.y, c.N), c.count) << c.what;
}

TEST(NewtonModels, FewStepsAndOutOfRangeValuesEndWithN) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  // Squaring the largest Real overflows to infinity, and differences of infinities give NaN, so
  // these starts bring both into the iteration. Each must still end with N.
  const Real huge = std::numeric_limits<Real>::max();
  for (int model = 0; model < cplane::ModelCount; ++model) {
    for (int n : {0, -3}) EXPECT_EQ(cplane::NewtonCount(model, 1, 1, n), n) << model;
    // A huge half width puts points far out; none of them traps or loops.
    for (Real x : {huge, -huge, inf, nan, 1e2000L})
      for (Real y : {0.0L, huge, 1e3000L, nan})
        EXPECT_EQ(cplane::NewtonCount(model, x, y, 25), 25)
            << model << " " << double(x) << " " << double(y);
  }
  // A start with a huge imaginary part overflows exp in the sine model.
  EXPECT_EQ(cplane::NewtonSine(0, 1e4000L, 50), 50);
  // An index outside 0..3 computes nothing.
  EXPECT_EQ(cplane::NewtonCount(4, 0, 0, 40), 40);
  // The negative index needs its own check: a test against the upper bound alone would let -1
  // through.
  EXPECT_EQ(cplane::NewtonCount(-1, 0, 0, 40), 40);
}

TEST(NewtonModels, CountsAreSymmetricUnderConjugation) {
  for (int model = 0; model < cplane::ModelCount; ++model)
    for (int i = 0; i <= 24; ++i)
      for (int j = 1; j <= 12; ++j) {
        const Real x = -3 + i * 0.25L, y = j * 0.173L;
        EXPECT_EQ(cplane::NewtonCount(model, x, y, 100), cplane::NewtonCount(model, x, -y, 100))
            << model << " " << double(x) << " " << double(y);
      }
}

TEST(NewtonModels, NamesNeverReadPastTheTable) {
  EXPECT_EQ(cplane::ModelName(0), "ミルナー");
  EXPECT_EQ(cplane::ModelName(1), "サーストン");
  // The first letter of this name is the full-width form, not an ASCII e. Replacing it would make
  // the comparison fail.
  EXPECT_EQ(cplane::ModelName(2), "ｅ^z-1");
  EXPECT_EQ(cplane::ModelName(3), "sin(z)");
  EXPECT_EQ(cplane::ModelName(4), "?");
  EXPECT_EQ(cplane::ModelName(-1), "?");
  EXPECT_EQ(cplane::ModelName(1 << 30), "?");
}

}  // namespace

namespace {

// The loop as written, without looking for cycles.
template <int Degree>
int PlainEscapeCount(Real x, Real y, Real L, int N) {
  // N must be at least 1 here: i is raised before it is compared for equality, so with N = 0 the
  // first comparison is already 1 against 0 and the count could not end an orbit that stays
  // bounded.
  Real a = 0, b = 0;
  for (int i = 0;;) {
    Real an, bn;
    if constexpr (Degree == 2) {
      an = a * a - b * b + x;
      bn = 2 * a * b + y;
    } else if constexpr (Degree == 3) {
      an = a * a * a - 3 * a * b * b + x;
      bn = 3 * a * a * b - b * b * b + y;
    } else if constexpr (Degree == 4) {
      an = a * a * a * a - 6 * a * a * b * b + b * b * b * b + x;
      bn = 4 * a * a * a * b - 4 * a * b * b * b + y;
    } else if constexpr (Degree == 5) {
      an = a * a * a * a * a - 10 * a * a * a * b * b + 5 * a * b * b * b * b + x;
      bn = 5 * a * a * a * a * b - 10 * a * a * b * b * b + b * b * b * b * b + y;
    } else {
      // This branch takes every Degree not named above, so the template is meaningful for 2 to 6
      // only. The callers compare counts exactly, and reordering the factors can change a rounding
      // and with it the count of a point near the boundary.
      an = a * a * a * a * a * a - 15 * a * a * a * a * b * b + 15 * a * a * b * b * b * b -
           b * b * b * b * b * b + x;
      bn = 6 * a * a * a * a * a * b - 20 * a * a * a * b * b * b + 6 * a * b * b * b * b * b + y;
    }
    if (an * an + bn * bn > L) return i;
    if (++i == N) return N;
    a = an;
    b = bn;
  }
}

template <int Degree>
void ExpectSameAsPlainLoop() {
  // Counts the points that run the full 3000 steps. An escaping point returns at most 2999, so the
  // value 3000 is unambiguous. Without enough of these points the comparison would hardly touch
  // orbits that settle into cycles.
  int inside = 0;
  for (int i = 0; i <= 60; ++i)
    for (int j = 0; j <= 30; ++j) {
      const Real x = -1.6L + i * 0.045L, y = j * 0.041L;
      const int plain = PlainEscapeCount<Degree>(x, y, 10, 3000);
      inside += plain == 3000;
      // ASSERT returns from this helper only: the first mismatch ends the present degree, and the
      // calling test goes on with the next one.
      ASSERT_EQ(cplane::EscapeCountOf<Degree>(x, y, 10, 3000), plain)
          << Degree << " " << double(x) << " " << double(y);
    }
  EXPECT_GT(inside, 20) << Degree;
}

TEST(EscapeKernel, CycleShortcutGivesTheCountsOfTheFullLoop) {
  ExpectSameAsPlainLoop<2>();
  ExpectSameAsPlainLoop<3>();
  ExpectSameAsPlainLoop<4>();
  ExpectSameAsPlainLoop<5>();
  ExpectSameAsPlainLoop<6>();
  // Near the boundary, where orbits take long to settle or to leave.
  for (int i = 0; i < 400; ++i) {
    // The 400 points run from (-0.75, 0.1) to about (-0.7496, 0.10012). L = 4 is the square of
    // radius 2, and the high N gives slow orbits room to differ.
    const Real x = -0.75L + i * 1e-6L, y = 0.1L + i * 3e-7L;
    ASSERT_EQ(cplane::EscapeCountOf<2>(x, y, 4, 20000), PlainEscapeCount<2>(x, y, 4, 20000)) << i;
  }
}

}  // namespace
