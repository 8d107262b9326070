#pragma once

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
