#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "programs/Complex/EscapeKernels.h"

namespace cplane {

// The four Newton models. The count is the first step i >= 2 whose step
// length differs from the previous one by less than the tolerance, -1 when
// a zero derivative is met, N when N steps pass without either. A value
// that leaves the finite numbers (an overflow, an invalid operation, a
// division by zero, also from a huge half width) ends the point with N:
// the iteration has no meaning past it, and no fault is ever raised.
enum ModelIndexes { ModelMilnor = 0, ModelThurston = 1, ModelExpMinusOne = 2, ModelSine = 3 };
inline constexpr int ModelCount = 4;

namespace detail {
inline bool Finite(Real v) { return std::isfinite(v); }

// One settled test after a step from (a, b) to (an, bn): 1 settled, 0 go
// on, -1 non-finite. dPrev carries the previous step length.
inline int StepSettled(std::int32_t i, Real a, Real b, Real an, Real bn, Real tolerance,
                       Real& dPrev) {
  if (!Finite(an) || !Finite(bn)) return -1;
  Real d = 0;
  if (i >= 2) {
    d = std::sqrt((an - a) * (an - a) + (bn - b) * (bn - b));
    if (!Finite(d)) return -1;
    if (std::fabs(dPrev - d) < tolerance) return 1;
  }
  dPrev = d;
  return 0;
}
}  // namespace detail

// Newton's method for P(z) = z^3 - 2z + c, c = x + iy, from z = 0.
inline std::int32_t NewtonMilnor(Real x, Real y, std::int32_t N) {
  if (N < 1) return N;
  Real a = 0, b = 0, dPrev = 0;
  for (std::int32_t i = 1; i <= N; ++i) {
    const Real pr = a * a * a - 3 * a * b * b - 2 * a + x;
    const Real pi = 3 * a * a * b - b * b * b - 2 * b + y;
    const Real dr = 3 * a * a - 3 * b * b - 2;
    const Real di = 6 * a * b;
    const Real den = dr * dr + di * di;
    if (den == 0) return -1;
    if (!detail::Finite(den)) return N;
    const Real an = a - (pr * dr + pi * di) / den;
    const Real bn = b + (pr * di - pi * dr) / den;
    const int s = detail::StepSettled(i, a, b, an, bn, 1e-6L, dPrev);
    if (s > 0) return i;
    if (s < 0) return N;
    a = an;
    b = bn;
  }
  return N;
}

// Newton's method for P(z) = (z - 1)((z + 1/2)^2 - c^2), c = x + iy, from 0.
inline std::int32_t NewtonThurston(Real x, Real y, std::int32_t N) {
  if (N < 1) return N;
  const Real m = x * x - y * y;
  const Real k = 2 * x * y;
  Real a = 0, b = 0, dPrev = 0;
  for (std::int32_t i = 1; i <= N; ++i) {
    const Real pr = a * (a * a - 3 * b * b - 0.75L - m) - 0.25L + m + k * b;
    const Real pi = b * (3 * a * a - b * b - 0.75L - m) - k * (a - 1);
    const Real dr = 3 * a * a - 3 * b * b - 0.75L - m;
    const Real di = 6 * a * b - k;
    const Real den = dr * dr + di * di;
    if (den == 0) return -1;
    if (!detail::Finite(den)) return N;
    const Real q = 1 / den;
    const Real an = a - q * (pr * dr + pi * di);
    const Real bn = b - q * (pi * dr - pr * di);
    const int s = detail::StepSettled(i, a, b, an, bn, 1e-6L, dPrev);
    if (s > 0) return i;
    if (s < 0) return N;
    a = an;
    b = bn;
  }
  return N;
}

// Newton's method for e^z - 1 from z = x + iy: z := z - 1 + e^(-z).
inline std::int32_t NewtonExpMinusOne(Real x, Real y, std::int32_t N) {
  if (N < 1) return N;
  Real a = x, b = y, dPrev = 0;
  for (std::int32_t i = 1; i <= N; ++i) {
    if (std::fabs(a) >= 5000) return N;
    const Real e = 1 / std::exp(a);
    if (!detail::Finite(e)) return N;
    const Real an = e * std::cos(b) + (a - 1);
    const Real bn = b - e * std::sin(b);
    const int s = detail::StepSettled(i, a, b, an, bn, 5e-6L, dPrev);
    if (s > 0) return i;
    if (s < 0) return N;
    a = an;
    b = bn;
  }
  return N;
}

// Newton's method for sin z from z = x + iy: z := z - tan z.
inline std::int32_t NewtonSine(Real x, Real y, std::int32_t N) {
  if (N < 1) return N;
  Real a = x, b = y, dPrev = 0;
  for (std::int32_t i = 1; i <= N; ++i) {
    if (std::fabs(a) >= 5000) return N;
    const Real bigX = 2 * a, bigY = 2 * b;
    const Real ep = std::exp(bigY), em = std::exp(-bigY);
    if (!detail::Finite(ep) || !detail::Finite(em)) return N;
    const Real den = std::cos(bigX) + (ep + em) / 2;
    if (den == 0) return -1;
    if (!detail::Finite(den)) return N;
    const Real an = a - std::sin(bigX) / den;
    const Real bn = b - (ep - em) / den / 2;
    const int s = detail::StepSettled(i, a, b, an, bn, 1e-6L, dPrev);
    if (s > 0) return i;
    if (s < 0) return N;
    a = an;
    b = bn;
  }
  return N;
}

// The model of an index 0..3; N for an index outside.
std::int32_t NewtonCount(int model, Real x, Real y, std::int32_t N);

// The model's name for captions; "?" for an index outside 0..3, so that no
// caller ever reads past the table.
const std::string& ModelName(int model);

}  // namespace cplane
