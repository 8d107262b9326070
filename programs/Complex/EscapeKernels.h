#pragma once

#include <cstdint>
#include <limits>

namespace cplane {

// The complex-plane programs compute in 80-bit extended precision.
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64, "long double must have a 64-bit mantissa");

// The escape kernels of z := z^n + c from z = 0, c = x + iy: the index of
// the step after which |z|^2 exceeded L (0 when |c|^2 > L), or N when z
// stayed within it for N steps. A NaN never compares greater, so such a
// point counts N; N below 1 gives N without a step, so no count loops
// forever. Each degree has its own loop, the powers in components.
//
// A step that lands exactly (bit for bit) on an earlier z has entered a
// cycle: the steps are a fixed function of z, so the orbit repeats what it
// did since then and never leaves the disc, and the count is N without the
// remaining steps. z is kept at steps 1, 2, 4, 8, ... to find such a cycle
// (a cycle of any length is found once the gap exceeds it); the counts are exactly those of the
// full loop, and points inside the set stop after a few hundred steps instead of N.
template <int Degree>
inline std::int32_t EscapeCountOf(Real x, Real y, Real L, std::int32_t N) {
  static_assert(Degree >= 2 && Degree <= 6);
  if (N < 1) return N;
  Real a = 0, b = 0;
  Real keptA = 0, keptB = 0;  // z at step 0
  std::int32_t keepAt = 1;
  for (std::int32_t i = 0;;) {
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
      an = a * a * a * a * a * a - 15 * a * a * a * a * b * b + 15 * a * a * b * b * b * b -
           b * b * b * b * b * b + x;
      bn = 6 * a * a * a * a * a * b - 20 * a * a * a * b * b * b + 6 * a * b * b * b * b * b + y;
    }
    if (an * an + bn * bn > L) return i;
    ++i;
    if (i >= N) return N;
    if (an == keptA && bn == keptB) return N;
    if (i == keepAt) {
      keptA = an;
      keptB = bn;
      keepAt = keepAt <= (1 << 29) ? 2 * keepAt : N;
    }
    a = an;
    b = bn;
  }
}

// The kernel of a degree 2..6; N for a degree outside.
std::int32_t EscapeCount(int degree, Real x, Real y, Real L, std::int32_t N);

// The floating-point state the kernels compute in: every exception masked,
// rounding to nearest, a 64-bit mantissa. Set by every thread before it
// computes a row; the program keeps running in it.
void SetKernelFpuState();

}  // namespace cplane
