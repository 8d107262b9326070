#include "programs/Lowmarsh/SpaceFilling.h"

namespace lowmarsh {

// Both scales by the same recurrences that halve the step a level, so that
// the drawn curve and its grid agree to the last bit.
CurveScale HilbertScale(int depth) {
  double h = 1;
  int n = 2;
  for (int i = 1; i < depth; ++i) {
    h = h / (h + 2);
    n *= 2;
  }
  return {6 * h, n};
}

CurveScale SierpinskiScale(int depth) {
  double h = 1;
  int n = 4;
  for (int i = 1; i < depth; ++i) {
    h = 3 * h / (h + 6);
    n *= 2;
  }
  return {h, n};
}

}  // namespace lowmarsh
