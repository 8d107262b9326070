#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// The arithmetic of the formula language's rules. Each rule computes in
// 80-bit extended precision and stores its result as a double; a math error
// is returned as NaN, so that one finiteness test after each rule catches
// explicit errors, overflows and invalid operations alike.
namespace quillfen::rules {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the formula language computes in x87 extended precision");

inline constexpr double MathError = std::numeric_limits<double>::quiet_NaN();
inline constexpr double Pi = 3.141592653589793;

inline double Store(Extended v) { return static_cast<double>(v); }

inline double Add(double x, double y) { return Store(static_cast<Extended>(x) + y); }
inline double Subtract(double x, double y) { return Store(static_cast<Extended>(x) - y); }
inline double Multiply(double x, double y) { return Store(static_cast<Extended>(x) * y); }
inline double Divide(double x, double y) {
  return y == 0.0 ? MathError : Store(static_cast<Extended>(x) / y);
}

// Fast paths in double precision that give the rule's own value. They
// succeed only where rounding the exact result r once to a double and
// rounding it first to extended precision cannot differ: with v = RN(r) a
// normal double of ulp u and r = v + e, |e| < u/2 - u 2^-11 keeps r farther
// than u 2^-11 from both midpoints next to v, while the extended rounding
// moves r by u 2^-12 at most. Below a power of two the midpoint is only u/4
// away, so there only a result of 64 bits, which the extended rounding
// leaves as it is, is taken. The result v is finite.
namespace exact {

// Whether |v| lies in [2^-450, 2^450); also false for 0, infinities and NaN.
// Products and quotients of such numbers stay clear of underflow and
// overflow in the error-free transformations below.
inline bool Moderate(double v) {
  const double a = std::fabs(v);
  return a >= 0x1p-450 && a < 0x1p450;
}

// x*y = p + e exactly, for moderate x and y and p = RN(x*y).
inline double ProductError(double x, double y, double p) {
#if defined(__FMA__)
  return __builtin_fma(x, y, -p);
#else
  // Dekker's product; without FMA instructions no contraction can spoil it.
  constexpr double Split = 134217729.0;  // 2^27 + 1
  const double cx = Split * x, cy = Split * y;
  const double xh = cx - (cx - x), xl = x - xh;
  const double yh = cy - (cy - y), yl = y - yh;
  return ((xh * yh - p) + xh * yl + xl * yh) + xl * yl;
#endif
}

// x - v*y exactly, where that is representable (v a rounded quotient x/y or
// square root, y = v): x - RN(v y) is exact by Sterbenz's lemma, and so is
// the rest.
inline double Remainder(double x, double v, double y) {
#if defined(__FMA__)
  // One fused operation, so that contraction cannot split the exact form.
  return __builtin_fma(-v, y, x);
#else
  const double p = v * y;
  return (x - p) - ProductError(v, y, p);
#endif
}

inline constexpr std::uint64_t ExponentBits = 0x7FF0000000000000u;
inline constexpr std::uint64_t MantissaBits = 0x000FFFFFFFFFFFFFu;
// (u/2 - u 2^-11) / 2^k for the ulp u of the binade [2^k, 2^(k+1)).
inline constexpr double SafeError = 0x1p-53 - 0x1p-63;

// Whether v, of the error e / scale, is the value of both roundings; v must
// be normal and not a power of two, scale a moderate positive number and e
// representable. The rounding of the bound errs by 2^-53 at most, which the
// margin absorbs.
inline bool Safe(double v, double e, double scale) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const double binade = std::bit_cast<double>(bits & ExponentBits);
  return std::fabs(e) < scale * binade * SafeError && (bits & MantissaBits) != 0;
}

// The same for the exact error e, for any normal v. An exact result of 64
// bits (v + e with e a multiple of 2^(k-63)) is not rounded to extended
// precision at all, so even a midpoint, as sums of numbers of one binade
// give, is safe.
inline bool Safe(double v, double e) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const double binade = std::bit_cast<double>(bits & ExponentBits);
  if (std::fabs(e) < binade * SafeError && (bits & MantissaBits) != 0) return true;
  // Adding 1.5 2^(k-11) rounds e to a multiple of 2^(k-63).
  const double shift = binade * 0x1.8p-11;
  return (e + shift) - shift == e;
}

inline bool Add(double x, double y, double& v) {
  v = x + y;
  // Knuth's sum: exact whenever nothing overflows (then e is not finite and
  // the test fails).
  const double yv = v - x;
  const double e = (x - (v - yv)) + (y - yv);
  const double a = std::fabs(v);
  return a >= 0x1p-900 && a < 0x1p900 && Safe(v, e);
}
inline bool Subtract(double x, double y, double& v) { return Add(x, -y, v); }

inline bool Multiply(double x, double y, double& v) {
  if (!Moderate(x) || !Moderate(y)) return false;
  v = x * y;
  return Safe(v, ProductError(x, y, v));
}

inline bool Divide(double x, double y, double& v) {
  if (!Moderate(x) || !Moderate(y)) return false;
  v = x / y;
  if (!Moderate(v)) return false;
  // x/y = v + r/y.
  return Safe(v, Remainder(x, v, y), std::fabs(y));
}

inline bool Sqrt(double x, double& v) {
  if (!(x >= 0x1p-900 && x < 0x1p900)) return false;
  v = std::sqrt(x);
  // x = v^2 + r; sqrt(x) = v + r / (sqrt(x) + v), and sqrt(x) + v is 2v
  // within 2^-52.
  return Safe(v, Remainder(x, v, v), 2.0 * v);
}

}  // namespace exact

// x ^ y.
double Power(double x, double y);
// Integral exponents up to this size are computed by multiplication.
inline constexpr int SmallExponent = 16;
// Whether y is such an exponent, and which.
bool SmallInteger(double y, int& n);
// x ^ n for a small integral n; the same as Power(x, n).
double PowerSmallAny(double x, int n);
inline double PowerSmall(double x, int n) {
  // Squares of moderate numbers need neither guards nor a loop.
  if (n == 2 && std::fabs(x) >= 1e-40 && std::fabs(x) <= 1e40) {
    return Store(static_cast<Extended>(x) * x);
  }
  return PowerSmallAny(x, n);
}
// POW(x, p, q); p and q must have passed ValidPowRatio.
double PowRatio(double x, double p, double q);
bool ValidPowRatio(double p, double q);
// x \ y and x % y on 32-bit integers, computed in 64 bits.
double IntQuotient(double x, double y);
double IntRemainder(double x, double y);
// The functions of one argument.
inline double Sqrt(double x) {
  return x < 0.0 ? MathError : Store(std::sqrt(static_cast<Extended>(x)));
}
inline double Int(double x) { return std::trunc(x); }
inline double Sqr(double x) { return Store(static_cast<Extended>(x) * x); }
double Round(double x);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Log(double x);
double Ln(double x);
double Exp(double x);
double Atn(double x);
inline double Abs(double x) { return std::fabs(x); }
inline double Sign(double x) { return x == 0.0 ? 0.0 : (x > 0.0 ? 1.0 : -1.0); }
// A function of one argument by its code (SQRT .. SIGN, ROUND).
double Function(std::uint8_t code, double x);
// ROUND(x, n); n must have passed ValidRoundDigits.
bool ValidRoundDigits(double n);
double RoundDigits(double x, int n);
// RANDOM: the next value of the generator, in [0, 1).
double RandomValue(std::uint32_t& state);

// The sine and cosine in extended precision.
Extended Sine(double x);
Extended Cosine(double x);

}  // namespace quillfen::rules
