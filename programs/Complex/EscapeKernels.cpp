#include "programs/Complex/EscapeKernels.h"

#include <cfenv>

namespace cplane {

std::int32_t EscapeCount(int degree, Real x, Real y, Real L, std::int32_t N) {
  switch (degree) {
    case 2:
      return EscapeCountOf<2>(x, y, L, N);
    case 3:
      return EscapeCountOf<3>(x, y, L, N);
    case 4:
      return EscapeCountOf<4>(x, y, L, N);
    case 5:
      return EscapeCountOf<5>(x, y, L, N);
    case 6:
      return EscapeCountOf<6>(x, y, L, N);
    default:
      return N;
  }
}

void SetKernelFpuState() {
  std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
  // x87 control word: all six exceptions masked (bits 0-5), precision
  // control 64-bit mantissa (bits 8-9 = 11), rounding to nearest (10-11 = 00).
  const unsigned short controlWord = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(controlWord));
  // SSE: all exceptions masked, round to nearest, no flush to zero.
  unsigned int mxcsr = 0x1F80;
  __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
#endif
}

}  // namespace cplane
