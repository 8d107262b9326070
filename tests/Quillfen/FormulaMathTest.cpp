// The extended-precision arithmetic behind the rules.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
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

// Operands for the double-precision fast paths: any bit pattern, sparse
// mantissas (whose exact products and sums sit on or next to the midpoints
// between doubles) and sums built to miss a midpoint by a few extended ulps.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : gen_(seed) {}

  double Any() { return std::bit_cast<double>(gen_()); }
  double Sparse(int lowExponent, int highExponent) {
    std::uniform_int_distribution<int> bit(1, 64), count(0, 3);
    std::uniform_int_distribution<int> exponent(lowExponent, highExponent);
    Extended m = 1.0L;
    for (int n = count(gen_); n > 0; --n) {
      m += (gen_() & 1 ? -1.0L : 1.0L) * std::ldexp(1.0L, -bit(gen_));
    }
    return Sign() * std::ldexp(static_cast<double>(m), exponent(gen_));
  }
  double Next() {
    switch (gen_() % 4) {
      case 0:
        return Any();
      case 1:
        return Sparse(-1074, 1023);
      default:
        return Sparse(-8, 8);
    }
  }
  // y such that x + y lies within a few 2^-64 |x| of a midpoint.
  double NearMidpoint(double x) {
    std::uniform_int_distribution<int> off(-40, 40);
    const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
    return Sign() * std::ldexp(ulp, -1) * (1.0 + std::ldexp(static_cast<double>(off(gen_)), -13));
  }

 private:
  double Sign() { return gen_() & 1 ? -1.0 : 1.0; }
  std::mt19937_64 gen_;
};

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(FormulaMath, FastPathsGiveTheExtendedRulesValueOrDecline) {
  Operands ops(11);
  struct Tally {
    int Taken = 0, Declined = 0, RoundedTwice = 0;
  };
  Tally tally[6];
  auto check = [&](Tally& t, bool taken, double fast, double rule, double plain) {
    if (taken) {
      ++t.Taken;
      ASSERT_TRUE(SameBits(fast, rule)) << fast << " " << rule;
      ASSERT_TRUE(std::isfinite(fast));
    } else {
      ++t.Declined;
    }
    // Where the double operation itself differs from the rule.
    if (!SameBits(plain, rule) && std::isfinite(rule)) ++t.RoundedTwice;
  };
  for (int i = 0; i < 400000; ++i) {
    const double x = ops.Next();
    const double y = i % 3 == 0 ? ops.NearMidpoint(x) : ops.Next();
    double v = 0.0;
    bool taken = exact::Add(x, y, v);
    check(tally[0], taken, v, Add(x, y), x + y);
    taken = exact::Subtract(x, -y, v);
    check(tally[1], taken, v, Subtract(x, -y), x + y);
    taken = exact::Multiply(x, y, v);
    check(tally[2], taken, v, Multiply(x, y), x * y);
    taken = exact::Divide(x, y, v);
    check(tally[3], taken, v, Divide(x, y), x / y);
    taken = exact::Sqrt(x, v);
    check(tally[4], taken, v, Sqrt(x), std::sqrt(x));
    taken = exact::Multiply(x, x, v);
    check(tally[5], taken, v, PowerSmall(x, 2), x * x);
    if (HasFatalFailure()) return;
  }
  for (const Tally& t : tally) {
    // The test meets the cases the paths exist for.
    EXPECT_GT(t.RoundedTwice, 20);
    EXPECT_GT(t.Taken, 100000);
  }
  // Ordinary operands take the fast path nearly always.
  std::mt19937_64 gen(12);
  std::uniform_real_distribution<double> d(-10.0, 10.0);
  int declined[4] = {};
  for (int i = 0; i < 100000; ++i) {
    const double x = d(gen), y = d(gen);
    double v = 0.0;
    declined[0] += !exact::Add(x, y, v);
    declined[1] += !exact::Multiply(x, y, v);
    declined[2] += !exact::Divide(x, y, v);
    declined[3] += !exact::Sqrt(std::fabs(x), v);
  }
  for (int n : declined) EXPECT_LT(n, 300);
}

}  // namespace
