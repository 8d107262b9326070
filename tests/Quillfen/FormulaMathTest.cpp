// The extended-precision arithmetic behind the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "programs/Quillfen/FormulaMath.h"

namespace {

using namespace quillfen::rules;

// Distance in units in the last place.
double Ulps(double expected, double actual) {
  if (expected == actual) return 0.0;
  const double ulp = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
  return std::fabs(expected - actual) / ulp;
}

TEST(FormulaMath, SineAndCosineAreCorrectToTheLastBitAlmostEverywhere) {
  std::mt19937_64 gen(3);
  const double ranges[] = {1.0, 10.0, 1000.0, 1e6, 1e9, 1e15};
  for (double range : ranges) {
    std::uniform_real_distribution<double> d(-range, range);
    int differing = 0;
    for (int i = 0; i < 20000; ++i) {
      const double x = d(gen);
      const double s = static_cast<double>(std::sin(static_cast<Extended>(x)));
      const double c = static_cast<double>(std::cos(static_cast<Extended>(x)));
      ASSERT_LE(Ulps(s, Sin(x)), 1.0) << x;
      ASSERT_LE(Ulps(c, Cos(x)), 1.0) << x;
      differing += (s != Sin(x)) + (c != Cos(x));
    }
    EXPECT_LT(differing, 40) << range;  // only where rounding twice decides
  }
  // Near the multiples of pi/2, where the reduction cancels.
  for (int k = -2000; k <= 2000; ++k) {
    const double x = k * (Pi / 2);
    const double s = static_cast<double>(std::sin(static_cast<Extended>(x)));
    const double c = static_cast<double>(std::cos(static_cast<Extended>(x)));
    EXPECT_LE(Ulps(s, Sin(x)), 1.0) << k;
    EXPECT_LE(Ulps(c, Cos(x)), 1.0) << k;
    EXPECT_LE(Ulps(s / c, Tan(x)), 2.0) << k;
  }
  EXPECT_EQ(Sin(0.0), 0.0);
  EXPECT_EQ(Cos(0.0), 1.0);
  EXPECT_EQ(Sin(-0.5), -Sin(0.5));
}

TEST(FormulaMath, SmallIntegralPowersAgreeWithTheExponentialForm) {
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> mantissa(0.5, 2.0);
  std::uniform_int_distribution<int> exponent(-60, 60);
  for (int i = 0; i < 20000; ++i) {
    const double x = std::ldexp(mantissa(gen), exponent(gen));
    for (int n : {-16, -3, -1, 2, 3, 5, 16}) {
      const double viaExp = static_cast<double>(std::exp(n * std::log(static_cast<Extended>(x))));
      ASSERT_LE(Ulps(viaExp, Power(x, n)), 1.0) << x << "^" << n;
      ASSERT_EQ(Power(-x, n), (n % 2 != 0) ? -Power(x, n) : Power(x, n));
      ASSERT_EQ(PowerSmall(x, n), Power(x, n));
    }
  }
}

TEST(FormulaMath, TheGuardsOfANegativeBaseHoldForSmallExponentsToo) {
  EXPECT_EQ(Power(-1e-200, 4), 0.0);          // ln |x| * y below -709
  EXPECT_TRUE(std::isnan(Power(-1e100, 8)));  // above 709
  EXPECT_EQ(Power(1e-200, 4), 0.0);           // an underflow is no error
  EXPECT_FALSE(std::isfinite(Power(1e100, 8)));
  EXPECT_EQ(PowerSmall(-3e39, 2), 9e78);
  EXPECT_EQ(PowerSmall(-1e-300, 2), 0.0);
}

}  // namespace
