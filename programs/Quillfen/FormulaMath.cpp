#include "programs/Quillfen/FormulaMath.h"

#include <array>

#include "programs/Quillfen/FormulaCode.h"

namespace quillfen::rules {

namespace {

bool IsIntegral(double v) { return std::isfinite(v) && v == std::trunc(v); }
bool IsIntegral(Extended v) { return std::isfinite(v) && v == std::trunc(v); }
// Of an integral value; every double from 2^53 on is even.
bool IsOdd(double integral) {
  return std::fabs(integral) < 9007199254740992.0 && (static_cast<std::int64_t>(integral) & 1) != 0;
}

// Small integral exponents by multiplication: exact where exp(y ln x) would
// lose the last bits (2^3 is 8), and much faster.
Extended SmallPower(Extended base, int n) {
  const bool reciprocal = n < 0;
  unsigned k = static_cast<unsigned>(reciprocal ? -n : n);
  Extended result = 1.0L;
  while (k != 0) {
    if (k & 1u) result *= base;
    k >>= 1;
    if (k != 0) base *= base;
  }
  return reciprocal ? 1.0L / result : result;
}

// Where |x| lies in this range, |y ln |x|| stays below 709 for every small
// exponent (16 ln 1e19 is about 700), so the guards of a negative base need
// no logarithm. Beyond it a power such as (-1.8E19)^16 would still fit a
// double, yet its logarithm passes 709 and the guard must decide.
constexpr Extended NoGuardLow = 1e-19L;
constexpr Extended NoGuardHigh = 1e19L;
static_assert(SmallExponent == 16, "the range above is drawn for exponents up to 16");

// (-a)^y for a > 0 and an integral y other than 0, negated when y is odd.
double NegativeIntegerPower(Extended a, Extended y, bool odd) {
  const bool small = std::fabs(y) <= SmallExponent;
  if (!(small && a >= NoGuardLow && a <= NoGuardHigh)) {
    const Extended l = y * std::log(a);
    if (l < -709.0L) return 0.0;
    if (l > 709.0L) return MathError;
    if (std::fabs(y) > 32767.0L) return MathError;
    if (!small) return Store(odd ? -std::exp(l) : std::exp(l));
  }
  const Extended v = SmallPower(a, static_cast<int>(y));
  return Store(odd ? -v : v);
}

bool IntegerOperand(double v, std::int64_t& out) {
  if (!(v == std::trunc(v)) || v < -2147483648.0 || v > 2147483647.0 || std::fabs(v) > 1e10) {
    return false;
  }
  out = static_cast<std::int64_t>(v);
  return true;
}

bool IntegerOperands(double x, double y, std::int64_t& a, std::int64_t& b) {
  if (!IntegerOperand(x, a) || !IntegerOperand(y, b) || b == 0) return false;
  // The quotient of -2^31 by -1 does not fit.
  return !(a == -2147483648LL && b == -1);
}

Extended RoundPositive(Extended x) {
  const Extended i = std::trunc(x);
  return i + std::trunc((x - i) + 0.5L);
}

Extended RoundPositive(Extended x, int n) {
  Extended p = 1.0L;
  for (int k = 0; k < (n < 0 ? -n : n); ++k) p *= 10.0L;
  if (n > 0) {
    const Extended i = std::trunc(x);
    return i + std::trunc((x - i) * p + 0.5L) / p;
  }
  return std::trunc(x / p + 0.5L) * p;
}

// The divisor of LOG: ln 10 to 15 digits, so that LOG(1000) is a little below 3.
constexpr Extended Ln10 = 2.30258509299405L;

// Below this the reduction by pi/2 in three parts is exact enough; beyond
// it the library's extended functions take over.
constexpr Extended KernelLimit = 1048576.0L;
// pi/2 in three parts; the first two have 32 significant bits, so that
// k times them is exact for every k the kernel meets.
constexpr Extended HalfPi1 = 1.570796326734125614166259765625L;
constexpr Extended HalfPi2 = 6.077100506303965976595549136618501506746e-11L;
constexpr Extended HalfPi3 = 2.022266248795950732376519042844277273704e-21L;

// Polynomials in z = r^2 fitted on |r| <= pi/4 (Chebyshev), good to the
// last bit of extended precision: sin r = r + r z S(z), cos r = 1 + z C(z).
constexpr Extended SineCoefficients[] = {
    2.791244192054516839773500569e-15L, -7.64696135106599625586666996e-13L,
    1.605904278107800450707686372e-10L, -2.505210838239000463894586548e-8L,
    2.755731922398109986012826046e-6L,  -1.984126984126983757625002855e-4L,
    8.333333333333333332248445121e-3L,  -1.666666666666666666666614385e-1L,
};
constexpr Extended CosineCoefficients[] = {
    4.741086601123010554932216103e-14L, -1.14703612617090217456284668e-11L,
    2.087675498305015013395112336e-9L,  -2.755731921819099110828985924e-7L,
    2.480158730157820453488456613e-5L,  -1.388888888888888187535393724e-3L,
    4.166666666666666664606651371e-2L,  -4.999999999999999999999007259e-1L,
};

// The constants as the sum of two doubles, exact in extended precision: the
// processor loads an 80-bit number several times slower than it loads a
// double and adds another. The loads are volatile so that the compiler does
// not fold the sum back into an 80-bit constant.
struct Halves {
  double High, Low;
};
constexpr Halves HalvesOf(Extended c) {
  const double high = static_cast<double>(c);
  return {high, static_cast<double>(c - high)};
}
template <std::size_t N>
constexpr std::array<Halves, N> HalvesOf(const Extended (&c)[N]) {
  std::array<Halves, N> h{};
  for (std::size_t i = 0; i < N; ++i) h[i] = HalvesOf(c[i]);
  return h;
}
template <std::size_t N>
constexpr bool Exact(const std::array<Halves, N>& h, const Extended (&c)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<Extended>(h[i].High) + h[i].Low != c[i]) return false;
  }
  return true;
}
constexpr auto SineHalves = HalvesOf(SineCoefficients);
constexpr auto CosineHalves = HalvesOf(CosineCoefficients);
constexpr Halves HalfPi3Halves = HalvesOf(HalfPi3);
static_assert(Exact(SineHalves, SineCoefficients) && Exact(CosineHalves, CosineCoefficients));
static_assert(static_cast<Extended>(HalfPi3Halves.High) + HalfPi3Halves.Low == HalfPi3);

inline Extended Load(const Halves& h) {
  const volatile Halves& v = h;
  return static_cast<Extended>(v.High) + v.Low;
}

template <std::size_t N>
Extended Horner(const std::array<Halves, N>& c, Extended z) {
  Extended p = Load(c[0]);
  // Unrolled, the loop's counting leaves the instruction window to the
  // arithmetic of the next evaluations.
#pragma GCC unroll 16
  for (std::size_t i = 1; i < N; ++i) p = p * z + Load(c[i]);
  return p;
}

Extended SinePolynomial(Extended r) {
  const Extended z = r * r;
  return r + r * z * Horner(SineHalves, z);
}

Extended CosinePolynomial(Extended r) {
  const Extended z = r * r;
  return 1.0L + z * Horner(CosineHalves, z);
}

// x = k pi/2 + r with |r| about pi/4 at most; returns r and k mod 4. The
// integer k is found in double precision, where converting it is cheap; a k
// one off near an odd multiple of pi/4 leaves an r the series still covers.
Extended Reduce(double x, unsigned& quadrant) {
  constexpr double TwoOverPiDouble = 0.6366197723675814;
  constexpr double Shift = 0x1.8p52;
  const double k = (x * TwoOverPiDouble + Shift) - Shift;
  quadrant = static_cast<unsigned>(static_cast<std::int64_t>(k) & 3);
  const Extended kk = k;
  return ((x - kk * HalfPi1) - kk * HalfPi2) - kk * Load(HalfPi3Halves);
}

}  // namespace

Extended Sine(double x) {
  if (!(std::fabs(x) < KernelLimit)) return std::sin(static_cast<Extended>(x));
  unsigned q = 0;
  const Extended r = Reduce(x, q);
  switch (q) {
    case 0:
      return SinePolynomial(r);
    case 1:
      return CosinePolynomial(r);
    case 2:
      return -SinePolynomial(r);
    default:
      return -CosinePolynomial(r);
  }
}

Extended Cosine(double x) {
  if (!(std::fabs(x) < KernelLimit)) return std::cos(static_cast<Extended>(x));
  unsigned q = 0;
  const Extended r = Reduce(x, q);
  switch (q) {
    case 0:
      return CosinePolynomial(r);
    case 1:
      return -SinePolynomial(r);
    case 2:
      return -CosinePolynomial(r);
    default:
      return SinePolynomial(r);
  }
}

bool SmallInteger(double y, int& n) {
  if (!(std::fabs(y) <= SmallExponent)) return false;
  n = static_cast<int>(y);
  return n == y;
}

double PowerSmallAny(double x, int n) {
  if (x == 0.0) return n == 0 ? 1.0 : 0.0;
  // A negative base with the exponent 0 gives 1, as every other base does.
  if (n == 0) return 1.0;
  if (x > 0.0) return Store(SmallPower(x, n));
  return NegativeIntegerPower(-static_cast<Extended>(x), n, (n & 1) != 0);
}

double Power(double x, double y) {
  int n = 0;
  if (SmallInteger(y, n)) return PowerSmall(x, n);
  if (x == 0.0) return 0.0;
  if (x > 0.0) return Store(std::exp(y * std::log(static_cast<Extended>(x))));
  if (!IsIntegral(y)) return MathError;
  return NegativeIntegerPower(-static_cast<Extended>(x), y, IsOdd(y));
}

bool ValidPowRatio(double p, double q) {
  return IsIntegral(p) && IsIntegral(q) && std::fabs(p) < 32767.0 && std::fabs(q) < 32767.0 &&
         q != 0.0;
}

double PowRatio(double x, double p, double q) {
  const Extended r = static_cast<Extended>(p) / q;
  if (x == 0.0) return r == 0.0L ? 1.0 : 0.0;
  if (IsIntegral(r)) {
    // |r| < 32767 here.
    const int n = static_cast<int>(r);
    if (std::abs(n) <= SmallExponent) return PowerSmall(x, n);
    if (x > 0.0) return Store(std::exp(r * std::log(static_cast<Extended>(x))));
    return NegativeIntegerPower(-static_cast<Extended>(x), r, (n & 1) != 0);
  }
  if (x > 0.0) return Store(std::exp(r * std::log(static_cast<Extended>(x))));
  // The guards come first, as for any negative base.
  const Extended l = r * std::log(-static_cast<Extended>(x));
  if (l < -709.0L) return 0.0;
  if (l > 709.0L) return MathError;
  if (!IsOdd(q)) return MathError;
  const Extended v = std::exp(l);
  return Store(IsOdd(p) ? -v : v);
}

double IntQuotient(double x, double y) {
  std::int64_t a = 0, b = 0;
  if (!IntegerOperands(x, y, a, b)) return MathError;
  return static_cast<double>(a / b);
}

double IntRemainder(double x, double y) {
  std::int64_t a = 0, b = 0;
  if (!IntegerOperands(x, y, a, b)) return MathError;
  return static_cast<double>(a % b);
}

bool ValidRoundDigits(double n) { return IsIntegral(n) && n >= -35.0 && n <= 20.0 && n != 0.0; }

double RoundDigits(double x, int n) {
  // A negative argument is rounded as the mirror of its magnitude.
  if (x < 0.0) return Store(-RoundPositive(-static_cast<Extended>(x), n));
  return Store(RoundPositive(x, n));
}

double Round(double x) {
  const Extended v = x;
  return Store(x < 0.0 ? -RoundPositive(-v) : RoundPositive(v));
}
double Sin(double x) { return Store(Sine(x)); }
double Cos(double x) { return Store(Cosine(x)); }
double Tan(double x) {
  const Extended c = Cosine(x);
  return c == 0.0L ? MathError : Store(Sine(x) / c);
}
double Log(double x) {
  return x <= 0.0 ? MathError : Store(std::log(static_cast<Extended>(x)) / Ln10);
}
double Ln(double x) { return x <= 0.0 ? MathError : Store(std::log(static_cast<Extended>(x))); }
double Exp(double x) { return Store(std::exp(static_cast<Extended>(x))); }
double Atn(double x) { return Store(std::atan(static_cast<Extended>(x))); }

double Function(std::uint8_t code, double x) {
  switch (code) {
    case CodeSqrt:
      return Sqrt(x);
    case CodeInt:
      return Int(x);
    case CodeSqr:
      return Sqr(x);
    case CodeRound:
      return Round(x);
    case CodeSin:
      return Sin(x);
    case CodeCos:
      return Cos(x);
    case CodeTan:
      return Tan(x);
    case CodeLog:
      return Log(x);
    case CodeLn:
      return Ln(x);
    case CodeExp:
      return Exp(x);
    case CodeAtn:
      return Atn(x);
    case CodeAbs:
      return Abs(x);
    case CodeSign:
      return Sign(x);
    default:
      return MathError;
  }
}

double RandomValue(std::uint32_t& state) {
  // The shared generator's step; the state read as a fraction of 2^32.
  state = state * 134775813u + 1u;
  return std::ldexp(static_cast<double>(state), -32);
}

}  // namespace quillfen::rules
